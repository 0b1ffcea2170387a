/*
 * Adds five component types to the registry passed in, each under a string equal to its class
 * name, and keeps no state of its own.
 */
#include "engine/physics/register_physics.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/rigid_body.hpp"

namespace greenlight {

void registerPhysicsTypes(ComponentRegistry& registry) {
    registry.add<RigidBody>("RigidBody");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<ConfigurableJoint>("ConfigurableJoint");
}

}  // namespace greenlight
