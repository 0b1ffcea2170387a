/*
 * Builds a lane's world path and finds the stretches of it that lie inside crossing gate boxes.
 * awake() fixes the path once, so gates() has to come after it. The spans are cached against the
 * network's gate list version and are searched for again only when that version changes.
 */
#include "platform/traffic/lane.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "platform/traffic/crossing_gate.hpp"
#include "platform/traffic/traffic_network.hpp"

namespace greenlight {
namespace {

constexpr float kGateProbeStep = 0.25f;  // units between the lane points tested against a gate

// The test is made in the box's own space, so a gate may be rotated freely. A point on a face
// counts as inside.
bool insideBox(const BoxCollider& box, Vec3 world) {
    Vec3 local = box.transform().inverseTransformPoint(world) - box.center;
    Vec3 half = box.size * 0.5f;
    return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z;
}

// The first run of the path inside the gate's box, if any. Gates are boxes standing on
// the road, so the path is probed a little above the ground.
bool spanThrough(const Polyline& path, const BoxCollider& box, GateSpan& span) {
    const Vec3 lift{0, 0.5f, 0};
    bool inside = false;
    for (float s = 0; s <= path.length(); s += kGateProbeStep) {
        bool in = insideBox(box, path.pointAt(s) + lift);
        if (in && !inside) span.enter = s;
        if (!in && inside) {
            span.exit = s;
            return true;
        }
        inside = in;
    }
    // The path ended while still in the box, so its end closes the span.
    if (inside) span.exit = path.length();
    return inside;
}

}  // namespace

void Lane::awake() {
    std::vector<Vec3> world;
    world.reserve(points.size());
    for (Vec3 p : points) world.push_back(transform().transformPoint(p));
    path_ = Polyline(std::move(world), closedPath());
    scene().service<TrafficNetwork>();
}

const std::vector<GateSpan>& Lane::gates() {
    TrafficNetwork& network = scene().service<TrafficNetwork>();
    // The caller gets a reference to the cached list, whose contents are replaced when a later
    // call finds a new version.
    if (gatesVersion_ == network.gatesVersion()) return gates_;
    gatesVersion_ = network.gatesVersion();
    gates_.clear();
    for (const Ref<CrossingGate>& ref : network.gates()) {
        CrossingGate* gate = ref.get();
        if (!gate) continue;
        auto* box = gate->getComponent<BoxCollider>();
        if (!box || !gate->object().compareTag(CrossingGate::kTag)) continue;
        GateSpan span;
        if (!spanThrough(path_, *box, span)) continue;
        span.gate = ref;
        span.centre = box->transform().transformPoint(box->center);
        gates_.push_back(span);
    }
    // The network's order says nothing about the lane, so the spans are sorted by where the lane
    // enters them.
    std::sort(gates_.begin(), gates_.end(),
              [](const GateSpan& a, const GateSpan& b) { return a.enter < b.enter; });
    return gates_;
}

void TrafficLane::reflect(TypeBuilder<TrafficLane>& t) {
    // points belongs to Lane, so its member pointer is cast to the type the TrafficLane builder
    // works with.
    t.field("points", static_cast<std::vector<Vec3> TrafficLane::*>(&Lane::points))
        .atLeastEntries(2)
        .field("speedLimit", &TrafficLane::speedLimit)
        .field("turning", &TrafficLane::turning)
        .field("next", &TrafficLane::next)
        .noEmptyEntries();
}

void PedestrianLane::reflect(TypeBuilder<PedestrianLane>& t) {
    t.field("points", static_cast<std::vector<Vec3> PedestrianLane::*>(&Lane::points))
        .atLeastEntries(2)
        .field("loop", &PedestrianLane::loop);
}

}  // namespace greenlight
