#pragma once

// The small laws the physics step follows, computable from numbers alone.

#include "engine/core/math.hpp"
#include "engine/physics/physics_types.hpp"

namespace greenlight::physics {

// Linear and angular drag after each step: v ← v / (1 + drag·dt). drag is in 1/s;
// 0 leaves v alone; a negative drag counts as 0.
Vec3 applyDrag(Vec3 velocity, float drag, float dt);

// The speed at which a constant acceleration (units/s²) and the drag law balance.
// Infinite for zero drag.
float terminalSpeed(float acceleration, float drag);

// The value two materials' friction or bounciness give their contact.
float combineMaterial(float a, MaterialCombine modeA, float b, MaterialCombine modeB);

// Speeds of rotation above this (rad/s) are cut back after each step, so that a large
// torque cannot spin a body into numerical trouble.
inline constexpr float kDefaultMaxAngularVelocity = 7.0f;
Vec3 clampAngularVelocity(Vec3 angularVelocity, float maxRadiansPerSecond);

}  // namespace greenlight::physics
