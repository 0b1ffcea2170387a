#pragma once

// Inside the physics folder only: Bullet shapes for our shape descriptions.

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/shape_geometry.hpp"

namespace greenlight::physics::detail {

// Bullet rounds convex shapes by a collision margin kept inside the given size; thin
// boxes get a margin small enough to keep their faces where the size puts them.
std::unique_ptr<btCollisionShape> makeShape(const ShapeSpec& definition);

}  // namespace greenlight::physics::detail
