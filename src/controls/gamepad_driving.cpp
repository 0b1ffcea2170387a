/*
 * Polls the pad each frame, feeding the triggers to carController::accelFwd and the left stick to
 * DrivingTarget. Each is written while in use, then let go and left alone, so other controls can
 * write it. A missing pad goes through release instead.
 */
#include "controls/gamepad_driving.hpp"

#include <cmath>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "vehicle/car_controller.hpp"

namespace greenlight {

float stickBeyondDeadZone(float value, float deadZone) {
    const float travel = std::fabs(value);
    if (travel <= deadZone || deadZone >= 1) return 0;
    return std::copysign(std::min((travel - deadZone) / (1 - deadZone), 1.0f), value);
}

void GamepadDriving::start() { target_.find(scene()); }

void GamepadDriving::update() {
    const InputDevices& input = InputDevices::current();
    if (!input.gamepadConnected()) {
        release();
        return;
    }
    drivePedal(input);
    steer(input);
}

void GamepadDriving::drivePedal(const InputDevices& input) {
    const float forward = input.axis(GamepadAxis::RightTrigger), back = input.axis(GamepadAxis::LeftTrigger);
    if (forward > triggerFloor || back > triggerFloor) {
        // Each trigger is tested again so that a resting one takes nothing away: 0.8 against 0.03
        // stays 0.8.
        carController::accelFwd = (forward > triggerFloor ? forward : 0) - (back > triggerFloor ? back : 0);
        pedalHeld_ = true;
    } else if (pedalHeld_) {
        carController::accelFwd = 0;
        pedalHeld_ = false;
    }
}

void GamepadDriving::steer(const InputDevices& input) {
    const float side = stickBeyondDeadZone(input.axis(GamepadAxis::LeftX), deadZone);
    if (side != 0) {
        // The stick sets a position, not a direction: held halfway, it stops at its share of full
        // lock.
        target_.steerToward(side, steerRate * Time::deltaTime());
        steering_ = true;
    } else if (steering_) {
        steering_ = !target_.letGo(steerRate * Time::deltaTime());
    }
}

// The pad was pulled: what it held is let go once.
void GamepadDriving::release() {
    // Runs every frame without a pad, so it clears only what the pad itself had written.
    if (pedalHeld_) carController::accelFwd = 0;
    pedalHeld_ = false;
    // A step of 1 centres steering from full lock in this single call, as no other follows.
    if (steering_) target_.letGo(1);
    steering_ = false;
}

void GamepadDriving::reflect(TypeBuilder<GamepadDriving>& type) {
    type.field("deadZone", &GamepadDriving::deadZone)
        .field("triggerFloor", &GamepadDriving::triggerFloor)
        .field("steerRate", &GamepadDriving::steerRate);
}

}  // namespace greenlight
