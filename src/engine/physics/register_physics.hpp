#pragma once

#include "engine/core/reflection.hpp"

namespace greenlight {

// "RigidBody", "BoxCollider", "SphereCollider", "CapsuleCollider", "ConfigurableJoint".
void registerPhysicsTypes(ComponentRegistry& registry);

}  // namespace greenlight
