/*
 * Follows coins from pickup to payment. A car moved onto a coin makes it vanish and raises a
 * static flag; the controller takes the flag, launches an icon from its pool, and the stored total
 * grows by 50 when that icon lands. Tests either drive a car or call CollectItem directly, then
 * step frames until running() falls to 0. Flights follow scaled time and end with the scene, so
 * pausing holds the payment back and leaving the level loses it.
 */
#include "game/collecting_effect_controller.hpp"

#include <gtest/gtest.h>

#include "collecting_effect_controller_fixture.hpp"
#include "engine/ui/ui_image.hpp"

namespace greenlight::testing {
namespace {

using CollectingEffectTest = CoinLevelTest;

TEST_F(CollectingEffectTest, TwoCoinsBetweenTwoUpdatesRaiseTheFlagOnceAndPayFiftyOnArrival) {
    LogLines log;
    level({{0, 0, 0}, {0.6f, 0, 0}});
    // The car is 2 wide, so at x = 0.3 it spans -0.7 to 1.3 and covers both coin centres, 0 and
    // 0.6.
    drive(playerCar, {0.3f, 0, 0});  // over both coins at once
    frames();
    EXPECT_FALSE(coinExists(0));
    EXPECT_FALSE(coinExists(1));
    EXPECT_EQ(Get_coins::coin_Collide_with_car, 0) << "the controller took the flag";
    ASSERT_EQ(effect->itemList().size(), 1u) << "one icon for one raised flag";
    EXPECT_TRUE(effect->itemList()[0]->isRunning());
    EXPECT_EQ(prefs::readInt(kTotalCoinKey), 0) << "nothing is paid before the icon lands";
    EXPECT_EQ(log.countContaining(" Get_coins.coin_Collide_with_car ", LogLevel::Debug), 1);

    ASSERT_TRUE(runUntil([&] { return allLanded(); }));
    // Payment goes by icon and not by coin: two coins gone in the same step bring 50, not 100.
    EXPECT_EQ(prefs::readInt(kTotalCoinKey), 50);
    EXPECT_EQ(active().findAny("_itemDisplay")->getComponent<ui::Text>()->text, "50");
    SceneObject& icon = effect->itemList()[0]->object();
    EXPECT_EQ(icon.transform().parent(), &active().findAny("_popPosition")->transform());
    EXPECT_FALSE(icon.getComponent<ui::Image>()->enabled()) << "a landed icon waits hidden";
    // The landed icon stays in the list, so further frames must not pay for it again.
    frames(20);
    EXPECT_EQ(prefs::readInt(kTotalCoinKey), 50);
}

TEST_F(CollectingEffectTest, IconsOfCoinPickupsStartAtTheEditorsPopPosition) {
    level({{0, 0, 0}});
    drive(playerCar, {0, 0, 0});
    frames();
    ASSERT_EQ(effect->itemList().size(), 1u);
    EXPECT_EQ(active().findAny("_popPosition")->transform().position(), kPopAt);
    // After one step of the pop the icon is still close to where it started.
    EXPECT_LT(distance(effect->itemList()[0]->transform().position(), kPopAt), 120.0f);
}

TEST_F(CollectingEffectTest, ASecondPickupInFlightGrowsThePoolAndALaterOneReusesTheFirst) {
    level({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    drive(playerCar, {0, 0, 0});
    frames(5);
    // The first icon must still be flying here; had it landed, the next pickup would reuse it and
    // the pool would not grow.
    ASSERT_EQ(running(), 1);
    drive(playerCar, {10, 0, 0});
    frames();
    ASSERT_EQ(effect->itemList().size(), 2u);
    EXPECT_EQ(running(), 2);
    ASSERT_TRUE(runUntil([&] { return allLanded(); }));
    EXPECT_EQ(prefs::readInt(kTotalCoinKey), 100);

    // Kept to show that the third pickup restarts this very icon and not the second, though both
    // are free by then.
    CollectAnimation* first = effect->itemList()[0].get();
    drive(playerCar, {20, 0, 0});
    frames();
    EXPECT_EQ(effect->itemList().size(), 2u) << "no new icon while the first is free";
    EXPECT_TRUE(first->isRunning());
    ASSERT_TRUE(runUntil([&] { return allLanded(); }));
    EXPECT_EQ(prefs::readInt(kTotalCoinKey), 150);
}

TEST_F(CollectingEffectTest, APopOfThreeStartsItsIconsOneEmissionApart) {
    // Icons are due at 0, 0.2 and 0.4 s. The counts are read at 0.1, 0.3 and 0.5 s, halfway
    // between, so a small timing error cannot change them.
    level({}, [](CollectingEffectController& c) { c._emissionRate = 0.2f; });
    effect->CollectItem(3);
    EXPECT_EQ(effect->itemList().size(), 1u) << "the first icon starts at once";
    runFor(0.1f);
    EXPECT_EQ(effect->itemList().size(), 1u);
    runFor(0.2f);  // 0.3 s
    EXPECT_EQ(effect->itemList().size(), 2u);
    runFor(0.2f);  // 0.5 s
    EXPECT_EQ(effect->itemList().size(), 3u);
    ASSERT_TRUE(runUntil([&] { return allLanded(); }));
    EXPECT_EQ(prefs::readInt(kTotalCoinKey), 150);
}

TEST_F(CollectingEffectTest, AtTimeScaleZeroIconsHoldInTheAir) {
    level({});
    effect->CollectItem(1);
    // Gets the flight under way first, so the position held below is one in mid-air.
    frames(3);
    Time::setTimeScale(0);
    const Vec3 held = effect->itemList()[0]->transform().position();
    frames(200);
    EXPECT_TRUE(effect->itemList()[0]->isRunning());
    EXPECT_EQ(effect->itemList()[0]->transform().position(), held);
    EXPECT_EQ(prefs::readInt(kTotalCoinKey), 0);
    Time::setTimeScale(1);
    ASSERT_TRUE(runUntil([&] { return allLanded(); }));
    EXPECT_EQ(prefs::readInt(kTotalCoinKey), 50);
}

TEST_F(CollectingEffectTest, LeavingTheLevelWithAnIconInFlightLosesItsCoins) {
    level({{0, 0, 0}});
    drive(playerCar, {0, 0, 0});
    frames();
    ASSERT_EQ(running(), 1);
    // Replacing the scene removes the icon before it lands, and as payment happens only on
    // landing, the hundred frames that follow add nothing.
    adopt(sceneNumber(0));
    frames(100);
    EXPECT_EQ(prefs::readInt(kTotalCoinKey), 0);
    EXPECT_EQ(CollectingEffectController::_instance.get(), nullptr) << "the gone controller is not reachable";
}

TEST_F(CollectingEffectTest, TheDelayedCallPopsOneIconASecondLater) {
    LogLines log;
    level({});
    effect->Call_collectItem();
    // 0.9 s and then 1.1 s in total lie on either side of the one-second delay.
    runFor(0.9f);
    EXPECT_TRUE(effect->itemList().empty());
    runFor(0.2f);
    EXPECT_EQ(effect->itemList().size(), 1u);
    EXPECT_EQ(log.countContaining("", LogLevel::Error), 0);
}

TEST_F(CollectingEffectTest, PlayCollectingSoundPlaysTheControllersSource) {
    level({});
    auto* source = effect->getComponent<AudioSource>();
    // The fixture turns play-on-awake off, so the sound heard afterwards can only come from the
    // call.
    ASSERT_FALSE(source->isPlaying());
    effect->PlayCollectingSound();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(CollectingEffectTest, TheControllerCreatedLastIsTheInstance) {
    level({});
    EXPECT_EQ(CollectingEffectController::_instance.get(), effect.get());
}

}  // namespace
}  // namespace greenlight::testing
