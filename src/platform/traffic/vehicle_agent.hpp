#pragma once

// Traffic cars and bicycles: agents that drive a vehicle path lane by lane at their
// start speed (never above a lane's limit), speed up and brake smoothly, keep a safe
// gap to whatever is ahead (another agent on the route, or any solid a short ray
// finds, such as the player's car) and answer the crossing side gate ahead as
// reactToGate says. They are kinematic bodies while they drive: the player's vehicle
// bumps into them. A solid hit by a heavy body wrecks one: it turns into a loose
// physics body, stops driving and is taken away after `wreckTime`.
//
// The agent's object carries its kinematic rigid body and its colliders, tagged "Car"
// or "Bcycle"; the object's origin is the middle of the vehicle on the road.

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "platform/traffic/gate_reaction.hpp"

namespace greenlight {

class Animator;
class SpawnPoint;
class TrafficLane;
struct GateSpan;

class VehicleAgent : public Component {
public:
    Ref<TrafficLane> lane;      // the lane it drives; its spawn point sets it
    float distance = 0;         // of its middle along `lane`, units
    float startSpeed = 8.0f;    // units/s
    float acceleration = 2.5f;  // units/s²
    float braking = 4.0f;       // units/s², a normal stop
    float safeDistance = 2.5f;  // gap kept to what is ahead, units
    float length = 4.4f;        // bumper to bumper, units
    float lookAhead = 45.0f;    // how far ahead gates are sensed, units
    float wreckTime = 8.0f;     // seconds a wreck stays before it is taken away

    // Set while the agent is in a signal zone or a gate volume; see reactToGate.
    void SetInsideSignalZone(bool inside) { inside_ = inside; }
    bool insideSignalZone() const { return inside_; }
    // Whether its way through the crossing ahead (or the one it is on) turns.
    bool turning() const;
    float speed() const { return speed_; }
    // How far its sensor ray looks for obstacles now, from just ahead of its front: the
    // gap it keeps and the distance it needs to stop from its speed, with some to spare.
    float sensorReach() const { return safeDistance + speed_ * speed_ / (2 * braking) + 2.0f; }
    // Where that ray starts, past its own front.
    static constexpr float kSensorLead = 0.3f;
    bool wrecked() const { return wrecked_; }
    virtual float stoppingDistance() const = 0;
    virtual bool isBicycle() const = 0;

    // Puts the agent on a lane (spawn points); it drives from there.
    void placeOn(TrafficLane& lane, float distance, SpawnPoint* spawnPoint);
    SpawnPoint* spawnPoint() const { return spawnPoint_.get(); }
    // At the end of its path an agent its spawn point made waits, disabled and out of
    // the way, for the spawn point to put it on the lane again: traffic in full flow
    // then makes no new objects.
    bool parked() const { return parked_; }

    void awake() override;
    void start() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

protected:
    template <class T>
    static void reflectCommon(TypeBuilder<T>& t) {
        t.field("lane", static_cast<Ref<TrafficLane> T::*>(&VehicleAgent::lane))
            .field("distance", static_cast<float T::*>(&VehicleAgent::distance))
            .field("startSpeed", static_cast<float T::*>(&VehicleAgent::startSpeed))
            .field("acceleration", static_cast<float T::*>(&VehicleAgent::acceleration))
            .field("braking", static_cast<float T::*>(&VehicleAgent::braking))
            .field("safeDistance", static_cast<float T::*>(&VehicleAgent::safeDistance))
            .field("length", static_cast<float T::*>(&VehicleAgent::length))
            .field("lookAhead", static_cast<float T::*>(&VehicleAgent::lookAhead))
            .field("wreckTime", static_cast<float T::*>(&VehicleAgent::wreckTime));
    }

private:
    // How far the front may still go and how fast it may go, as the checks narrow it.
    struct Limit {
        float speed;
        float room;  // units before the front must have stopped
    };
    void answerGate(Limit& limit, float cruise) const;
    void keepGapToAgents(Limit& limit) const;
    void keepGapToObstacles(Limit& limit) const;
    void drive(const Limit& limit, float dt);
    void advanceLane();
    void park();
    void chooseNext();
    void pose();
    Vec3 routePoint(float along) const;  // on the previous, current or next lane
    void wreck();
    Routine removeWreck();

    Ref<TrafficLane> previous_;
    Ref<TrafficLane> next_;
    Ref<SpawnPoint> spawnPoint_;
    Ref<Animator> animator_;
    float speed_ = 0;
    bool inside_ = false;
    bool wrecked_ = false;
    bool placed_ = false;
    bool parked_ = false;
};

// A signal zone's report of a collider staying in it (inside true) or leaving it
// (false): a collider tagged "Car" with a traffic car agent on it or an ancestor is
// marked, then one tagged "Bcycle" with a bicycle agent.
void markInSignalZone(Component& collider, bool inside);

class TrafficCarAgent : public VehicleAgent {
public:
    float stopDistance = 12.0f;  // units from the gate's line within which it holds

    float stoppingDistance() const override { return stopDistance; }
    bool isBicycle() const override { return false; }
    static void reflect(TypeBuilder<TrafficCarAgent>& t);
};

class BicycleAgent : public VehicleAgent {
public:
    static constexpr float kStoppingDistance = 10.0f;

    float stoppingDistance() const override { return kStoppingDistance; }
    bool isBicycle() const override { return true; }
    static void reflect(TypeBuilder<BicycleAgent>& t);
};

}  // namespace greenlight
