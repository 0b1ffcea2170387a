#pragma once

// Lanes: the paths agents move along, as points in the lane object's local space. A
// lane does not move once the scene runs: its world path is made when it is created.
// The crossing side gates it passes through are found from their volumes, so a level
// only places gates and lanes and never lists which gate governs which lane.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflection.hpp"
#include "platform/traffic/polyline.hpp"

namespace greenlight {

class CrossingGate;
class TrafficNetwork;

// Where a lane runs through a gate's volume: from `enter` to `exit` along the lane.
struct GateSpan {
    Ref<CrossingGate> gate;
    float enter = 0;
    float exit = 0;
    Vec3 centre;  // the gate's centre, world
};

class Lane : public Component {
public:
    std::vector<Vec3> points;  // local space; at least two

    const Polyline& path() const { return path_; }
    float length() const { return path_.length(); }
    // The gates this lane passes through, in order along it.
    const std::vector<GateSpan>& gates();

    void awake() override;

protected:
    virtual bool closedPath() const { return false; }

private:
    Polyline path_;
    std::vector<GateSpan> gates_;
    int gatesVersion_ = -1;  // the network's gate list these spans were found from
};

// A lane of a vehicle path: cars and bicycles drive it from its first point to its last
// and then take one of its branches.
class TrafficLane : public Lane {
public:
    float speedLimit = 10.0f;  // units/s; no agent on the lane goes faster
    // The lane turns at a crossing (it is a turning branch), rather than going straight.
    bool turning = false;
    // Where it leads: the straight and turning branches at its end; none ends the path,
    // and an agent that reaches the end leaves the road there.
    std::vector<Ref<TrafficLane>> next;

    static void reflect(TypeBuilder<TrafficLane>& t);
};

// A lane of a pedestrian path, usually a loop round a crossing over its crosswalks.
class PedestrianLane : public Lane {
public:
    bool loop = true;  // walked round and round; otherwise back and forth

    static void reflect(TypeBuilder<PedestrianLane>& t);

protected:
    bool closedPath() const override { return loop; }
};

}  // namespace greenlight
