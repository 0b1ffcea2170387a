/*
 * Checks how far a coin has turned after ten frames at three time scales. The starting rotation is
 * read once the scene is adopted but before its first frame, so the ten frames alone account for
 * the turn.
 */
#include "game/rotate_coin.hpp"

#include <gtest/gtest.h>

#include "register_game_garage_fixture.hpp"

namespace greenlight::testing {
namespace {

struct SpinCase {
    const char* name;
    float timeScale;
    float degreesAfterTenFrames;
};

class RotateCoinTest : public GarageTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(RotateCoinTest, TurnsTwoDegreesAFrameTimesTheTimeScale) {
    const SpinCase& c = GetParam();
    auto scene = sceneNumber(2);
    SceneObject& coin = object(*scene, "Coin");
    coin.transform().setEulerAngles({90, 0, 0});  // standing on its edge: it spins about its own up
    coin.addComponent<Rotate_coin>();
    adopt(std::move(scene));
    const Quat before = coin.transform().rotation();
    Time::setTimeScale(c.timeScale);
    frames(10);
    // Multiplying on the right turns the coin about its own axis; on the left it would turn about
    // the world's up, which differs for a tilted coin. At half speed, 10 frames of 2 degrees times
    // 0.5 give 10.
    const Quat turned = before * Quat::angleAxis(c.degreesAfterTenFrames, Vec3::up());
    EXPECT_LT(angleBetween(coin.transform().rotation(), turned), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Coins, RotateCoinTest,
                         ::testing::Values(SpinCase{"AtFullSpeed", 1, 20}, SpinCase{"AtHalfSpeed", 0.5f, 10},
                                           SpinCase{"PausedStandsStill", 0, 0}),
                         [](const ::testing::TestParamInfo<SpinCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace greenlight::testing
