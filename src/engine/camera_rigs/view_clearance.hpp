#pragma once

// How much of a camera's line of sight to its subject is free of scenery: the share of
// the way from `from` (on the subject) to `to` (the camera's place) that a ray covers
// before it meets a solid collider other than the subject's own (every collider under
// the subject's root). 1 when the whole way is clear or the scene has no physics.

#include "engine/core/math.hpp"

namespace greenlight {

class Scene;
class Transform;

float clearShareOfView(Scene& scene, Vec3 from, Vec3 to, const Transform& subject);

}  // namespace greenlight
