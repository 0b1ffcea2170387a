/*
 * Checks how phase times add up: what is added before endFrame belongs to one frame, and closed
 * frames feed both a mean and a slowly moving recent time.
 */
#include "engine/core/frame_profile.hpp"

#include <gtest/gtest.h>

namespace greenlight {
namespace {

TEST(FrameProfile, MeansCoverEveryClosedFrameAndRecentTimesStartAtTheFirstFrame) {
    FrameProfile profile;
    EXPECT_EQ(profile.meanMs(FramePhase::Physics), 0) << "no frame yet";
    profile.add(FramePhase::Physics, 4);
    profile.add(FramePhase::Physics, 2);  // two steps in one frame
    profile.add(FramePhase::Render, 10);
    profile.endFrame();
    EXPECT_DOUBLE_EQ(profile.recentMs(FramePhase::Physics), 6);
    profile.add(FramePhase::Physics, 3);
    profile.endFrame();

    EXPECT_EQ(profile.frames(), 2);
    // (4 + 2 + 3) ms over two closed frames.
    EXPECT_DOUBLE_EQ(profile.meanMs(FramePhase::Physics), 4.5);
    EXPECT_DOUBLE_EQ(profile.meanMs(FramePhase::Render), 5) << "a frame without the phase counts as 0";
    EXPECT_DOUBLE_EQ(profile.meanMs(FramePhase::Update), 0);
    // The first frame sets the recent time to 6 outright; the 3 ms frame then pulls it down by
    // less than 0.1.
    EXPECT_GT(profile.recentMs(FramePhase::Physics), 5.9) << "one frame moves the recent time a little";
    EXPECT_LT(profile.recentMs(FramePhase::Physics), 6);
    EXPECT_DOUBLE_EQ(profile.recentFrameMs(),
                     profile.recentMs(FramePhase::Physics) + profile.recentMs(FramePhase::Render));
}

}  // namespace
}  // namespace greenlight
