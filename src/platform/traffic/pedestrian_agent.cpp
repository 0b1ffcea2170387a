/*
 * Moves a pedestrian along its lane by one number, the distance along the path, from which its
 * position and facing are derived. Each update first lets the gate ahead set the move state and
 * then walks at that state's speed, so a stop takes effect in the same frame. The gate's flags
 * arrive from outside through SetCrossingFlags and decide whether a closed gate may stop it. The
 * resulting speed goes to the animator last.
 */
#include "platform/traffic/pedestrian_agent.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics_world.hpp"
#include "platform/traffic/animator.hpp"
#include "platform/traffic/crossing_gate.hpp"
#include "platform/traffic/lane.hpp"
#include "platform/traffic/spawn_point.hpp"
#include "platform/traffic/traffic_network.hpp"

namespace greenlight {
namespace {

constexpr float kBodyRadius = 0.45f;  // the ray starts past the pedestrian's own limbs
constexpr float kEyeHeight = 1.0f;
constexpr float kPersonalSpace = 0.9f;  // units of clear way it wants ahead

}  // namespace

void PedestrianAgent::awake() {
    scene().service<TrafficNetwork>().addPedestrian(*this);
    animator_ = object().getComponentInChildren<Animator>(true);
}

void PedestrianAgent::start() {
    // Covers a pedestrian whose lane was set as a field. One that placeOn has already placed keeps
    // its position and its spawn point.
    if (!placed_ && lane) placeOn(*lane, distance, reverse, nullptr);
}

void PedestrianAgent::placeOn(PedestrianLane& onLane, float along, bool backwards, SpawnPoint* spawn) {
    lane = Ref<PedestrianLane>(onLane);
    distance = along;
    reverse = backwards;
    spawnPoint_ = Ref<SpawnPoint>(spawn);
    placed_ = true;
    Vec3 way = onLane.path().directionAt(distance) * (reverse ? -1.0f : 1.0f);
    transform().setPositionAndRotation(onLane.path().pointAt(distance), Quat::lookRotation(way));
}

void PedestrianAgent::setMoveState(MoveState next) {
    // Asking for the current state must change nothing: obeyGate asks for Standing on every frame
    // of a wait, and without this return lastState_ would become Standing and the gait to resume
    // would be lost.
    if (next == state_) return;
    lastState_ = state_;
    state_ = next;
}

void PedestrianAgent::SetCrossingFlags(bool inside, bool red) {
    inside_ = inside;
    red_ = red;
    // Only being caught at red changes the state here; clearing the flags leaves it as it is.
    if (inside_ && red_) setMoveState(MoveState::Running);
}

void PedestrianAgent::RequestReplacement() {
    SpawnPoint* spawn = spawnPoint_.get();
    // A pedestrian that no spawn point made falls back on the one registered for its lane. With
    // neither, the request is dropped.
    if (!spawn && lane) spawn = scene().service<TrafficNetwork>().spawnPointOf(*lane);
    if (spawn) spawn->queueReplacement();
}

void PedestrianAgent::update() {
    if (!lane) return;
    float dt = Time::deltaTime();
    // With no time passing, the state, position and animator speed all stay as they are.
    if (dt <= 0) return;
    obeyGate();
    walk(dt);
    if (Animator* a = animator_.get()) a->setSpeed(speed_);
}

void PedestrianAgent::onDisable() {
    // update() no longer runs to refresh the speed, so it is zeroed for anyone who reads
    // CurrentMoveSpeed and for the animator.
    speed_ = 0;
    if (Animator* a = animator_.get()) a->setSpeed(0);
}

void PedestrianAgent::obeyGate() {
    PedestrianLane& on = *lane;
    const Polyline& path = on.path();
    // The nearest gate it sees: the one it is in, or whose edge is within its look-ahead.
    const CrossingGate* seen = nullptr;
    float seenRange = 0;
    Vec3 here = transform().position();
    for (const GateSpan& span : on.gates()) {
        const CrossingGate* gate = span.gate.get();
        if (!gate) continue;
        bool inSpan = distance >= span.enter && distance <= span.exit;
        // Walking in reverse, the exit is the edge it meets first: at 13 with an exit at 12, the
        // gate is 1 ahead.
        float ahead = reverse ? distance - span.exit : span.enter - distance;
        // On a loop a gate already passed becomes nearly a lap away: with length 100, at 15 and an
        // entry at 10, -5 wraps to 95 and is out of sight.
        if (path.closed()) ahead = path.wrap(ahead);
        if (!inSpan && ahead > lookAhead) continue;
        float range = greenlight::distance(here, span.centre);
        // Nearest is judged by straight distance to the gate's centre, not along the lane; on a
        // tie the earlier span stays.
        if (seen && range >= seenRange) continue;
        seen = gate;
        seenRange = range;
    }
    if (!seen || seenRange > kGateRange) {
        // Nothing to obey here: a pedestrian the last gate stopped walks on.
        if (state_ == MoveState::Standing) setMoveState(MoveState::Walking);
        return;
    }
    if (seen->PeopleMoveState()) {
        if (state_ == MoveState::Standing) {
            RestoreLastMoveState();
            // The remembered state may itself be Standing, and restoring it would leave the
            // pedestrian stuck at an open gate.
            if (state_ == MoveState::Standing) state_ = MoveState::Walking;
        }
    } else if (!inside_) {
        setMoveState(MoveState::Standing);
    }
}

float PedestrianAgent::speedOf(MoveState state) const {
    switch (state) {
        case MoveState::Standing:
            return 0;
        case MoveState::Walking:
            return walkSpeed;
        case MoveState::Running:
            return runSpeed;
    }
    return 0;
}

bool PedestrianAgent::blockedAhead() const {
    Vec3 forward = transform().forward();
    // The ray covers 0.45 to 1.35 units in front of the pedestrian's origin, at a height of 1.
    Vec3 origin = transform().position() + forward * kBodyRadius + Vec3{0, kEyeHeight, 0};
    RaycastHit hit;
    return scene().service<PhysicsWorld>().raycast(origin, forward, kPersonalSpace, hit);
}

void PedestrianAgent::walk(float dt) {
    PedestrianLane& on = *lane;
    const Polyline& path = on.path();
    // A car (or anybody) right in front: wait for it to pass.
    speed_ = state_ == MoveState::Standing || blockedAhead() ? 0.0f : speedOf(state_);
    // Being blocked zeroes only the speed. The move state is kept, so it goes on at the same gait
    // once the way is free.
    distance += (reverse ? -speed_ : speed_) * dt;
    if (path.closed()) {
        distance = path.wrap(distance);
    } else if (distance >= path.length() || distance <= 0) {
        // Clamping before the turn keeps the next step starting on the lane.
        distance = std::clamp(distance, 0.0f, path.length());
        reverse = !reverse;  // a lane that is not a loop is walked back and forth
    }
    Vec3 way = path.directionAt(distance) * (reverse ? -1.0f : 1.0f);
    Quat facing = Quat::lookRotation(way);
    float angle = angleBetween(transform().rotation(), facing);
    // The share of the remaining angle covered in this frame: at 360 degrees/s and 0.016 s it
    // turns 5.76 degrees, so 90 degrees left gives 0.064. The zero check avoids a division by
    // zero.
    float t = angle > 0 ? std::min(1.0f, turnRate * dt / angle) : 1.0f;
    transform().setPositionAndRotation(path.pointAt(distance),
                                       Quat::slerp(transform().rotation(), facing, t));
}

void PedestrianAgent::reflect(TypeBuilder<PedestrianAgent>& t) {
    t.field("lane", &PedestrianAgent::lane)
        .field("distance", &PedestrianAgent::distance)
        .field("reverse", &PedestrianAgent::reverse)
        .field("walkSpeed", &PedestrianAgent::walkSpeed)
        .field("runSpeed", &PedestrianAgent::runSpeed)
        .field("turnRate", &PedestrianAgent::turnRate)
        .field("lookAhead", &PedestrianAgent::lookAhead);
}

}  // namespace greenlight
