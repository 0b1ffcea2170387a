#pragma once

// Where things are drawn between physics steps. Rigid bodies that interpolate are
// drawn part of the way from their pose of the step before last to that of the last
// step, by the share of a step the clock has run past it; whatever hangs below such a
// body (its meshes, the wheels' meshes) moves with it. Without an engine, or without
// an interpolating body, things are drawn where their transforms are.

#include "engine/core/math.hpp"

namespace greenlight {

class SceneObject;

// A rigid motion taking a world place to its drawn place: p ↦ to + turn · (p − from).
struct DrawOffset {
    Vec3 from{};
    Vec3 to{};
    Quat turn{};

    Vec3 apply(Vec3 p) const { return to + turn * (p - from); }
    Quat apply(Quat rotation) const { return turn * rotation; }
};

// The running engine's share of a physics step past the last one, 0..1; 1 (draw the
// last step's poses) without an engine.
float currentStepFraction();

// The offset for `object` from the nearest interpolating rigid body at or above it,
// or the identity when there is none.
DrawOffset drawOffset(const SceneObject& object, float stepFraction);

}  // namespace greenlight
