#include "autopilot/signal_view.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "platform/traffic/crossing_gate.hpp"

namespace greenlight {

namespace {

constexpr float kOnRoute = 4;        // units between a gate's middle and the route's line
constexpr float kFacing = 0.7f;      // least cosine between the gate's forward and the route
constexpr float kBeforeLine = 3.2f;  // units from the gate's near edge back to the car's middle

}  // namespace

bool SignalStop::go() const {
    const CrossingGate* g = gate.get();
    return !g || g->ForwardMoveState();
}

std::vector<SignalStop> findSignalStops(const Scene& scene, const RoutePath& route, float from, float to) {
    std::vector<SignalStop> out;
    for (CrossingGate* gate : scene.findComponents<CrossingGate>()) {
        const Transform& t = gate->transform();
        const float at = route.locate(t.position(), from, to);
        if (distance(route.pointAt(at), t.position()) > kOnRoute) continue;
        if (dot(route.directionAt(at), t.forward()) < kFacing) continue;
        float depth = 0;
        if (const auto* box = gate->getComponent<BoxCollider>()) depth = box->size.z * t.lossyScale().z;
        out.push_back({Ref<CrossingGate>(gate), at - depth / 2 - kBeforeLine});
    }
    std::sort(out.begin(), out.end(), [](const SignalStop& a, const SignalStop& b) { return a.at < b.at; });
    return out;
}

}  // namespace greenlight
