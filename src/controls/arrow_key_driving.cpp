/*
 * Reads the arrow keys each frame, writing the pedal straight to carController and passing the
 * steering to DrivingTarget. start looks up the wheel and pedals that update then relies on.
 */
#include "controls/arrow_key_driving.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "vehicle/car_controller.hpp"

namespace greenlight {

namespace {

// −1, 0 or +1 from a pair of opposing keys; both held cancel out.
float keyAxis(const InputDevices& input, Key negative, Key positive) {
    return (input.held(positive) ? 1.0f : 0.0f) - (input.held(negative) ? 1.0f : 0.0f);
}

}  // namespace

void ArrowKeyDriving::start() { target_.find(scene()); }

void ArrowKeyDriving::update() {
    const InputDevices& input = InputDevices::current();
    if (!target_.keyedPedalsShown()) drivePedal(input);
    steer(input);
}

void ArrowKeyDriving::drivePedal(const InputDevices& input) {
    // Holding both keys still counts as held: the axis is 0, and that 0 is written each frame.
    if (input.held(Key::Up) || input.held(Key::Down)) {
        carController::accelFwd = pedal * keyAxis(input, Key::Down, Key::Up);
        pedalHeld_ = true;
    } else if (pedalHeld_) {
        carController::accelFwd = 0;
        pedalHeld_ = false;
    }
}

void ArrowKeyDriving::steer(const InputDevices& input) {
    const SteerRamp ramp{firstSteerRate, steerRate, steerRampLock};
    const float dt = Time::deltaTime();
    const float side = keyAxis(input, Key::Left, Key::Right);
    if (side != 0) {
        // Multiplying by `side` makes a turn toward the held key positive. Holding Left at −0.2
        // gives 0.2, and so 2.4 full locks a second with the default fields.
        target_.steerToward(side, ramp.rateAt(side * target_.steering()) * dt);
        steering_ = true;
    } else if (steering_) {
        // A shown wheel reports done at once; the static needs further calls until it reaches 0.
        steering_ = !target_.letGo(ramp.fullRate * dt);
    }
}

void ArrowKeyDriving::reflect(TypeBuilder<ArrowKeyDriving>& type) {
    type.field("pedal", &ArrowKeyDriving::pedal)
        .field("firstSteerRate", &ArrowKeyDriving::firstSteerRate)
        .field("steerRate", &ArrowKeyDriving::steerRate)
        .field("steerRampLock", &ArrowKeyDriving::steerRampLock);
}

}  // namespace greenlight
