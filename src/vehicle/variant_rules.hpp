#pragma once

// The numbers behind the special vehicles' helpers: the righting torques of the one-
// and two-wheelers, the tank's belt scroll, the custom gravity, the wheel layout of
// the vehicle editor, the test car's steering and the test scene's vehicle cycling.
// The components read their scene objects, ask these functions and apply the answers,
// so each rule can be checked without a world.

#include <array>
#include <optional>

#include "engine/core/math.hpp"

namespace greenlight::variant {

// ---- balancing ----------------------------------------------------------------------

// The one-wheeler's righting axis: bike up × world up. Horizontal, of length sin(tilt),
// and zero when the bike stands upright; a world torque along it turns the bike's up
// axis back toward the world's.
Vec3 oneWheelerRightingAxis(Vec3 bikeUp);

// Torque about the bike's own forward axis (its local z), N·m, for `roll` = sin of the
// bike's lean (positive leaning right): positive turns its up axis to the left, so a
// leaning bike is pulled back upright.
float twoWheelerTorque(float leanTorqueAmount, float roll, float curveFactor);

// Whether the two-wheeler's torque acts this step: always, or only on the ground.
bool twoWheelerActs(bool alwaysAddTorque, bool grounded);

// ---- tracks and gravity -------------------------------------------------------------

// The belt texture's offset after one frame at forward speed `vz` (units/s): the v part
// moves by beltSpeed × vz ÷ −1000, the u part stays, and nothing wraps.
Vec2 scrolledBeltOffset(Vec2 offset, float beltSpeed, float vz);

// The world force that gives a body of `mass` kg an acceleration of `gravity` units/s²
// along the world's vertical.
Vec3 customGravityForce(float gravity, float mass);

// ---- the vehicle editor -------------------------------------------------------------

// Where the editor puts the wheels, in the order FL, FR, RL, RR, in the wheel
// container's space; the container itself sits at (0, containerY, 0) in the body.
struct WheelLayout {
    float containerY = 0;
    std::array<Vec3, 4> wheels{};
};
WheelLayout layOutWheels(float wheelYPosition, float frontZ, float rearZ, float gapBetweenWheels);

// The ground ray's length: from the ground-ray point (its local height in the body)
// down to deltaRayLength below the bottom of a wheel at rest. Without a ground-ray point
// the ray is taken to start at the body's origin.
float editorRayLength(float wheelRadius, float deltaRayLength, float wheelYPosition,
                      std::optional<float> groundRayPointY);

// ---- test components ----------------------------------------------------------------

// The steering wheel's axis brought into (−180, 180] degrees: the test car's turn in
// one physics step.
float steeringStepDegrees(float axis);

// The template after `current` in a list of `count`, back to 0 after the last.
int nextTemplate(int current, int count);

}  // namespace greenlight::variant
