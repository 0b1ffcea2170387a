#include "traffic/limb_presence.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "platform/traffic/traffic_network.hpp"
#include "platform/traffic/vehicle_agent.hpp"

namespace greenlight {
namespace {

// Units round a moving body within which limbs are solid, more a unit for each unit/s
// of its speed: a second's warning, since limbs join the physics at its next step.
constexpr float kBodyNear = 8.0f;
constexpr float kWarningSeconds = 1.0f;
// Units either side of a vehicle's sensor ray: limbs swing half a unit from the
// pedestrian's middle, and it may step a little nearer before the ray is cast.
constexpr float kBesideRay = 2.0f;
// How much farther limbs that are in stay in.
constexpr float kStayMargin = 1.0f;

float distanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float lengthSquared = ab.sqrLength();
    const float t = lengthSquared > 0 ? std::clamp(dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).length();
}

}  // namespace

void LimbPresence::gather() {
    reachers_.clear();
    for (RigidBody* body : bodies_.find(scene_)) {
        if (body->isKinematic || !body->enabled()) continue;
        const Vec3 at = body->transform().position();
        reachers_.push_back({at, at, kBodyNear + body->velocity().length() * kWarningSeconds});
    }
    const auto* traffic = scene_.findService<TrafficNetwork>();
    if (!traffic) return;
    for (const Ref<VehicleAgent>& ref : traffic->vehicles()) {
        const VehicleAgent* vehicle = ref.get();
        if (!vehicle || !vehicle->isActiveAndEnabled()) continue;
        const Transform& t = vehicle->transform();
        const Vec3 from = t.position();
        const float ahead = vehicle->length * 0.5f + VehicleAgent::kSensorLead + vehicle->sensorReach();
        reachers_.push_back({from, from + t.forward() * ahead, kBesideRay});
    }
}

bool LimbPresence::wanted(Vec3 at, bool inNow) {
    if (gatheredFrame_ != Time::frameCount()) {
        gather();
        gatheredFrame_ = Time::frameCount();
    }
    const float margin = inNow ? kStayMargin : 0;
    return std::any_of(reachers_.begin(), reachers_.end(), [&](const Reacher& r) {
        return distanceToSegment(at, r.from, r.to) <= r.reach + margin;
    });
}

}  // namespace greenlight
