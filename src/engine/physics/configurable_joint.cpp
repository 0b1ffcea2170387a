/*
 * Ties the joint component to its scene's physics world and exposes its settings by name. Enabling
 * hands the joint to the world's implementation and disabling takes it out again. No constraint is
 * built or solved here, and changing a field calls nothing in this code.
 */
#include "engine/physics/configurable_joint.hpp"

#include "engine/core/scene.hpp"
#include "engine/physics/detail/world_impl.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace greenlight {

void ConfigurableJoint::onEnable() { scene().service<PhysicsWorld>().impl_->addJoint(*this); }

void ConfigurableJoint::onDisable() {
    // A lookup that finds no physics world gives null; there is then nothing to leave, so
    // disabling does nothing.
    if (auto* world = scene().findService<PhysicsWorld>()) world->impl_->removeJoint(*this);
}

// Pairs each setting's name with its public member. entry_ is not listed, since it points at a
// record the world owns and holds no setting of the joint.
void ConfigurableJoint::reflect(TypeBuilder<ConfigurableJoint>& t) {
    t.field("connectedBody", &ConfigurableJoint::connectedBody)
        .field("anchor", &ConfigurableJoint::anchor)
        .field("connectedAnchor", &ConfigurableJoint::connectedAnchor)
        .field("autoConfigureConnectedAnchor", &ConfigurableJoint::autoConfigureConnectedAnchor)
        .field("axis", &ConfigurableJoint::axis)
        .field("secondaryAxis", &ConfigurableJoint::secondaryAxis)
        .field("xMotion", &ConfigurableJoint::xMotion)
        .field("yMotion", &ConfigurableJoint::yMotion)
        .field("zMotion", &ConfigurableJoint::zMotion)
        .field("angularXMotion", &ConfigurableJoint::angularXMotion)
        .field("angularYMotion", &ConfigurableJoint::angularYMotion)
        .field("angularZMotion", &ConfigurableJoint::angularZMotion)
        .field("linearLimit", &ConfigurableJoint::linearLimit)
        .field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit)
        .field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit)
        .field("angularYLimit", &ConfigurableJoint::angularYLimit)
        .field("angularZLimit", &ConfigurableJoint::angularZLimit)
        .field("xDrive", &ConfigurableJoint::xDrive)
        .field("yDrive", &ConfigurableJoint::yDrive)
        .field("zDrive", &ConfigurableJoint::zDrive)
        .field("targetPosition", &ConfigurableJoint::targetPosition);
}

}  // namespace greenlight
