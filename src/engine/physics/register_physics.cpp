/*
 * Enters the 3D physics components and the 2D trigger area in the caller's registry, each under a
 * string equal to its class name; renaming a class here does not change its string.
 */
#include "engine/physics/register_physics.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/trigger_area_2d.hpp"

namespace greenlight {

void registerPhysicsTypes(ComponentRegistry& registry) {
    registry.add<RigidBody>("RigidBody");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<ConfigurableJoint>("ConfigurableJoint");
    registry.add<TriggerArea2D>("TriggerArea2D");
}

}  // namespace greenlight
