/*
 * Replaces the engine's gravity on one body with a force applied at each physics step; start must
 * run first, since it finds the body that fixedUpdate pushes.
 */
#include "vehicle/gravity_custom.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "vehicle/variant_rules.hpp"

namespace greenlight {

void GravityCustom::awake() {
    if (!getComponent<RigidBody>()) logError("GravityCustom: the object has no RigidBody to pull", &object());
}

void GravityCustom::start() {
    rb = getComponent<RigidBody>();
    if (RigidBody* body = rb.get()) body->useGravity = false;
}

void GravityCustom::fixedUpdate() {
    // The mass goes into the force so that heavy and light bodies fall alike.
    if (RigidBody* body = rb.get()) body->addForce(variant::customGravityForce(gravity, body->mass));
}

void GravityCustom::reflect(TypeBuilder<GravityCustom>& type) {
    type.field("gravity", &GravityCustom::gravity);
}

}  // namespace greenlight
