#pragma once

// Where a thing in the scene will be a few seconds from now, as a driver who has
// watched it would know: objects moved by the scene helpers (sine movers, rotators)
// swing on their known paths, and everything above them in the hierarchy carries
// them along; a free body keeps its velocity; everything else stays put.

#include "engine/core/math.hpp"
#include "engine/physics/physics_types.hpp"

namespace greenlight {

class SceneObject;
class Transform;

// Whether anything moves `object` or one of its ancestors.
bool moves(const SceneObject& object);

// The world position and rotation of the point `local` (in `object`'s own space, with
// its scale) and of the object's axes, `seconds` from now.
Pose forecast(const SceneObject& object, Vec3 local, float seconds);

}  // namespace greenlight
