// A gamepad on the driving HUD's statics: the right trigger is the pedal, the left
// trigger reverse, the left stick the wheel with a dead zone; letting go releases once,
// and a pulled pad or a hidden HUD drives nothing.

#include "controls/gamepad_driving.hpp"

#include <gtest/gtest.h>

#include "controls/mobile_controls.hpp"
#include "controls/steering_wheel.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "vehicle/car_controller.hpp"
#include "wheel_fixture.hpp"

namespace greenlight {
namespace {

// Drives a GamepadDriving component next to a wheel and a Mobile_Controls and checks what reaches
// the statics a vehicle reads. Axis values are set on the devices and stay until changed; frames
// then runs the start and update phases, in which the pad moves the pedal and the wheel and the
// controls copy the wheel's axis into the steering. The time step is fixed, so turns can be worked
// out in degrees per frame. The statics outlive the scene and are cleared before and after each
// test.
constexpr float kFrame = 1.0f / 50;

TEST(StickDeadZone, RestingStickSteersNothingAndTheRestStretchesToFullTravel) {
    struct Case {
        float in, out;
    };
    // Beyond the zone the result is (|in| - 0.15) / 0.85 with the sign kept: 0.575 gives 0.425 /
    // 0.85 = 0.5. There is no jump at the edge, and 1.2 is held at 1.
    for (Case c :
         {Case{0, 0}, Case{0.1f, 0}, Case{-0.15f, 0}, Case{0.575f, 0.5f}, Case{-1, -1}, Case{1.2f, 1}})
        EXPECT_NEAR(stickBeyondDeadZone(c.in, 0.15f), c.out, 1e-5f) << c.in;
}

class GamepadOnTheHud : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        InputDevices::setCurrent(&input);
        carController::accelFwd = 0;
        carController::steerAmount = 0;
        SteeringWheel::axis = 0;
        pad = &scene.createObject("Gamepad").addComponent<GamepadDriving>();
        // Full lock at 180° reads as an axis of 1, and the spin back covers 600 * 0.02 = 12° a
        // frame.
        wheel = &testing::addWheel(scene, 180, 1);
        wheel->spinBackToCenterPositionSpeed = 600;
        controls = &scene.createObject("Mobile_Controls").addComponent<Mobile_Controls>();
        // Only once all three objects exist, so none wakes before the others are there.
        scene.awakeAll();
        input.gamepadConnected(true);
    }
    void TearDown() override {
        InputDevices::setCurrent(nullptr);
        carController::accelFwd = 0;
        carController::steerAmount = 0;
        SteeringWheel::axis = 0;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Time::beginFrame(kFrame);
            scene.startPhase();
            scene.updatePhase();
        }
    }

    InputDevices input;
    Scene scene{"gamepad"};
    GamepadDriving* pad = nullptr;
    SteeringWheel* wheel = nullptr;
    Mobile_Controls* controls = nullptr;
};

TEST_F(GamepadOnTheHud, TheTriggersWorkThePedalAsFarAsTheyArePulled) {
    input.gamepadAxis(GamepadAxis::RightTrigger, 0.7f);
    frames(1);
    EXPECT_FLOAT_EQ(carController::accelFwd, 0.7f);
    // An axis keeps its last value, so the right trigger has to be put back before the left one is
    // tried alone.
    input.gamepadAxis(GamepadAxis::RightTrigger, 0);
    input.gamepadAxis(GamepadAxis::LeftTrigger, 1);
    frames(1);
    EXPECT_FLOAT_EQ(carController::accelFwd, -1.0f) << "reverse";
    input.gamepadAxis(GamepadAxis::LeftTrigger, 0.02f);  // resting, not quite at 0
    frames(1);
    EXPECT_EQ(carController::accelFwd, 0.0f);
    carController::accelFwd = 1;  // the on-screen pedal, pressed by a finger
    // Several frames, because a pad that wrote 0 on every idle frame would wipe out the finger's
    // press.
    frames(5);
    EXPECT_EQ(carController::accelFwd, 1.0f) << "released once, then left alone";
}

TEST_F(GamepadOnTheHud, TheStickTurnsTheWheelWhichSpinsBackWhenLetGo) {
    input.gamepadAxis(GamepadAxis::LeftX, -1);
    frames(1);
    // 4 * 0.02 * 180 is 14.4° in one frame, so full lock takes 13 frames, well within the 20 that
    // follow.
    EXPECT_NEAR(wheel->rotation, -4 * kFrame * 180, 1e-3f) << "at the steering rate";
    frames(20);
    EXPECT_EQ(wheel->rotation, -180.0f);
    EXPECT_FLOAT_EQ(carController::steerAmount, -1.0f);
    input.gamepadAxis(GamepadAxis::LeftX, 0.1f);  // back inside the dead zone
    // From 180° at 12° a frame the way back takes about 15 frames.
    frames(30);
    EXPECT_EQ(wheel->rotation, 0.0f) << "spun back";
    EXPECT_EQ(carController::steerAmount, 0.0f);

    input.gamepadAxis(GamepadAxis::LeftX, 0.575f);
    frames(40);
    EXPECT_NEAR(carController::steerAmount, 0.5f, 1e-4f) << "half the stick's travel past the dead zone";
}

TEST_F(GamepadOnTheHud, APulledPadLetsGoOfThePedalAndTheWheel) {
    input.gamepadAxis(GamepadAxis::RightTrigger, 1);
    input.gamepadAxis(GamepadAxis::LeftX, 1);
    frames(5);
    ASSERT_EQ(carController::accelFwd, 1.0f);
    input.gamepadConnected(false);  // reads released and centred from here
    frames(1);
    EXPECT_EQ(carController::accelFwd, 0.0f);
    // Five frames have turned the wheel by 72°, too far to return in one, so the test looks for
    // the spin back being on and not for a centred wheel.
    EXPECT_TRUE(wheel->backToZeroDegreeRotation->enabled()) << "the wheel was let go";
}

TEST_F(GamepadOnTheHud, AHiddenHudLeavesThePadDrivingTheCarDirectly) {
    // With both objects off nothing turns the wheel or copies its axis, so the steering checked
    // below can only come from the pad itself.
    wheel->object().setActive(false);  // the finish hides the HUD
    controls->object().setActive(false);
    input.gamepadAxis(GamepadAxis::RightTrigger, 1);
    input.gamepadAxis(GamepadAxis::LeftX, -1);
    frames(3);
    EXPECT_EQ(carController::accelFwd, 1.0f);
    EXPECT_EQ(wheel->rotation, 0.0f);
    EXPECT_LT(carController::steerAmount, 0.0f);
}

}  // namespace
}  // namespace greenlight
