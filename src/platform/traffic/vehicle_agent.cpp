/*
 * Drives vehicles along a chain of lanes. Each update starts from the cruising speed and unlimited
 * room, lets the gate, the agents ahead and a physics ray narrow these, then turns the result into
 * speed, distance and a pose. Gaps are measured from the front, which is distance plus half the
 * length. Passing a lane's end moves the agent to a next lane chosen beforehand, and the path's
 * end parks or destroys it. A heavy collision ends the driving for good.
 */
#include "platform/traffic/vehicle_agent.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "platform/traffic/animator.hpp"
#include "platform/traffic/crossing_gate.hpp"
#include "platform/traffic/lane.hpp"
#include "platform/traffic/spawn_point.hpp"
#include "platform/traffic/traffic_network.hpp"

namespace greenlight {
namespace {

constexpr float kUnlimited = std::numeric_limits<float>::max();
constexpr float kStopMargin = 1.0f;      // a held agent stops this far before the gate's line
constexpr float kLineClearance = 0.05f;  // closer than the margin, it still stops short of the line
constexpr float kSensorHeight = 0.7f;    // of the obstacle ray above the road
constexpr float kWreckingMass = 200.0f;  // kg; lighter bodies (a ragdoll's limbs) only bounce off
constexpr float kWreckingSpeed = 3.0f;   // units/s of closing speed

// The speed from which braking at `rate` stops within `room`.
float speedToStopWithin(float room, float rate) { return std::sqrt(2.0f * rate * std::max(room, 0.0f)); }

}  // namespace

void VehicleAgent::awake() {
    scene().service<TrafficNetwork>().addVehicle(*this);
    animator_ = object().getComponentInChildren<Animator>(true);
}

void VehicleAgent::start() {
    // A spawn point may have placed the agent already; placing it again would drop that spawn
    // point, and the agent would be destroyed at its path's end, not parked.
    if (!placed_ && lane) placeOn(*lane, distance, nullptr);
}

void VehicleAgent::placeOn(TrafficLane& onLane, float along, SpawnPoint* spawn) {
    lane = Ref<TrafficLane>(onLane);
    distance = along;
    spawnPoint_ = Ref<SpawnPoint>(spawn);
    parked_ = false;
    // A reused agent may still carry the mark of the last zone it drove through, and park() left
    // it disabled.
    inside_ = false;
    setEnabled(true);
    previous_.reset();
    speed_ = std::min(startSpeed, onLane.speedLimit);
    placed_ = true;
    chooseNext();
    pose();
}

bool VehicleAgent::turning() const {
    if (const TrafficLane* on = lane.get(); on && on->turning) return true;
    const TrafficLane* next = next_.get();
    return next && next->turning;
}

void VehicleAgent::chooseNext() {
    next_.reset();
    const TrafficLane* on = lane.get();
    if (!on) return;
    int live = 0;
    for (const Ref<TrafficLane>& n : on->next) live += n ? 1 : 0;
    if (live == 0) return;
    // Draws an index among the live entries, then counts it down past them. With next holding A, a
    // gone lane and C, live is 2; a pick of 1 falls to 0 at A, skips the gone lane and takes C.
    int pick = randomRange(0, live);
    for (const Ref<TrafficLane>& n : on->next) {
        if (!n) continue;
        if (pick-- == 0) {
            next_ = n;
            return;
        }
    }
}

void VehicleAgent::update() {
    TrafficLane* on = lane.get();
    float dt = Time::deltaTime();
    if (wrecked_ || !on || dt <= 0) return;
    float cruise = std::min(startSpeed, on->speedLimit);
    Limit limit{cruise, kUnlimited};
    answerGate(limit, cruise);
    keepGapToAgents(limit);
    keepGapToObstacles(limit);
    drive(limit, dt);
    if (Animator* a = animator_.get()) a->setSpeed(speed_);
}

// Only the nearest gate still ahead of the front is answered, on this lane or the next. The early
// returns rely on a lane's spans being ordered by where they begin.
void VehicleAgent::answerGate(Limit& limit, float cruise) const {
    float front = distance + length * 0.5f;
    float offset = 0;  // of the lane searched, from the start of the current lane
    for (TrafficLane* searched : {lane.get(), next_.get()}) {
        if (!searched) break;
        for (const GateSpan& span : searched->gates()) {
            const CrossingGate* gate = span.gate.get();
            // A gate whose line the front has crossed is behind it: stopping on the
            // crosswalk would only block it.
            if (!gate || offset + span.enter < front) continue;
            float d = offset + span.enter - front;
            if (d > lookAhead) return;
            GateApproach approach{d,
                                  stoppingDistance(),
                                  gate->allows(turning()),
                                  gate->PassersbiesOnCrosswalk(),
                                  gate->flicker(),
                                  inside_};
            switch (reactToGate(approach)) {
                case GateReaction::Hold:
                    // With the front at 22.2 and the line at 30, d is 7.8 and the room 6.8. Inside
                    // the margin, at a d of 0.6, the room is 0.55, still short of the line.
                    limit.room = std::min(
                        limit.room, d >= kStopMargin ? d - kStopMargin : std::max(0.0f, d - kLineClearance));
                    break;
                case GateReaction::HalfSpeed:
                    limit.speed = std::min(limit.speed, cruise * 0.5f);
                    break;
                case GateReaction::StartSpeed:
                    break;
            }
            return;
        }
        offset += searched->length();
    }
}

void VehicleAgent::keepGapToAgents(Limit& limit) const {
    const TrafficLane* on = lane.get();
    const TrafficLane* next = next_.get();
    float front = distance + length * 0.5f;
    for (const Ref<VehicleAgent>& ref : scene().service<TrafficNetwork>().vehicles()) {
        const VehicleAgent* other = ref.get();
        if (!other || other == this || !other->placed_) continue;
        const TrafficLane* otherLane = other->lane.get();
        float rear;
        if (otherLane == on && other->distance > distance)
            rear = other->distance - other->length * 0.5f;
        else if (next && otherLane == next)
            rear = on->length() + other->distance - other->length * 0.5f;
        else
            continue;
        // At 45 on a 50-unit lane, with the other agent at 3 on the next and both 4.4 long, the
        // front is at 47.2 and the rear at 50.8. The gap of 3.6 less the 2.5 kept leaves 1.1.
        limit.room = std::min(limit.room, std::max(0.0f, rear - front - safeDistance));
    }
}

void VehicleAgent::keepGapToObstacles(Limit& limit) const {
    Vec3 forward = transform().forward();
    Vec3 origin =
        transform().position() + forward * (length * 0.5f + kSensorLead) + Vec3{0, kSensorHeight, 0};
    RaycastHit hit;
    if (!scene().service<PhysicsWorld>().raycast(origin, forward, sensorReach(), hit)) return;
    SceneObject* what = hit.object.get();
    // Agents on the route are kept apart along their lanes; other agents cross it.
    if (what && what->getComponentInParent<VehicleAgent>()) return;
    // The ray starts kSensorLead past the front, so that lead is added back: a hit at 4.0 is 4.3
    // from the bumper and leaves 1.8 after a gap of 2.5.
    limit.room = std::min(limit.room, std::max(0.0f, hit.distance + kSensorLead - safeDistance));
}

void VehicleAgent::drive(const Limit& limit, float dt) {
    // The target falls with the room: braking at 4, 8 units of room allow 8 units/s and 2 units
    // allow 4. Unlimited room overflows to infinity, which leaves limit.speed in charge.
    float target = std::min(limit.speed, speedToStopWithin(limit.room, braking));
    if (target >= speed_) {
        speed_ = std::min(target, speed_ + acceleration * dt);
    } else {
        // Braking to the profile is smooth; a gate or a gap that closes suddenly gets
        // what stopping in the room left takes.
        float needed = limit.room > 0.01f ? speed_ * speed_ / (2 * limit.room) : kUnlimited;
        // At 8 units/s with 4 units left, needed is 8 units/s², twice the normal braking of 4, and
        // wins. The target is the floor, so even the unlimited rate cannot push the speed below
        // it.
        speed_ = std::max(target, speed_ - std::max(braking, std::min(needed, kUnlimited)) * dt);
    }
    float step = speed_ * dt;
    if (step >= limit.room) {
        step = limit.room;
        speed_ = 0;
    }
    distance += step;
    advanceLane();
    // advanceLane() clears the lane when the path has ended, and pose() needs one to find its
    // points.
    if (!lane) return;
    pose();
}

void VehicleAgent::advanceLane() {
    const TrafficLane* on = lane.get();
    // One step may cross several short lanes, and what is left over carries on: 51.5 on a 50-unit
    // lane becomes 1.5 on the next.
    while (on && distance > on->length()) {
        TrafficLane* next = next_.get();
        if (!next) {
            // The path ends here: the agent leaves the road.
            if (spawnPoint_)
                park();
            else
                scene().destroy(object());
            lane.reset();
            return;
        }
        distance -= on->length();
        previous_ = lane;
        lane = Ref<TrafficLane>(next);
        chooseNext();
        on = next;
    }
}

void VehicleAgent::park() {
    constexpr float kParkingDepth = -1000.0f;  // below anything a level builds
    Vec3 at = transform().position();
    transform().setPosition({at.x, kParkingDepth, at.z});
    previous_.reset();
    next_.reset();
    speed_ = 0;
    placed_ = false;
    parked_ = true;
    if (Animator* a = animator_.get()) a->setSpeed(0);
    setEnabled(false);
}

// A vehicle can hang over either end of its lane. At 49 on a 50-unit lane, one 4.4 long has its
// front at 51.2, read from the next lane at 1.2.
Vec3 VehicleAgent::routePoint(float along) const {
    const TrafficLane* on = lane.get();
    if (along < 0) {
        if (const TrafficLane* prev = previous_.get()) return prev->path().pointAt(prev->length() + along);
    } else if (along > on->length()) {
        if (const TrafficLane* next = next_.get()) return next->path().pointAt(along - on->length());
    }
    return on->path().pointAt(along);
}

void VehicleAgent::pose() {
    float half = length * 0.5f;
    Vec3 rear = routePoint(distance - half), front = routePoint(distance + half);
    Vec3 heading = front - rear;
    Vec3 middle = routePoint(distance);
    if (heading.sqrLength() > 1e-6f)
        transform().setPositionAndRotation(middle, Quat::lookRotation(heading));
    else
        transform().setPosition(middle);
}

void VehicleAgent::onCollisionEnter(const Collision& collision) {
    if (wrecked_) return;
    auto* body = dynamic_cast<RigidBody*>(collision.otherBody);
    // Kinematic agents do not wreck each other as they drive, but a wreck that has come loose can,
    // if it is heavy and fast enough.
    if (!body || body->isKinematic || body->mass < kWreckingMass) return;
    if (collision.relativeVelocity.length() < kWreckingSpeed) return;
    wreck();
}

void VehicleAgent::wreck() {
    // From here update() returns at once and no longer sets the transform, which leaves the
    // loosened body to physics.
    wrecked_ = true;
    speed_ = 0;
    if (auto* body = getComponent<RigidBody>()) body->isKinematic = false;
    if (Animator* a = animator_.get()) a->setSpeed(0);
    startRoutine(removeWreck());
}

Routine VehicleAgent::removeWreck() {
    // A wreck is destroyed even when a spawn point made it; it is not parked for reuse.
    co_await seconds(wreckTime);
    scene().destroy(object());
}

void markInSignalZone(Component& collider, bool inside) {
    SceneObject& o = collider.object();
    if (o.compareTag("Car"))
        if (auto* car = o.getComponentInParent<TrafficCarAgent>()) car->SetInsideSignalZone(inside);
    if (o.compareTag("Bcycle"))
        if (auto* bicycle = o.getComponentInParent<BicycleAgent>()) bicycle->SetInsideSignalZone(inside);
}

void TrafficCarAgent::reflect(TypeBuilder<TrafficCarAgent>& t) {
    reflectCommon(t);
    t.field("stopDistance", &TrafficCarAgent::stopDistance);
}

void BicycleAgent::reflect(TypeBuilder<BicycleAgent>& t) { reflectCommon(t); }

}  // namespace greenlight
