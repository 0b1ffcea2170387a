#include "traffic/npc_stats.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "platform/traffic/traffic_network.hpp"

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

void NPCStats::onTriggerEnter(Component& other) {
    if (!other.object().compareTag("Car") || hit) return;
    logDebug("knocked down by " + other.object().path(), &object());
    EnablePhysics();
}

void NPCStats::EnablePhysics() {
    hit = true;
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
