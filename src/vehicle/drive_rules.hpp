#pragma once

// The decisions behind carController's ground and air forces, as plain functions of
// numbers so that they can be checked without a physics world. carController reads
// its inputs and its body, asks these functions what to apply, and applies it.
//
// Every threshold is a 32-bit float and every comparison strict: the game's tuning was
// made against exactly these edges (a pedal at exactly 0.1 does not drive, a body at
// exactly 1 unit/s is "standing" for the brake and the drag).

#include <array>
#include <cstdint>

#include "engine/core/math.hpp"

namespace greenlight::drive {

inline constexpr float kInputThreshold = 0.1f;  // pedal, key and forward-speed tests
inline constexpr float kSpeedThreshold = 1.0f;  // units/s: grip, brake and drag tests

// Linear drag (per second) a grounded body gets from brakeLogic: held by 5 when it
// crawls, nearly free when it rolls.
inline constexpr float kStandingDrag = 5.0f;
inline constexpr float kRollingDrag = 0.1f;
// A ground vehicle in the air: linear drag, and angular drag unless airDrag keeps it.
inline constexpr float kAirborneDrag = 0.1f;
// A flying vehicle moving: it coasts less freely than a car.
inline constexpr float kFlyingDrag = 1.0f;

// How many times accelarationLogic pushes F × speedValue in one step: one for each of
// its four tests that passes (pedal forward, pedal back, key forward, key back).
int drivePushCount(float accelFwd, float moveV);

// The steering twists of turningLogic, in the order its tests give them: +1 for
// U × turnValue (the nose follows the steering), −1 for U × (−turnValue) (reversing).
struct SteeringTwists {
    std::array<std::int8_t, 3> signs{};
    int count = 0;

    int sum() const;  // net multiple of U × turnValue
};
// vz: forward speed (units/s) in the body's axes.
SteeringTwists steeringTwists(float vz, float moveV, float accelFwd);

// Angle in degrees (0..180) between the body's up axis and the world's.
float tiltDegrees(Vec3 bodyUp);
// 1 upright, 0 on its side, −1 upside down.
float frictionTiltFactor(float tiltDeg);
// vx ÷ |v|: the side share of the direction of travel, 0 for a body at rest.
float slideShare(Vec3 localVelocity);
// Whether the speed is high enough for side grip (ground and air alike).
bool gripsAt(float speed);

// Multiple of F × brakeInput that brakeLogic pushes: −1 rolling forward, +1 rolling
// backward, 0 within ±1 unit/s.
int brakeSign(float vz);

float groundLinearDrag(float speed);
float flyingLinearDrag(float speed);

// Share of F × speedValue a flying vehicle's thrust gets from the key: 1 for W, 0.5
// for S (the same direction: the sign comes from the pedal), 0 otherwise.
float flyingThrustShare(float moveV);

// The vertical force of a flying vehicle before it is scaled by the up_down value:
// (upForce − gravityY ÷ dt) × up × dt, which cancels gravity at full lift whatever dt.
Vec3 flyingLift(float upForce, float gravityY, float dt, Vec3 bodyUp, float upDown);

// X projected onto the horizontal plane, unnormalised.
Vec3 flatten(Vec3 v);

}  // namespace greenlight::drive
