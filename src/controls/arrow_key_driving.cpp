#include "controls/arrow_key_driving.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "vehicle/car_controller.hpp"

namespace greenlight {

namespace {

float moveToward(float value, float target, float maxStep) {
    if (value < target) return std::min(value + maxStep, target);
    return std::max(value - maxStep, target);
}

// −1, 0 or +1 from a pair of opposing keys; both held cancel out.
float keyAxis(const InputDevices& input, Key negative, Key positive) {
    return (input.held(positive) ? 1.0f : 0.0f) - (input.held(negative) ? 1.0f : 0.0f);
}

}  // namespace

void ArrowKeyDriving::update() {
    const InputDevices& input = InputDevices::current();

    if (input.held(Key::Up) || input.held(Key::Down)) {
        carController::accelFwd = pedal * keyAxis(input, Key::Down, Key::Up);
        pedalHeld_ = true;
    } else if (pedalHeld_) {
        carController::accelFwd = 0;
        pedalHeld_ = false;
    }

    const bool steerHeld = input.held(Key::Left) || input.held(Key::Right);
    if (!steerHeld && !steering_) return;
    const float target = steerHeld ? keyAxis(input, Key::Left, Key::Right) : 0.0f;
    carController::steerAmount = moveToward(carController::steerAmount, target, steerRate * Time::deltaTime());
    steering_ = steerHeld || carController::steerAmount != 0.0f;
}

void ArrowKeyDriving::reflect(TypeBuilder<ArrowKeyDriving>& type) {
    type.field("pedal", &ArrowKeyDriving::pedal).field("steerRate", &ArrowKeyDriving::steerRate);
}

}  // namespace greenlight
