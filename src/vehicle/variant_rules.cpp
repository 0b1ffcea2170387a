/*
 * Stateless arithmetic for the special vehicles and the vehicle editor: each result depends on the
 * arguments alone, so callers keep any running value, such as the belt offset, themselves.
 */
#include "vehicle/variant_rules.hpp"

#include <algorithm>
#include <cmath>

namespace greenlight::variant {

namespace {
constexpr float kTwoWheelerTorqueScale = 100.0f;
constexpr float kBeltScrollDivisor = -1000.0f;
}  // namespace

// The operand order matters: swapping the two vectors reverses the axis, and the torque would tip
// the bike further over.
Vec3 oneWheelerRightingAxis(Vec3 bikeUp) { return cross(bikeUp, Vec3::up()); }

float twoWheelerTorque(float leanTorqueAmount, float roll, float curveFactor) {
    return leanTorqueAmount * kTwoWheelerTorqueScale * roll * curveFactor;
}

bool twoWheelerActs(bool alwaysAddTorque, bool grounded) { return alwaysAddTorque || grounded; }

Vec2 scrolledBeltOffset(Vec2 offset, float beltSpeed, float vz) {
    // For example, beltSpeed 2 at vz 500 moves v by 2 × 500 ÷ -1000 = -1.
    return {offset.x + 0.0f, offset.y + beltSpeed * vz / kBeltScrollDivisor};
}

Vec3 customGravityForce(float gravity, float mass) { return Vec3::up() * gravity * mass; }

WheelLayout layOutWheels(float wheelYPosition, float frontZ, float rearZ, float gapBetweenWheels) {
    WheelLayout layout;
    layout.containerY = wheelYPosition;
    // The gap is measured from the centre line, so a gap of 1 puts left and right wheels 2 units
    // apart.
    layout.wheels = {Vec3{-gapBetweenWheels, 0, frontZ}, Vec3{gapBetweenWheels, 0, frontZ},
                     Vec3{-gapBetweenWheels, 0, rearZ}, Vec3{gapBetweenWheels, 0, rearZ}};
    return layout;
}

float editorRayLength(float wheelRadius, float deltaRayLength, float wheelYPosition,
                      std::optional<float> groundRayPointY) {
    return wheelRadius + deltaRayLength + (groundRayPointY.value_or(0.0f) - wheelYPosition);
}

float steeringStepDegrees(float axis) {
    // Floor also wraps negative angles: -90 becomes 270 and then -90 again, while 350 becomes -10
    // and 180 stays 180.
    float d = axis - std::floor(axis / 360.0f) * 360.0f;
    d = std::clamp(d, 0.0f, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

int nextTemplate(int current, int count) { return current == count - 1 ? 0 : current + 1; }

}  // namespace greenlight::variant
