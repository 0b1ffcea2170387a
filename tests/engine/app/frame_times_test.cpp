/*
 * Feeds known frame lengths to FrameTimes and checks the count, sum, rate, percentiles and
 * long-frame counts it derives. An empty record must answer 0, and so must one that has been
 * cleared.
 */
#include "engine/app/frame_times.hpp"

#include <gtest/gtest.h>

namespace greenlight {
namespace {

TEST(FrameTimes, PercentilesRateAndLongFramesOfARun) {
    FrameTimes times;
    EXPECT_EQ(times.percentile(0.99), 0);
    EXPECT_EQ(times.framesPerSecond(), 0);
    // 98 frames of 16.7 ms, one of 40 ms, one of 120 ms.
    for (int i = 0; i < 98; ++i) times.add(0.0167);
    times.add(0.040);
    times.add(0.120);
    EXPECT_EQ(times.frames(), 100);
    EXPECT_NEAR(times.totalSeconds(), 98 * 0.0167 + 0.16, 1e-9);
    EXPECT_NEAR(times.framesPerSecond(), 100 / (98 * 0.0167 + 0.16), 1e-9);
    EXPECT_NEAR(times.percentile(0.5), 0.0167, 0.00015);
    EXPECT_NEAR(times.percentile(0.98), 0.0167, 0.00015);
    // With 100 frames the 98th in order is still 16.7 ms, the 99th is 40 ms and the 100th is 120
    // ms.
    EXPECT_NEAR(times.percentile(0.99), 0.040, 0.00015);
    EXPECT_NEAR(times.percentile(1.0), 0.120, 1e-9);
    // The limit is 33.3 ms, which both the 40 ms and the 120 ms frame exceed.
    EXPECT_EQ(times.framesOver(1.0 / 30), 2);
    EXPECT_EQ(times.framesOver(0.1), 1);
}

TEST(FrameTimes, AStallPastTheHistogramStillCountsAtItsLength) {
    FrameTimes times;
    times.add(0.010);
    times.add(2.0);
    EXPECT_EQ(times.longest(), 2.0);
    EXPECT_EQ(times.percentile(1.0), 2.0);
    EXPECT_EQ(times.framesOver(0.4), 1);
    times.clear();
    EXPECT_EQ(times.frames(), 0);
    EXPECT_EQ(times.longest(), 0);
}

}  // namespace
}  // namespace greenlight
