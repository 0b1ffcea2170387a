#pragma once

// A pedestrian's reaction to being hit: when a collider tagged "Car" touches it, it
// falls as a ragdoll. Its body parts (bodies kinematic until then, following the
// animation) are handed to the physics, the colliders it moved with are removed, its
// animation and its AI stop, and, with `destroy`, it is removed `timeToDestroy` seconds
// later, a walking pedestrian asking its lane for a replacement. Until the hit, the
// limbs' colliders are in the physics only where something could meet them
// (LimbPresence).

#include <vector>

#include "engine/core/reflection.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "platform/traffic/animator.hpp"
#include "platform/traffic/pedestrian_agent.hpp"
#include "platform/traffic/standing_pedestrian_controller.hpp"

namespace greenlight {

class NPCStats : public Component {
public:
    Ref<Animator> anim;                                    // at creation
    Ref<RigidBody> rigbody;                                // at creation: the root body
    Ref<PedestrianAgent> pedestrianAgent;                  // at creation; absent on a standing one
    Ref<StandingPedestrianController> standingController;  // at creation; absent on a walking one
    bool hit = false;
    bool destroy = false;
    float timeToDestroy = 0;                      // seconds between the hit and the removal
    float boundsMass = 0;                         // kg, of the root body and of every ragdoll body
    std::vector<Ref<RigidBody>> ragdollElements;  // editor entries first, then found at creation
    std::vector<Ref<Collider>> col;               // removed on the hit

    void awake() override;
    void update() override;
    void onTriggerEnter(Component& other) override;
    void EnablePhysics();

    static void reflect(TypeBuilder<NPCStats>& t);

private:
    Routine DestroyPeople();
    void setLimbsIn(bool in);

    std::vector<Ref<Collider>> limbsOut_;  // limb colliders this took out of the physics
    bool limbsIn_ = true;
};

}  // namespace greenlight
