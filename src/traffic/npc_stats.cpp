/*
 * Carries a pedestrian from animated figure to ragdoll. Creation collects its bodies and gives
 * them one mass; from then on each frame asks LimbPresence whether the limb colliders are needed
 * and switches them when the answer changes. The first touch by a car sets `hit`, which ends that
 * polling, puts the limbs back and hands the bodies to the physics. With `destroy` set, a delayed
 * routine then removes the whole object.
 */
#include "traffic/npc_stats.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "platform/traffic/traffic_network.hpp"
#include "traffic/limb_presence.hpp"

namespace greenlight {

void NPCStats::awake() {
    SceneObject& self = object();
    rigbody = Ref<RigidBody>(self.getComponent<RigidBody>());
    anim = Ref<Animator>(self.getComponent<Animator>());
    pedestrianAgent = Ref<PedestrianAgent>(self.getComponent<PedestrianAgent>());
    standingController = Ref<StandingPedestrianController>(self.getComponent<StandingPedestrianController>());
    for (RigidBody* body : self.getComponentsInChildren<RigidBody>()) ragdollElements.emplace_back(*body);
    if (RigidBody* root = rigbody.get()) root->mass = boundsMass;
    for (const Ref<RigidBody>& ref : ragdollElements)
        if (RigidBody* body = ref.get()) body->mass = boundsMass;
}

void NPCStats::update() {
    // After the hit the limbs must stay solid, so distance no longer takes them out.
    if (hit) return;
    const bool wanted = scene().service<LimbPresence>().wanted(transform().position(), limbsIn_);
    if (wanted != limbsIn_) setLimbsIn(wanted);
}

void NPCStats::setLimbsIn(bool in) {
    limbsIn_ = in;
    if (in) {
        for (const Ref<Collider>& ref : limbsOut_)
            if (Collider* c = ref.get()) c->setEnabled(true);
        limbsOut_.clear();
        return;
    }
    const RigidBody* root = rigbody.get();
    for (const Ref<RigidBody>& ref : ragdollElements) {
        const RigidBody* body = ref.get();
        // The root body may be in the list too; its own colliders stay on, whatever the limbs do.
        if (!body || body == root) continue;
        // A body listed twice, by the editor and by `awake`, finds its colliders already off the
        // second time, so none is recorded twice.
        for (Collider* c : body->object().getComponents<Collider>()) {
            if (!c->enabled()) continue;  // off as it was made: stays off
            c->setEnabled(false);
            limbsOut_.emplace_back(*c);
        }
    }
}

void NPCStats::onTriggerEnter(Component& other) {
    if (!other.object().compareTag("Car") || hit) return;
    logDebug("knocked down by " + other.object().path(), &object());
    EnablePhysics();
}

void NPCStats::EnablePhysics() {
    hit = true;
    // Before the bodies are released: a limb whose collider is still off would fall without
    // meeting anything.
    setLimbsIn(true);
    for (const Ref<RigidBody>& ref : ragdollElements)
        if (RigidBody* body = ref.get()) body->isKinematic = false;
    for (const Ref<Collider>& ref : col)
        if (Collider* c = ref.get()) scene().destroy(*c);
    if (RigidBody* root = rigbody.get()) scene().destroy(*root);
    if (Animator* a = anim.get()) a->setEnabled(false);
    if (PedestrianAgent* agent = pedestrianAgent.get()) agent->setEnabled(false);
    if (StandingPedestrianController* standing = standingController.get()) standing->setEnabled(false);
    scene().service<TrafficNetwork>().countRagdoll();
    if (destroy) startRoutine(DestroyPeople());
}

Routine NPCStats::DestroyPeople() {
    co_await seconds(timeToDestroy);
    // The agent is disabled by now but can still be asked, as long as the object exists; a
    // standing pedestrian has none.
    if (PedestrianAgent* agent = pedestrianAgent.get()) agent->RequestReplacement();
    scene().service<TrafficNetwork>().countRemoval();
    scene().destroy(object());
}

void NPCStats::reflect(TypeBuilder<NPCStats>& t) {
    t.field("destroy", &NPCStats::destroy)
        .field("timeToDestroy", &NPCStats::timeToDestroy)
        .field("boundsMass", &NPCStats::boundsMass)
        .field("ragdollElements", &NPCStats::ragdollElements)
        .noEmptyEntries()
        .field("col", &NPCStats::col)
        .noEmptyEntries();
}

}  // namespace greenlight
