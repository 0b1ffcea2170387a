/*
 * Keeps a scene's gates, spawn points and agents as weak handles, next to running totals of
 * spawns, hits, removals and red runs. Objects join through the add methods, and readers check
 * each handle as they walk a list, because an object may be gone before its entry is. The fixed
 * step sweeps out dead agent handles, while counts() works out the living from the lists and
 * copies the totals.
 */
#include "platform/traffic/traffic_network.hpp"

#include <algorithm>

#include "platform/traffic/crossing_gate.hpp"
#include "platform/traffic/pedestrian_agent.hpp"
#include "platform/traffic/spawn_point.hpp"
#include "platform/traffic/standing_pedestrian_controller.hpp"
#include "platform/traffic/vehicle_agent.hpp"

namespace greenlight {
namespace {

constexpr std::size_t kExpectedAgents = 64;  // room for a busy level before any growth

template <class T>
void dropGone(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

template <class T>
int countLive(const std::vector<Ref<T>>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [](const Ref<T>& r) { return r && r->isActiveAndEnabled(); }));
}

}  // namespace

TrafficNetwork::TrafficNetwork(Scene&) {
    vehicles_.reserve(kExpectedAgents);
    pedestrians_.reserve(kExpectedAgents);
}

void TrafficNetwork::addGate(CrossingGate& gate) {
    gates_.emplace_back(gate);
    // Gates are only appended, so a lane that remembers this number can tell by comparing it that
    // its gate search is out of date.
    ++gatesVersion_;
}

void TrafficNetwork::addSpawnPoint(SpawnPoint& spawn) { spawnPoints_.emplace_back(spawn); }

SpawnPoint* TrafficNetwork::spawnPointOf(const Lane& lane) const {
    // Entries of destroyed spawn points are passed over; with two for one lane, the first added
    // wins.
    for (const Ref<SpawnPoint>& ref : spawnPoints_)
        if (SpawnPoint* spawn = ref.get(); spawn && spawn->lane.get() == &lane) return spawn;
    return nullptr;
}

void TrafficNetwork::addVehicle(VehicleAgent& agent) { vehicles_.emplace_back(agent); }
void TrafficNetwork::addPedestrian(PedestrianAgent& agent) { pedestrians_.emplace_back(agent); }
void TrafficNetwork::addStandingPedestrian(StandingPedestrianController& p) { standing_.emplace_back(p); }

TrafficCounts TrafficNetwork::counts() const {
    TrafficCounts c;
    for (const Ref<VehicleAgent>& ref : vehicles_) {
        const VehicleAgent* agent = ref.get();
        // A parked agent is disabled but alive, so its handle stays listed and this test keeps it
        // out of the count.
        if (!agent || !agent->isActiveAndEnabled()) continue;
        (agent->isBicycle() ? c.bicycles : c.cars) += 1;
    }
    c.pedestrians = countLive(pedestrians_) + countLive(standing_);
    c.spawned = spawned_;
    c.ragdolls = ragdolls_;
    c.removed = removed_;
    c.redRuns = redRuns_;
    return c;
}

void TrafficNetwork::fixedStep(float) {
    dropGone(vehicles_);
    dropGone(pedestrians_);
    dropGone(standing_);
}

}  // namespace greenlight
