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
    if (!target_.drivable()) {
        release();
        return;
    }
    const InputDevices& input = InputDevices::current();
    if (!target_.hasKeyedPedals()) drivePedal(input);
    steer(input);
}

void ArrowKeyDriving::drivePedal(const InputDevices& input) {
    if (input.held(Key::Up) || input.held(Key::Down)) {
        carController::accelFwd = pedal * keyAxis(input, Key::Down, Key::Up);
        pedalHeld_ = true;
    } else if (pedalHeld_) {
        carController::accelFwd = 0;
        pedalHeld_ = false;
    }
}

void ArrowKeyDriving::steer(const InputDevices& input) {
    const SteerRamp ramp{firstSteerRate, steerRate, steerRampTime};
    const float dt = Time::deltaTime();
    if (input.held(Key::Left) || input.held(Key::Right)) {
        target_.steerToward(keyAxis(input, Key::Left, Key::Right), ramp.rateAfter(steerHeld_) * dt);
        steerHeld_ += dt;
        steering_ = true;
    } else if (steering_) {
        steerHeld_ = 0;
        steering_ = !target_.letGo(ramp.fullRate * dt);
    }
}

// The level is no longer driven: what the arrows hold is let go once.
void ArrowKeyDriving::release() {
    if (pedalHeld_) carController::accelFwd = 0;
    pedalHeld_ = false;
    steering_ = false;
    steerHeld_ = 0;
}

void ArrowKeyDriving::reflect(TypeBuilder<ArrowKeyDriving>& type) {
    type.field("pedal", &ArrowKeyDriving::pedal)
        .field("firstSteerRate", &ArrowKeyDriving::firstSteerRate)
        .field("steerRate", &ArrowKeyDriving::steerRate)
        .field("steerRampTime", &ArrowKeyDriving::steerRampTime);
}

}  // namespace greenlight
