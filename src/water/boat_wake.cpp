/*
 * Switches a boat's spray on or off every frame from the wet-point count of the last physics step
 * and the body's speed.
 */
#include "water/boat_wake.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/scene/particle_system.hpp"
#include "water/floating_physic_system.hpp"

namespace greenlight {

void BoatWake::update() {
    ParticleSystem* p = spray.get();
    const FloatingPhysicSystem* floating = boat.get();
    if (!p || !floating) return;
    const RigidBody* body = floating->getComponent<RigidBody>();
    const bool onWater = floating->wetPoints() > 0;
    // Speed is the full velocity's length, so vertical motion counts too; without a rigid body the
    // spray stops.
    const bool moving = body && body->velocity().length() > minimumSpeed;
    if (onWater && moving)
        p->play();
    else
        p->stop();
}

void BoatWake::reflect(TypeBuilder<BoatWake>& t) {
    t.field("boat", &BoatWake::boat)
        .field("spray", &BoatWake::spray)
        .field("minimumSpeed", &BoatWake::minimumSpeed);
}

}  // namespace greenlight
