/*
 * Lists the hazards in a scene and tells where each one's box will be some seconds on. look
 * rebuilds the list from the traffic agents and from the solid colliders of other objects with a
 * gameover_script, and touching and nearestName then search that list. For a position ahead,
 * HazardMotion carries an agent straight on at its present speed and leaves the rest to a
 * ForecastChain. BoxDistance measures how far points lie from such a box, and look must run again
 * before the queries can see a changed set of hazards.
 */
#include "autopilot/hazard_view.hpp"

#include <cmath>

#include "autopilot/motion_forecast.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "game/gameover_script.hpp"
#include "platform/traffic/pedestrian_agent.hpp"
#include "platform/traffic/vehicle_agent.hpp"

namespace greenlight {

float distanceToBox(const WorldBox& box, Vec3 point) { return BoxDistance(box).to(point); }

// The edges run from the box's middle to its faces. Their lengths are worked out once here because
// one box is often measured against many points.
BoxDistance::BoxDistance(const WorldBox& box) : center_(box.center), half_{box.halfX, box.halfY, box.halfZ} {
    for (int i = 0; i < 3; ++i) length_[i] = half_[i].length();
}

float BoxDistance::to(Vec3 point) const {
    const Vec3 d = point - center_;
    float outside = 0;
    for (int i = 0; i < 3; ++i) {
        // An edge of no length bounds nothing.
        if (length_[i] < 1e-6f) continue;
        // The distance from the middle along this edge's direction; only what passes the face
        // counts. For half edges of 1, a point 4 along one edge and 5 along another is 3 and 4
        // past, so 5 away. A point inside gives 0. Adding the squares relies on the edges being at
        // right angles.
        const float along = std::fabs(dot(d, half_[i])) / length_[i];
        const float past = along - length_[i];
        if (past > 0) outside += past * past;
    }
    return std::sqrt(outside);
}

float BoxDistance::leastWithin(Vec3 centre, float radius) const {
    // A point within `radius` of `centre` is at most `radius` nearer the box's middle
    // along each edge, and each edge's overshoot only grows the distance.
    const Vec3 d = centre - center_;
    float outside = 0;
    for (int i = 0; i < 3; ++i) {
        if (length_[i] < 1e-6f) continue;
        // Along one edge of half length 1, a sphere of radius 3 centred 10 away gives 6. The
        // result is a lower bound, good for ruling a group out but not for proving a touch.
        const float past = std::fabs(dot(d, half_[i])) / length_[i] - length_[i] - radius;
        if (past > 0) outside += past * past;
    }
    return std::sqrt(outside);
}

// When the hazard is gone or inactive, the answer is false and `out` is left as it was.
bool SeenHazard::boxAfter(float seconds, WorldBox& out) const {
    const HazardMotion motion(*this);
    if (!motion) return false;
    out = motion.boxAfter(seconds);
    return true;
}

// Takes the object's pose once, so many moments can be asked for cheaply. The hazard is kept by
// pointer and read again in boxAfter, so it must outlive the motion.
HazardMotion::HazardMotion(const SeenHazard& hazard) : hazard_(&hazard) {
    const SceneObject* o = hazard.object.get();
    // Leaves before present_ is set; callers test the motion for that before they ask for a box.
    if (!o || o->destroyPending() || !o->activeInHierarchy()) return;
    present_ = true;
    if (hazard.agent.get()) {
        const Transform& t = o->transform();
        agent_ = true;
        center_ = t.transformPoint(hazard.localCenter);
        forward_ = t.forward();
        right_ = t.right();
        up_ = t.up();
        return;
    }
    chain_ = ForecastChain(*o);
}

WorldBox HazardMotion::boxAfter(float seconds) const {
    const Vec3 half = hazard_->localHalfSize;
    WorldBox out;
    if (agent_) {
        // At 8 units/s an agent is 4 units further along its nose after half a second. Its facing
        // stays as captured, so a turn is not foreseen.
        out.center = center_ + forward_ * (hazard_->agentSpeed * seconds);
        out.halfX = right_ * half.x;
        out.halfY = up_ * half.y;
        out.halfZ = forward_ * half.z;
        return out;
    }
    const Vec3 c = hazard_->localCenter;
    // The middle and the centre of one face along each edge are forecast as points. Subtracting
    // the middle afterwards gives the half edges, so a turn of the object shows in the box.
    const Vec3 points[4] = {c, c + Vec3{half.x, 0, 0}, c + Vec3{0, half.y, 0}, c + Vec3{0, 0, half.z}};
    Pose at[4];
    chain_.forecast(points, at, 4, seconds);
    out.center = at[0].position;
    out.halfX = at[1].position - out.center;
    out.halfY = at[2].position - out.center;
    out.halfZ = at[3].position - out.center;
    return out;
}

namespace {

// The collider as a box in its object's space.
bool colliderBox(const Collider& collider, Vec3& center, Vec3& half) {
    center = collider.center;
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        half = box->size * 0.5f;
        return true;
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        half = Vec3::one() * sphere->radius;
        return true;
    }
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        // Upright by default; a box round it either way keeps it on the safe side.
        const float end = std::max(capsule->height * 0.5f, capsule->radius);
        // This comes out as a cube: height 2 and radius 0.5 give half sizes of 1 on every side.
        half = {std::max(end, capsule->radius), end, std::max(end, capsule->radius)};
        return true;
    }
    return false;
}

}  // namespace

namespace {

// A traffic agent as a box round its middle on the road, going on at its speed.
SeenHazard trafficBox(Component& agent, Vec3 size, float speed) {
    SeenHazard seen;
    seen.object = Ref<SceneObject>(&agent.object());
    seen.agent = Ref<Component>(&agent);
    seen.agentSpeed = speed;
    // The agent's origin is on the road, so the box is raised by half its height: 0.85 for a car
    // 1.7 high.
    seen.localCenter = {0, size.y / 2, 0};
    seen.localHalfSize = size * 0.5f;
    // Set even at speed zero, so a waiting car keeps the extra margin of a moving hazard.
    seen.moving = true;
    return seen;
}

// Searches upward through the parents, so a deadly part below an agent is recognised as that
// agent's and not listed twice.
bool isTraffic(const SceneObject& o) {
    return o.getComponentInParent<VehicleAgent>(true) || o.getComponentInParent<PedestrianAgent>(true);
}

}  // namespace

void HazardView::look(const Scene& scene) {
    // Pointers into the list, such as the one touching returns, are dead from here on.
    hazards_.clear();
    for (VehicleAgent* car : cars_.find(scene)) {
        // A bicycle is as long as a car is wide.
        const float width = car->length < 2.5f ? 0.9f : 2.0f;
        hazards_.push_back(trafficBox(*car, {width, 1.7f, car->length}, car->speed()));
    }
    for (PedestrianAgent* walker : walkers_.find(scene))
        hazards_.push_back(trafficBox(*walker, {0.8f, 1.8f, 0.8f}, walker->CurrentMoveSpeed()));
    for (const gameover_script* hazard : deadly_.find(scene)) {
        const SceneObject& o = hazard->object();
        if (isTraffic(o)) continue;  // seen as the agent it is
        const bool moving = moves(o);
        for (const Collider* collider : o.getComponents<Collider>()) {
            // Trigger hazards are the kill zones under the road, which the route never nears.
            if (collider->isTrigger || !collider->isActiveAndEnabled()) continue;
            SeenHazard seen;
            seen.object = Ref<SceneObject>(const_cast<SceneObject*>(&o));
            seen.moving = moving;
            // A collider of another shape than box, sphere or capsule gives no box and is not
            // listed.
            if (colliderBox(*collider, seen.localCenter, seen.localHalfSize)) hazards_.push_back(seen);
        }
    }
}

// Returns the first match in list order, which need not be the nearest: vehicles come first, then
// walkers, then the rest. `moving` is added to the radius for hazards that move, and `range` is
// measured from `near` to the box's middle.
const SeenHazard* HazardView::touching(Vec3 point, float radius, float moving, float seconds, Vec3 near,
                                       float range) const {
    for (const SeenHazard& hazard : hazards_) {
        WorldBox box;
        if (!hazard.boxAfter(seconds, box)) continue;
        if (distance(box.center, near) > range) continue;
        if (distanceToBox(box, point) < radius + (hazard.moving ? moving : 0)) return &hazard;
    }
    return nullptr;
}

// With no hazard present the name stays empty and the distance 1e30.
std::string HazardView::nearestName(Vec3 point, float& distanceOut) const {
    std::string name;
    distanceOut = 1e30f;
    for (const SeenHazard& hazard : hazards_) {
        WorldBox box;
        if (!hazard.boxAfter(0, box)) continue;
        const float d = distanceToBox(box, point);
        if (d < distanceOut) {
            distanceOut = d;
            // The object is still there, because boxAfter has just succeeded for it.
            name = hazard.object.get()->name();
        }
    }
    return name;
}

}  // namespace greenlight
