// The arrow keys work the pedal and steering statics the way the on-screen controls
// do, and leave them alone when no arrow is held. Steering is a thumb on the wheel:
// slow at first, faster the longer the arrow is held, let go on release. With an
// on-screen wheel in the scene they turn that wheel; with on-screen pedals that Up and
// Down press, they leave the pedal to those; with the on-screen controls hidden (the
// level is over) they drive nothing.

#include "controls/arrow_key_driving.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "controls/mobile_controls.hpp"
#include "controls/steering_wheel.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/ui/event_bindings.hpp"
#include "vehicle/car_controller.hpp"
#include "wheel_fixture.hpp"

namespace greenlight {
namespace {

constexpr float kFrame = 1.0f / 50;
// The default ramp: 0.8 full locks a second from the centre, 4 from 0.4 of a lock on.
constexpr float kFirstStep = 0.8f * kFrame;
constexpr float kFullStep = 4.0f * kFrame;

class ArrowKeys : public ::testing::Test {
protected:
    void SetUp() override {
        InputDevices::setCurrent(&input);
        scene.createObject("Keyboard").addComponent<ArrowKeyDriving>();
        addObjects();
        scene.awakeAll();
    }
    // What the scene holds besides the keyboard, before it goes live.
    virtual void addObjects() {}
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

TEST(SteerRamp, TheRateRisesWithHowFarTheWheelIsTurnedTheKeysWay) {
    const SteerRamp ramp{0.6f, 2.5f, 0.5f};
    struct Case {
        float turned, rate;
    };
    for (Case c : {Case{0, 0.6f}, Case{0.25f, 1.55f}, Case{0.5f, 2.5f}, Case{1, 2.5f}, Case{-0.3f, 2.5f}})
        EXPECT_NEAR(ramp.rateAt(c.turned), c.rate, 1e-6f) << "turned " << c.turned;
    EXPECT_EQ((SteerRamp{0.6f, 2.5f, 0}.rateAt(0)), 2.5f) << "no ramp: the full rate at once";
}

TEST_F(ArrowKeys, ATapIsASmallCorrectionAndAHoldAFullLock) {
    input.keyDown(Key::Left);
    frames(1);
    EXPECT_NEAR(carController::steerAmount, -kFirstStep, 1e-6f);
    frames(9);  // 0.2 s held
    const float tap = carController::steerAmount;
    EXPECT_LT(tap, -0.25f);
    EXPECT_GT(tap, -0.4f) << "a fifth of a second turns a third of the lock";
    frames(30);  // 0.8 s
    EXPECT_EQ(carController::steerAmount, -1.0f);

    input.keyUp(Key::Left);
    input.keyDown(Key::Right);
    frames(60);
    EXPECT_EQ(carController::steerAmount, 1.0f);
}

TEST_F(ArrowKeys, ReleasedSteeringReturnsToCentreAndThenLeavesTheWheelAlone) {
    input.keyDown(Key::Right);
    frames(40);
    ASSERT_EQ(carController::steerAmount, 1.0f);
    input.keyUp(Key::Right);
    frames(2);
    EXPECT_NEAR(carController::steerAmount, 1.0f - 2 * kFullStep, 1e-5f) << "back at the full rate";
    frames(20);
    EXPECT_EQ(carController::steerAmount, 0.0f);

    carController::steerAmount = 0.5f;  // the on-screen wheel
    frames(10);
    EXPECT_EQ(carController::steerAmount, 0.5f);

    // Pressed again with the steering already half its way, it goes on at that pace;
    // pressed against it, it brings it back at once.
    input.keyDown(Key::Right);
    frames(1);
    EXPECT_NEAR(carController::steerAmount, 0.5f + kFullStep, 1e-5f);
    input.keyUp(Key::Right);
    carController::steerAmount = -0.8f;
    input.keyDown(Key::Right);
    frames(1);
    EXPECT_NEAR(carController::steerAmount, -0.8f + kFullStep, 1e-5f);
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

// The HUD's wheel: a half turn to full lock (axis ±1), its output carried to the
// vehicle by Mobile_Controls, which runs after the keyboard in each frame.
class ArrowKeysWithWheel : public ArrowKeys {
protected:
    void addObjects() override {
        wheel = &testing::addWheel(scene, 180, 1);
        wheel->spinBackToCenterPositionSpeed = 600;  // 12° a frame
        controls = &scene.createObject("Mobile_Controls").addComponent<Mobile_Controls>();
    }
    bool spinningBack() const { return wheel->backToZeroDegreeRotation->enabled(); }
    SteeringWheel* wheel = nullptr;
    Mobile_Controls* controls = nullptr;
};

TEST_F(ArrowKeysWithWheel, LeftAndRightTurnTheWheelUpToFullLock) {
    input.keyDown(Key::Left);
    frames(1);
    EXPECT_NEAR(wheel->rotation, -kFirstStep * 180, 1e-4f);
    EXPECT_LT(testing::angleGap(wheel->wheelAngle(), kFirstStep * 180), 1e-3f) << "shown at −rotation";
    EXPECT_NEAR(SteeringWheel::axis, -kFirstStep, 1e-6f);
    EXPECT_EQ(carController::steerAmount, SteeringWheel::axis) << "through Mobile_Controls";
    frames(40);
    EXPECT_EQ(wheel->rotation, -180.0f);
    EXPECT_FLOAT_EQ(SteeringWheel::axis, -1.0f);

    input.keyUp(Key::Left);
    input.keyDown(Key::Right);
    frames(60);
    EXPECT_EQ(wheel->rotation, 180.0f);
    EXPECT_FLOAT_EQ(carController::steerAmount, 1.0f);
    EXPECT_LT(testing::angleGap(wheel->wheelAngle(), -180), 1e-3f);
}

TEST_F(ArrowKeysWithWheel, ReleasedArrowLetsTheWheelSpinBackAndThenLeavesItToTheFinger) {
    input.keyDown(Key::Right);
    frames(10);
    const float held = wheel->rotation;
    ASSERT_GT(held, 24);
    EXPECT_FALSE(spinningBack());
    input.keyUp(Key::Right);
    frames(1);
    EXPECT_TRUE(spinningBack());
    frames(1);
    EXPECT_NEAR(wheel->rotation, held - 12, 1e-3f) << "the wheel's own spin back, 12° a frame";
    frames(10);
    EXPECT_EQ(wheel->rotation, 0.0f);
    EXPECT_EQ(carController::steerAmount, 0.0f);
    EXPECT_FALSE(spinningBack());

    // A finger's turn is not undone by the idle arrows.
    wheel->OnPointerDown(testing::fingerAt(0));
    wheel->RotateWheel(testing::fingerAt(45));
    frames(10);
    EXPECT_NEAR(wheel->rotation, 45, 1e-3f);
    EXPECT_NEAR(carController::steerAmount, 0.25f, 1e-5f);
}

TEST_F(ArrowKeysWithWheel, AnArrowDuringASpinBackTakesHoldOfTheWheel) {
    input.keyDown(Key::Left);
    frames(40);
    input.keyUp(Key::Left);
    frames(4);
    ASSERT_TRUE(spinningBack());
    const float caught = wheel->rotation;
    ASSERT_LT(caught, -90) << "still turned well over its ramp";
    ASSERT_GT(caught, -160) << "and clear of full lock";
    input.keyDown(Key::Left);
    frames(1);
    EXPECT_FALSE(spinningBack());
    EXPECT_NEAR(wheel->rotation, caught - kFullStep * 180, 1e-3f) << "on at the pace it had";
}

TEST_F(ArrowKeysWithWheel, PausedGameDoesNotTurnTheWheel) {
    Time::setTimeScale(0);
    input.keyDown(Key::Left);
    frames(5);
    EXPECT_EQ(wheel->rotation, 0.0f);
    EXPECT_EQ(carController::steerAmount, 0.0f);
    Time::setTimeScale(1);
}

TEST_F(ArrowKeysWithWheel, AHiddenWheelLeavesTheArrowsSteeringDirectly) {
    // The HUD is hidden (the finish, a crash): the wheel and Mobile_Controls with it.
    wheel->object().setActive(false);
    controls->object().setActive(false);
    input.keyDown(Key::Left);
    frames(1);
    EXPECT_EQ(wheel->rotation, 0.0f);
    EXPECT_LT(carController::steerAmount, 0.0f);
    input.keyUp(Key::Left);
    frames(30);
    EXPECT_EQ(carController::steerAmount, 0.0f) << "brought back to the centre";
}

// On-screen pedals pressed by the arrow keys themselves (their widget keys).
class ArrowKeysWithKeyedPedals : public ArrowKeys {
protected:
    void addObjects() override {
        forward = &scene.createObject("Forward").addComponent<ui::EventBindings>();
        forward->key.key = Key::Up;
        reverse = &scene.createObject("Reverse").addComponent<ui::EventBindings>();
        reverse->key.key = Key::Down;
    }
    ui::EventBindings* forward = nullptr;
    ui::EventBindings* reverse = nullptr;
};

TEST_F(ArrowKeysWithKeyedPedals, ArrowsLeaveThePedalToTheWidgetsTheyPress) {
    carController::accelFwd = 0.5f;  // as the widget's binding wrote it
    for (Key key : {Key::Up, Key::Down}) {
        input.keyDown(key);
        frames(3);
        input.keyUp(key);
        frames(1);
        EXPECT_EQ(carController::accelFwd, 0.5f);
    }
    input.keyDown(Key::Right);
    frames(1);
    EXPECT_GT(carController::steerAmount, 0.0f) << "steering stays with the arrows";
}

TEST_F(ArrowKeysWithKeyedPedals, HiddenPedalsGiveThePedalBackToTheArrows) {
    forward->object().setActive(false);
    reverse->setEnabled(false);
    input.keyDown(Key::Up);
    frames(1);
    EXPECT_EQ(carController::accelFwd, 1.0f);
}

}  // namespace
}  // namespace greenlight
