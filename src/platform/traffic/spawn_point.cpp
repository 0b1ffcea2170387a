/*
 * Keeps a lane supplied with agents by trying random places on it and filling the first that
 * suits. start() fills the lane in one go, and update() then tries for one agent per interval
 * while replacements are queued or the population is below count. Both go through spawnOne, which
 * picks a place, and place, which puts a parked vehicle or a new prefab instance there. The lists
 * of agents it counts and keeps clear of come from the shared TrafficNetwork.
 */
#include "platform/traffic/spawn_point.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/time.hpp"
#include "engine/render/scene/main_camera.hpp"
#include "platform/traffic/lane.hpp"
#include "platform/traffic/pedestrian_agent.hpp"
#include "platform/traffic/traffic_network.hpp"
#include "platform/traffic/vehicle_agent.hpp"

namespace greenlight {
namespace {

constexpr int kCandidates = 12;           // places along the lane tried for one agent
constexpr float kSightDistance = 160.0f;  // fog hides what is farther

// On a loop the shorter way round counts: with length 100, places 95 and 5 are 10 apart, not 90.
float gapOnLane(float a, float b, const Lane& lane) {
    float d = std::fabs(a - b);
    return lane.path().closed() ? std::min(d, lane.length() - d) : d;
}

}  // namespace

void SpawnPoint::awake() { scene().service<TrafficNetwork>().addSpawnPoint(*this); }

// The first failure ends the fill, as the lane probably has no room left. update() makes up the
// shortfall, one agent per interval.
void SpawnPoint::start() {
    if (!fillAtStart) return;
    for (int i = 0; i < count; ++i)
        if (!spawnOne(true)) break;
}

// Counted afresh from the network's lists, so there is no tally to keep in step when agents are
// destroyed or disabled. Agents of other spawn points on the same lane do not count.
int SpawnPoint::population() const {
    int n = 0;
    for (const Ref<VehicleAgent>& ref : scene().service<TrafficNetwork>().vehicles())
        if (const VehicleAgent* a = ref.get(); a && a->isActiveAndEnabled() && a->spawnPoint() == this) ++n;
    for (const Ref<PedestrianAgent>& ref : scene().service<TrafficNetwork>().pedestrians())
        if (const PedestrianAgent* a = ref.get(); a && a->isActiveAndEnabled() && a->spawnPoint() == this)
            ++n;
    return n;
}

void SpawnPoint::update() {
    sinceSpawn_ += Time::deltaTime();
    if (sinceSpawn_ < interval || !lane || agents.empty()) return;
    // A queued replacement is made even when the lane already holds its full count.
    bool wanted = queued_ > 0 || population() < count;
    if (!wanted) {
        blockedFor_ = 0;
        // The timer is not reset here, so once the interval has passed on a full lane, a place
        // that falls free is filled without another wait.
        return;
    }
    // Reset before the attempt, so a failed one also waits a whole interval instead of searching
    // again on the next frame.
    sinceSpawn_ = 0;
    if (spawnOne(false)) {
        if (queued_ > 0) --queued_;
        blockedFor_ = 0;
        return;
    }
    // Adds up the intervals of failures in a row, since success or a full lane resets it. With an
    // interval of 2 s, the 30th failure reaches the 60 s limit.
    blockedFor_ += interval;
    if (blockedFor_ >= kBlockedWarning && !warned_) {
        warned_ = true;
        logWarning("spawn point '" + object().name() + "': lane '" + lane->object().name() +
                       "' has had no room for a new agent for a minute",
                   &object());
    }
}

// Needs a lane, which spawnOne checks first. A place is refused when the stretch of clearance on
// both sides of it overlaps a gate span: with clearance 8 and a gate from 20 to 24, places between
// 12 and 32 are out. Agents count only if they are on this same lane.
bool SpawnPoint::clearAt(float along) const {
    Lane* on = lane.get();
    // Never in a gate's volume or just before it, where a new agent could neither stop
    // for the signal nor be counted fairly by the gate.
    for (const GateSpan& span : on->gates())
        if (along + clearance > span.enter && along - clearance < span.exit) return false;
    TrafficNetwork& network = scene().service<TrafficNetwork>();
    for (const Ref<VehicleAgent>& ref : network.vehicles())
        if (const VehicleAgent* a = ref.get();
            a && a->lane.get() == on && gapOnLane(a->distance, along, *on) < clearance)
            return false;
    for (const Ref<PedestrianAgent>& ref : network.pedestrians())
        if (const PedestrianAgent* a = ref.get();
            a && a->lane.get() == on && gapOnLane(a->distance, along, *on) < clearance)
            return false;
    return true;
}

bool SpawnPoint::seenByCamera(Vec3 world) const {
    const MainCamera* camera = MainCamera::current();
    // With no camera nothing can be seen, so every place counts as hidden.
    if (!camera) return false;
    Vec3 screen = camera->worldToScreen(world);
    Vec2 size = screen::size();
    // Only a single point is tested, so the screen is widened by a tenth of its width on each side
    // to allow for the agent's body: 1000 pixels across accepts x from -100 to 1100.
    float margin = 0.1f * size.x;
    return screen.z > 0 && screen.z < kSightDistance && screen.x > -margin && screen.x < size.x + margin &&
           screen.y > -margin && screen.y < size.y + margin;
}

bool SpawnPoint::spawnOne(bool spread) {
    const Lane* on = lane.get();
    if (!on || agents.empty() || on->length() <= 0) return false;
    // Candidates: spread over the whole lane at the start; later, on a vehicle lane,
    // near its start (where traffic comes from) and anywhere on a pedestrian lane.
    bool vehicles = dynamic_cast<const TrafficLane*>(on) != nullptr;
    // With clearance 8, a vehicle lane of 100 units is searched only over its first 24 once the
    // start is past.
    float span = spread || !vehicles ? on->length() : std::min(on->length(), clearance * 3);
    std::array<float, kCandidates> candidates{};
    for (int i = 0; i < kCandidates; ++i) candidates[i] = randomRange(0.0f, span);
    // The lane's very start is tried before the random places.
    if (vehicles && !spread) candidates[0] = 0;
    // Out of sight first, then anywhere clear.
    for (bool allowSeen : {false, true}) {
        for (float along : candidates) {
            if (!clearAt(along)) continue;
            // The first pass skips places in view. The second accepts them, so a lane wholly in
            // sight still gets its agents.
            if (!allowSeen && seenByCamera(on->path().pointAt(along))) continue;
            if (place(along)) return true;
        }
    }
    return false;
}

// Puts the first parked vehicle made by this spawn point back on the road, which saves creating an
// object. It counts as a spawn like a new one.
bool SpawnPoint::reuseParked(TrafficLane& road, float along) {
    for (const Ref<VehicleAgent>& ref : scene().service<TrafficNetwork>().vehicles()) {
        VehicleAgent* agent = ref.get();
        if (!agent || !agent->parked() || agent->spawnPoint() != this) continue;
        agent->placeOn(road, along, this);
        scene().service<TrafficNetwork>().countSpawn();
        return true;
    }
    return false;
}

bool SpawnPoint::place(float along) {
    Lane& on = *lane;
    // Only vehicle lanes reuse agents; a pedestrian is always a new instance.
    if (auto* road = dynamic_cast<TrafficLane*>(&on); road && reuseParked(*road, along)) return true;
    const PrefabRef& prefab =
        agents[static_cast<std::size_t>(randomRange(0, static_cast<int>(agents.size())))];
    if (!prefab) return false;
    Vec3 at = on.path().pointAt(along);
    SceneObject& made = scene().instantiate(*prefab, at, Quat::lookRotation(on.path().directionAt(along)));
    if (auto* road = dynamic_cast<TrafficLane*>(&on)) {
        // The agent may sit on a child of the prefab rather than on its root.
        if (auto* agent = made.getComponentInChildren<VehicleAgent>()) {
            agent->placeOn(*road, along, this);
            scene().service<TrafficNetwork>().countSpawn();
            return true;
        }
    } else if (auto* walkway = dynamic_cast<PedestrianLane*>(&on)) {
        if (auto* agent = made.getComponentInChildren<PedestrianAgent>()) {
            // The walking direction is left to chance, so a lane gets people going both ways.
            agent->placeOn(*walkway, along, randomRange(0, 2) == 1, this);
            scene().service<TrafficNetwork>().countSpawn();
            return true;
        }
    }
    logError("spawn point '" + object().name() + "': prefab '" + prefab->name() +
                 "' has no agent for lane '" + on.object().name() + "'",
             &object());
    // The instance has no agent to move it and would otherwise stay standing on the lane.
    scene().destroy(made);
    agents.clear();  // it would fail the same way every time
    return false;
}

void SpawnPoint::reflect(TypeBuilder<SpawnPoint>& t) {
    t.field("lane", &SpawnPoint::lane)
        .rule("lane",
              [](const FieldValueLookup& values) -> std::optional<std::string> {
                  // A missing value and an explicit null are refused alike.
                  const Json* v = values("lane");
                  if (v && !v->is_null()) return std::nullopt;
                  return "a spawn point needs a lane";
              })
        .field("agents", &SpawnPoint::agents)
        .noEmptyEntries()
        .field("count", &SpawnPoint::count)
        .field("interval", &SpawnPoint::interval)
        .field("clearance", &SpawnPoint::clearance)
        .field("fillAtStart", &SpawnPoint::fillAtStart);
}

}  // namespace greenlight
