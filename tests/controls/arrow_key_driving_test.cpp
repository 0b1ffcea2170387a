// The arrow keys work the pedal and steering statics the way the on-screen controls
// do, and leave them alone when no arrow is held.

#include "controls/arrow_key_driving.hpp"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "vehicle/car_controller.hpp"

namespace greenlight {
namespace {

constexpr float kFrame = 1.0f / 50;  // steering moves 4 × 0.02 = 0.08 a frame

class ArrowKeys : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        InputDevices::setCurrent(&input);
        carController::accelFwd = 0;
        carController::steerAmount = 0;
        scene.createObject("Keyboard").addComponent<ArrowKeyDriving>();
        scene.awakeAll();
    }
    void TearDown() override {
        InputDevices::setCurrent(nullptr);
        carController::accelFwd = 0;
        carController::steerAmount = 0;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Time::beginFrame(kFrame);
            scene.startPhase();
            scene.updatePhase();
        }
    }

    InputDevices input;
    Scene scene{"arrow keys"};
};

TEST_F(ArrowKeys, UpAndDownHoldThePedalAndReleaseItOnce) {
    input.keyDown(Key::Up);
    frames(1);
    EXPECT_EQ(carController::accelFwd, 1.0f);
    input.keyUp(Key::Up);
    input.keyDown(Key::Down);
    frames(1);
    EXPECT_EQ(carController::accelFwd, -1.0f);
    input.keyDown(Key::Up);
    frames(1);
    EXPECT_EQ(carController::accelFwd, 0.0f) << "both arrows cancel out";
    input.keyUp(Key::Up);
    input.keyUp(Key::Down);
    carController::accelFwd = 0.8f;  // a release and an on-screen press in the same frame
    frames(1);
    EXPECT_EQ(carController::accelFwd, 0.0f) << "the release of the arrows is written once";
}

TEST_F(ArrowKeys, OnScreenPedalIsNotOverriddenWhileNoArrowIsHeld) {
    carController::accelFwd = 0.6f;
    frames(10);
    EXPECT_EQ(carController::accelFwd, 0.6f);

    input.keyDown(Key::Up);
    frames(1);
    input.keyUp(Key::Up);
    frames(1);
    carController::accelFwd = -0.6f;
    frames(10);
    EXPECT_EQ(carController::accelFwd, -0.6f);
}

TEST_F(ArrowKeys, SteeringMovesAtItsRateToFullLock) {
    input.keyDown(Key::Left);
    frames(1);
    EXPECT_NEAR(carController::steerAmount, -0.08f, 1e-6f);
    frames(2);
    EXPECT_NEAR(carController::steerAmount, -0.24f, 1e-6f);
    frames(20);
    EXPECT_EQ(carController::steerAmount, -1.0f);

    input.keyUp(Key::Left);
    input.keyDown(Key::Right);
    frames(30);
    EXPECT_EQ(carController::steerAmount, 1.0f);
}

TEST_F(ArrowKeys, ReleasedSteeringReturnsToCentreAndThenLeavesTheWheelAlone) {
    input.keyDown(Key::Right);
    frames(5);
    ASSERT_NEAR(carController::steerAmount, 0.4f, 1e-6f);
    input.keyUp(Key::Right);
    frames(2);
    EXPECT_NEAR(carController::steerAmount, 0.24f, 1e-6f);
    frames(4);
    EXPECT_EQ(carController::steerAmount, 0.0f);

    carController::steerAmount = 0.5f;  // the on-screen wheel
    frames(10);
    EXPECT_EQ(carController::steerAmount, 0.5f);
}

TEST_F(ArrowKeys, PausedGameDoesNotSteer) {
    Time::setTimeScale(0);
    input.keyDown(Key::Left);
    frames(5);
    EXPECT_EQ(carController::steerAmount, 0.0f);
    Time::setTimeScale(1);
}

TEST_F(ArrowKeys, LettersAreLeftToTheVehicleActions) {
    input.keyDown(Key::W);
    input.keyDown(Key::A);
    input.keyDown(Key::S);
    input.keyDown(Key::D);
    frames(3);
    EXPECT_EQ(carController::accelFwd, 0.0f);
    EXPECT_EQ(carController::steerAmount, 0.0f);
}

}  // namespace
}  // namespace greenlight
