#pragma once

// The traffic of one scene: its crossing side gates, spawn points and agents, and the
// counts the host reports. Created by the first lane, gate, spawn point or agent that
// asks for it (scene.service<TrafficNetwork>()); a scene without traffic has none.
// Entries are weak handles, so an agent destroyed anywhere simply drops out.

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/scene.hpp"

namespace greenlight {

class CrossingGate;
class PedestrianAgent;
class SpawnPoint;
class StandingPedestrianController;
class VehicleAgent;
class Lane;

struct TrafficCounts {
    int cars = 0;  // alive now (enabled and active)
    int bicycles = 0;
    int pedestrians = 0;  // walking agents and standing pedestrians
    int spawned = 0;      // agents spawn points created so far
    int ragdolls = 0;     // pedestrians hit so far
    int removed = 0;      // ragdolls taken away
    int redRuns = 0;      // gate lines crossed by vehicles the gate did not let go
};

class TrafficNetwork : public SceneService {
public:
    explicit TrafficNetwork(Scene& scene);

    void addGate(CrossingGate& gate);
    const std::vector<Ref<CrossingGate>>& gates() const { return gates_; }
    // Changes whenever a gate joins, so that lanes know to look for gates again.
    int gatesVersion() const { return gatesVersion_; }

    void addSpawnPoint(SpawnPoint& spawn);
    // The spawn point that keeps `lane` populated, or null.
    SpawnPoint* spawnPointOf(const Lane& lane) const;

    void addVehicle(VehicleAgent& agent);
    void addPedestrian(PedestrianAgent& agent);
    void addStandingPedestrian(StandingPedestrianController& pedestrian);
    const std::vector<Ref<VehicleAgent>>& vehicles() const { return vehicles_; }
    const std::vector<Ref<PedestrianAgent>>& pedestrians() const { return pedestrians_; }

    void countSpawn() { ++spawned_; }
    void countRagdoll() { ++ragdolls_; }
    void countRemoval() { ++removed_; }
    void countRedRun() { ++redRuns_; }

    TrafficCounts counts() const;

    // Drops the handles of agents that are gone, once a step, without allocating.
    void fixedStep(float dt) override;

private:
    std::vector<Ref<CrossingGate>> gates_;
    std::vector<Ref<SpawnPoint>> spawnPoints_;
    std::vector<Ref<VehicleAgent>> vehicles_;
    std::vector<Ref<PedestrianAgent>> pedestrians_;
    std::vector<Ref<StandingPedestrianController>> standing_;
    int gatesVersion_ = 0;
    int spawned_ = 0;
    int ragdolls_ = 0;
    int removed_ = 0;
    int redRuns_ = 0;
};

}  // namespace greenlight
