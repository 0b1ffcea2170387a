/*
 * Loads level 1 for real while an override decides whether the device counts as online, then
 * watches how the connection guard treats the game. The override is set before the load because
 * the guard acts as the level comes up. Results are read from the global time scale and from
 * whether the notice panel is active. A retry replaces the whole scene over the following frame,
 * so the tests compare scene addresses to prove that a reload took place.
 */
#include "game/check_internet.hpp"

#include <gtest/gtest.h>

#include "register_game_garage_fixture.hpp"

namespace greenlight::testing {
namespace {

// Level 1 of the fixture's build list holds the connection guard and its notice.
class CheckInternetTest : public GarageTest {
protected:
    Scene& loadLevel() {
        auto loaded = engine->loadScene(1);
        // The streamed error is evaluated only when the check fails, so error() is not called on a
        // successful load.
        EXPECT_TRUE(loaded.ok()) << loaded.error().describe();
        return active();
    }
    bool noticeShown() { return active().findAny("Internet_connection_Panel")->activeSelf(); }
    void retry() {
        auto* guard = active().findComponent<Check_Internet>();
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on
        // without a retry.
        ASSERT_NE(guard, nullptr);
        // As the retry button does: before the frame's updates.
        guard->type()->findOperation("Try_Again")->invoke(*guard, {});
    }
};

TEST_F(CheckInternetTest, OfflineTheLevelHoldsWithTimeStoppedAndTheNoticeShown) {
    setReachabilityOverride(ReachabilityOverride::Offline);
    loadLevel();
    EXPECT_EQ(Time::timeScale(), 0.0f) << "held from the moment the guard is created";
    EXPECT_TRUE(noticeShown());
    frames(10);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(noticeShown());
}

TEST_F(CheckInternetTest, ARetryStillOfflineReloadsTheLevelAndHoldsAgain) {
    setReachabilityOverride(ReachabilityOverride::Offline);
    // Only the address is used after the retry, since the reload replaces this scene.
    Scene& before = loadLevel();
    frames();
    retry();
    frames();
    ASSERT_NE(&active(), &before) << "the level was loaded again";
    EXPECT_EQ(scenes::activeIndex(), 1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(noticeShown());
}

TEST_F(CheckInternetTest, ARetryThatFindsTheConnectionReloadsTheLevelRunningAtFullSpeed) {
    setReachabilityOverride(ReachabilityOverride::Offline);
    Scene& before = loadLevel();
    frames();
    setReachabilityOverride(ReachabilityOverride::Online);
    retry();
    frames();
    ASSERT_NE(&active(), &before);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "restored before the reload, and kept through it";
    EXPECT_FALSE(noticeShown());
    frames(5);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(CheckInternetTest, OnlineTheGuardLeavesTimeAndTheNoticeAlone) {
    setReachabilityOverride(ReachabilityOverride::Online);
    // 0.5 is neither the held 0 nor the normal 1, so a guard that wrote either value would be
    // caught.
    Time::setTimeScale(0.5f);
    loadLevel();
    frames(3);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FALSE(noticeShown());
}

TEST_F(CheckInternetTest, AConnectionLostWhileTheLevelRunsIsNotNoticed) {
    setReachabilityOverride(ReachabilityOverride::Online);
    loadLevel();
    frames();
    setReachabilityOverride(ReachabilityOverride::Offline);
    frames(10);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(noticeShown());
}

}  // namespace
}  // namespace greenlight::testing
