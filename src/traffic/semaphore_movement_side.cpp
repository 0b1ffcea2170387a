/*
 * Turns signal events and trigger reports into state that agents can read. Head events arrive
 * through the subscriptions made in `awake` and set the three move flags. Trigger reports keep the
 * pedestrian list: entering adds an entry and may count a red run, staying renews the marks,
 * leaving removes one entry and clears the pedestrian's flags a second later. The list holds weak
 * handles, so an entry is tested before it is used.
 */
#include "traffic/semaphore_movement_side.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "platform/traffic/traffic_network.hpp"
#include "platform/traffic/vehicle_agent.hpp"

namespace greenlight {
namespace {

// The tag is read from the collider's own object, while the agent may sit on a parent. Null for
// another tag, or when no agent is found.
PedestrianAgent* pedestrianOn(Component& collider) {
    SceneObject& o = collider.object();
    return o.compareTag("People") ? o.getComponentInParent<PedestrianAgent>() : nullptr;
}

}  // namespace

void SemaphoreMovementSide::awake() {
    scene().service<TrafficNetwork>().addGate(*this);
    // The gate lives no longer than the crossing's heads, so it never unsubscribes.
    for (const Ref<ViewCarSemaphore>& ref : carSemaphores) {
        ViewCarSemaphore* head = ref.get();
        if (!head) continue;
        // All car heads of the gate write the same flag, so the last event decides it.
        head->OnCarGreenChanged.subscribe([this](bool s) { ChangeForwardMoveState(s); });
        head->OnArrowChanged.subscribe([this](bool s) { ChangeArrowMoveState(s); });
    }
    for (const Ref<ViewPeopleSemaphore>& ref : peopleSemaphores)
        if (ViewPeopleSemaphore* head = ref.get())
            head->OnPeopleGreenChanged.subscribe([this](bool s) { ChangePeopleMoveState(s); });
}

// A listed pedestrian that was destroyed, or knocked down (its agent disabled, its
// colliders gone without a leave report), no longer counts.
int SemaphoreMovementSide::PassersbiesOnCrosswalk() const {
    // Counts entries, not people: one pedestrian listed through two colliders counts as 2.
    return static_cast<int>(
        std::count_if(passersbies.begin(), passersbies.end(), [](const Ref<PedestrianAgent>& r) {
            const PedestrianAgent* p = r.get();
            return p && p->enabled();
        }));
}

bool SemaphoreMovementSide::IsPassersbiesMoving() const {
    for (const Ref<PedestrianAgent>& ref : passersbies)
        if (const PedestrianAgent* p = ref.get();
            p && p->enabled() && p->CurrentMoveSpeed() >= PedestrianAgent::kStandingSpeed)
            return true;
    return false;
}

void SemaphoreMovementSide::onTriggerEnter(Component& other) {
    if (PedestrianAgent* p = pedestrianOn(other)) passersbies.emplace_back(*p);
    countRedRun(other);
}

void SemaphoreMovementSide::countRedRun(Component& other) {
    SceneObject& o = other.object();
    VehicleAgent* agent = nullptr;
    if (o.compareTag("Car"))
        agent = o.getComponentInParent<TrafficCarAgent>();
    else if (o.compareTag("Bcycle"))
        agent = o.getComponentInParent<BicycleAgent>();
    // One coming out of the crossing is inside its signal zone; only the way in counts.
    if (!agent || agent->wrecked() || agent->insideSignalZone() || allows(agent->turning())) return;
    scene().service<TrafficNetwork>().countRedRun();
}

void SemaphoreMovementSide::onTriggerStay(Component& other) {
    // The second flag is true while the pedestrians have no green; setting it on every stay report
    // lets it follow a change of light under someone already crossing.
    if (PedestrianAgent* p = pedestrianOn(other)) p->SetCrossingFlags(true, !peopleMoveState);
    markInSignalZone(other, true);
}

void SemaphoreMovementSide::onTriggerExit(Component& other) {
    // Ahead of the pedestrian test, since cars and bicycles leave here too and would otherwise
    // keep their mark.
    markInSignalZone(other, false);
    PedestrianAgent* p = pedestrianOn(other);
    if (!p) return;
    startRoutine(StopInside(Ref<PedestrianAgent>(*p)));
    auto first = std::find_if(passersbies.begin(), passersbies.end(),
                              [p](const Ref<PedestrianAgent>& r) { return r.get() == p; });
    // One entry goes per exit report: a pedestrian with two colliders stays listed until the
    // second has left as well.
    if (first != passersbies.end()) passersbies.erase(first);
    // Entries of agents destroyed meanwhile go too.
    std::erase_if(passersbies, [](const Ref<PedestrianAgent>& r) { return !r; });
}

Routine SemaphoreMovementSide::StopInside(Ref<PedestrianAgent> agent) {
    // The agent may be destroyed during the wait, so the handle is read only afterwards.
    co_await seconds(1.0f);
    if (PedestrianAgent* p = agent.get()) {
        p->SetCrossingFlags(false, false);
        p->RestoreLastMoveState();
    }
}

void SemaphoreMovementSide::reflect(TypeBuilder<SemaphoreMovementSide>& t) {
    t.field("carSemaphores", &SemaphoreMovementSide::carSemaphores)
        .noEmptyEntries()
        .field("peopleSemaphores", &SemaphoreMovementSide::peopleSemaphores)
        .noEmptyEntries()
        .rule("carSemaphores", [](const FieldValueLookup& values) -> std::optional<std::string> {
            // An absent field, or one that is not an array, counts as 0; a single head in either
            // list satisfies the rule.
            auto count = [&](const char* field) {
                const Json* v = values(field);
                return v && v->is_array() ? v->size() : 0;
            };
            if (count("carSemaphores") + count("peopleSemaphores") > 0) return std::nullopt;
            return "a crossing side gate needs at least one signal head (carSemaphores or peopleSemaphores)";
        });
}

}  // namespace greenlight
