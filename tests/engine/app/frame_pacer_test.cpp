#include "engine/app/frame_pacer.hpp"

#include <gtest/gtest.h>

namespace greenlight {
namespace {

// Plays frames that take `work` seconds each through the pacer, as the window does:
// sleep what holdBack asks, swap (taking `swap` seconds), report the present. Returns
// the mean seconds between presents over the last half of the run.
double meanInterval(FramePacer& pacer, double work, double swap, double rate, int frames = 120) {
    double now = 0, firstHalfEnd = 0;
    for (int i = 0; i < frames; ++i) {
        now += work;
        const double held = pacer.holdBack(now, rate);
        now += held + swap;
        pacer.presented(now, held);
        if (i == frames / 2 - 1) firstHalfEnd = now;
    }
    return (now - firstHalfEnd) / (frames - frames / 2);
}

TEST(FramePacer, HoldsFastFramesToTheRefreshWhenVsyncIsNotThere) {
    struct Case {
        double refreshHz;
        bool vsyncClaimed;
        double expectedInterval;
    };
    // A driver that accepts vsync and then ignores it is found out; an unknown refresh is 60 Hz.
    for (const Case& c : {Case{60, false, 1 / 60.0}, Case{60, true, 1 / 60.0}, Case{144, false, 1 / 144.0},
                          Case{0, false, 1 / 60.0}}) {
        SCOPED_TRACE(testing::Message() << c.refreshHz << " Hz, vsync claimed " << c.vsyncClaimed);
        FramePacer pacer(c.refreshHz, c.vsyncClaimed);
        EXPECT_NEAR(meanInterval(pacer, 0.002, 0.0005, 0), c.expectedInterval, 1e-6);
        EXPECT_FALSE(pacer.trustsVsync());
    }
}

TEST(FramePacer, LeavesTheWaitingToASwapThatWaitsForTheRefresh) {
    FramePacer pacer(60, true);
    // The swap itself blocks until the refresh: frames come every 1/60 s without sleeping.
    double now = 0;
    for (int i = 0; i < 200; ++i) {
        now += 0.003;
        EXPECT_EQ(pacer.holdBack(now, 60), 0);
        now = (static_cast<int>(now * 60) + 1) / 60.0;
        pacer.presented(now, 0);
    }
    EXPECT_TRUE(pacer.trustsVsync());
}

TEST(FramePacer, SlowFramesAreNeitherHeldNorMadeUpAfterwards) {
    FramePacer pacer(60, false);
    double now = 0;
    for (int i = 0; i < 10; ++i) {
        now += 0.05;  // 20 frames a second
        EXPECT_EQ(pacer.holdBack(now, 0), 0);
        pacer.presented(now, 0);
    }
    // Fast again: the next frames keep a full interval apart, with no burst to catch up.
    now += 0.001;
    const double first = pacer.holdBack(now, 0);
    EXPECT_NEAR(first, 1 / 60.0 - 0.001, 1e-9);
}

TEST(FramePacer, AStillSceneRunsAtItsLowerRateEvenWithVsync) {
    for (bool vsync : {false, true}) {
        FramePacer pacer(60, vsync);
        EXPECT_NEAR(meanInterval(pacer, 0.002, 0.0005, 30), 1 / 30.0, 1e-6) << "vsync " << vsync;
    }
}

TEST(FramePacer, ATouchDuringAStillWaitIsAnsweredAtTheFullRate) {
    for (bool vsync : {false, true}) {
        SCOPED_TRACE(testing::Message() << "vsync " << vsync);
        FramePacer pacer(60, vsync);
        // The menu rests at 20 frames a second; the player taps 10 ms into a wait.
        double now = 0, held = 0;
        for (int i = 0; i < 10; ++i) {
            now += 0.002;
            held = pacer.holdBack(now, 20);
            if (i < 9) pacer.presented(now += held, held);
        }
        ASSERT_GT(held, 0.04);
        const double touched = now + 0.01;
        pacer.interrupted(touched);
        // The frame that shows the tap follows without the rest of the wait, and the
        // ones after it come at the refresh, counted from the tap.
        const double drawn = touched + 0.003;
        pacer.presented(drawn, 0.01);
        EXPECT_LE(drawn + pacer.holdBack(drawn, 0), touched + 1 / 60.0 + 1e-9);
    }
}

TEST(FramePacer, SlowFramesAtTheStartDoNotProveVsync) {
    FramePacer pacer(60, true);
    // A busy start: frames slower than the refresh, then fast ones that vsync would hold.
    meanInterval(pacer, 0.03, 0.001, 0, 60);
    EXPECT_TRUE(pacer.trustsVsync());
    EXPECT_NEAR(meanInterval(pacer, 0.002, 0.0005, 0), 1 / 60.0, 1e-6);
    EXPECT_FALSE(pacer.trustsVsync());
}

}  // namespace
}  // namespace greenlight
