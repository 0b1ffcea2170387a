/*
 * Checks that the player's car takes a coin and traffic does not, and that the static
 * coin_Collide_with_car flag carries the pickup to the collecting effect, which normally takes it.
 */
#include "game/get_coins.hpp"

#include <gtest/gtest.h>

#include "collecting_effect_controller_fixture.hpp"

namespace greenlight::testing {
namespace {

using GetCoinsTest = CoinLevelTest;

TEST_F(GetCoinsTest, ACoinTouchedByTrafficStaysAndPaysNothing) {
    level({{0, 0, 0}});
    drive(trafficCar, {0, 0, 0});
    // Coin and car share the origin throughout these frames, so a pickup by traffic would have
    // every chance to show.
    frames(30);
    EXPECT_TRUE(coinExists(0));
    EXPECT_TRUE(effect->itemList().empty());
    EXPECT_EQ(prefs::readInt(kTotalCoinKey), 0);
}

TEST_F(GetCoinsTest, ThePlayersCarTakesTheCoinAndRaisesTheFlag) {
    level({{0, 0, 0}});
    effect->setEnabled(false);  // nobody takes the flag
    drive(playerCar, {0, 0, 0});
    frames();
    EXPECT_FALSE(coinExists(0));
    EXPECT_EQ(Get_coins::coin_Collide_with_car, 1);
}

TEST_F(GetCoinsTest, ALevelStartsWithTheFlagDown) {
    Get_coins::coin_Collide_with_car = 1;  // left over from the level before
    level({{0, 0, 0}});
    EXPECT_EQ(Get_coins::coin_Collide_with_car, 0);
    EXPECT_TRUE(effect->itemList().empty());
}

}  // namespace
}  // namespace greenlight::testing
