#pragma once

// A pedestrian that walks a pedestrian lane (round a loop, or back and forth) and obeys
// the crossing side gates it comes to: within 25 units of the nearest gate it sees, it
// resumes its last movement state while the gate lets pedestrians cross and otherwise
// stands, unless it is already inside the gate's volume. The gate marks it while it is
// on the crosswalk; caught there at red, it runs.
//
// The agent's object carries its kinematic rigid body and its collider tagged "People";
// its origin is between the feet.

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class Animator;
class PedestrianLane;
class SpawnPoint;

enum class MoveState { Standing, Walking, Running };

class PedestrianAgent : public Component {
public:
    static constexpr float kGateRange = 25.0f;  // units to the nearest gate's centre
    static constexpr float kStandingSpeed = 0.1f;

    Ref<PedestrianLane> lane;  // its spawn point sets it
    float distance = 0;        // along the lane, units
    bool reverse = false;      // walks the lane from its end toward its start
    float walkSpeed = 1.4f;    // units/s
    float runSpeed = 3.6f;     // units/s
    float turnRate = 360.0f;   // degrees/s it turns to face its way
    // How far ahead it sees a gate's edge, units: it stands this far before it.
    float lookAhead = 1.2f;

    // inside: on the crosswalk; red: pedestrians may not cross there now.
    void SetCrossingFlags(bool inside, bool red);
    void RestoreLastMoveState() { state_ = lastState_; }
    // Units/s it moves at now; below kStandingSpeed it counts as standing.
    float CurrentMoveSpeed() const { return speed_; }
    // Asks the spawn point of its lane for one new pedestrian, made later on that lane.
    void RequestReplacement();

    MoveState moveState() const { return state_; }
    SpawnPoint* spawnPoint() const { return spawnPoint_.get(); }
    bool inside() const { return inside_; }
    void placeOn(PedestrianLane& lane, float distance, bool reverse, SpawnPoint* spawnPoint);

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;

    static void reflect(TypeBuilder<PedestrianAgent>& t);

private:
    void setMoveState(MoveState next);
    void obeyGate();
    void walk(float dt);
    bool blockedAhead() const;
    float speedOf(MoveState state) const;

    Ref<SpawnPoint> spawnPoint_;
    Ref<Animator> animator_;
    MoveState state_ = MoveState::Walking;
    MoveState lastState_ = MoveState::Walking;
    float speed_ = 0;
    bool inside_ = false;
    bool red_ = false;
    bool placed_ = false;
};

}  // namespace greenlight
