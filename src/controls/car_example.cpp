/*
 * Rolls a car by writing its transform in each physics step, moving it along the old heading
 * before turning it.
 */
#include "controls/car_example.hpp"

#include "controls/steering_wheel.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "vehicle/variant_rules.hpp"

namespace greenlight {

namespace {
constexpr float kTestCarSpeed = 10.0f;  // units/s
constexpr int kTestFrameRate = 300;
}  // namespace

void CarExample::start() { Time::setTargetFrameRate(kTestFrameRate); }

void CarExample::fixedUpdate() {
    Transform& self = transform();
    self.setPosition(self.position() + self.forward() * (Time::deltaTime() * kTestCarSpeed));
    rotate += variant::steeringStepDegrees(SteeringWheel::axis);
    // Replaces the whole rotation with the summed angle, so any tilt or starting heading is lost.
    self.setRotation(Quat::angleAxis(rotate, Vec3::up()));
}

void CarExample::reflect(TypeBuilder<CarExample>&) {}

}  // namespace greenlight
