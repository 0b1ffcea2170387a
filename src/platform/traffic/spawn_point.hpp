#pragma once

// Keeps one lane populated: up to `count` agents made from `agents` (picked at random)
// live on it at a time, and every replacement asked for (RequestReplacement) is made on
// top of that. New agents go where the lane is clear, out of the camera's sight where
// the lane allows it (vehicles usually at the lane's start, far out). At the start the
// lane is filled at once, spread along it. A lane that stays blocked is retried every
// `interval`; after a minute of that the spawn point warns once.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/content.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class Lane;
class TrafficLane;

class SpawnPoint : public Component {
public:
    static constexpr float kBlockedWarning = 60.0f;  // seconds

    Ref<Lane> lane;                 // a traffic lane or a pedestrian lane
    std::vector<PrefabRef> agents;  // each holds a car, bicycle or pedestrian agent
    int count = 3;                  // agents kept on the lane
    float interval = 2.0f;          // seconds between two spawns
    float clearance = 8.0f;         // units of lane kept free round a new agent
    bool fillAtStart = true;

    void queueReplacement() { ++queued_; }
    int queued() const { return queued_; }
    // Agents it made that are still alive and moving.
    int population() const;

    void awake() override;
    void start() override;
    void update() override;

    static void reflect(TypeBuilder<SpawnPoint>& t);

private:
    bool spawnOne(bool spread);
    bool clearAt(float distance) const;
    bool seenByCamera(Vec3 world) const;
    bool place(float distance);
    bool reuseParked(TrafficLane& road, float distance);

    float sinceSpawn_ = 0;
    float blockedFor_ = 0;
    bool warned_ = false;
    int queued_ = 0;
};

}  // namespace greenlight
