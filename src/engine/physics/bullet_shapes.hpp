#pragma once

// Inside the physics folder only: Bullet shapes for our shape descriptions.

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/shape_geometry.hpp"

namespace greenlight::physics::detail {

// Bullet rounds convex shapes by a collision margin kept inside the given size; thin
// boxes get a margin small enough to keep their faces where the size puts them.
std::unique_ptr<btCollisionShape> makeShape(const ShapeSpec& definition);

}  // namespace greenlight::physics::detail
