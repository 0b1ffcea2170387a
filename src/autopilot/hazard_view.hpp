#pragma once

// What the autopilot sees of the level's hazards: every solid collider that wrecks
// the vehicle on contact, and every traffic car, bicycle and pedestrian, as a box it
// can forecast a few seconds ahead, and whether a planned drive would touch one.

#include <string>
#include <vector>

#include "autopilot/motion_forecast.hpp"
#include "engine/core/component.hpp"
#include "engine/core/component_finder.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace greenlight {

class PedestrianAgent;
class Scene;
class SceneObject;
class VehicleAgent;
class gameover_script;

// A box in the world: its centre and its three half-edges (not unit: their lengths are
// the half sizes).
struct WorldBox {
    Vec3 center;
    Vec3 halfX, halfY, halfZ;
};

// How far `point` is from the box (0 inside).
float distanceToBox(const WorldBox& box, Vec3 point);

// A box measured against many points: the lengths of its half-edges are worked out once.
class BoxDistance {
public:
    explicit BoxDistance(const WorldBox& box);
    // The same number distanceToBox gives.
    float to(Vec3 point) const;
    // No more than the distance of any point within `radius` of `centre`, give or take
    // rounding: the distance of `centre` from the box grown by `radius` along each edge.
    float leastWithin(Vec3 centre, float radius) const;

private:
    Vec3 center_;
    Vec3 half_[3];
    float length_[3];
};

struct SeenHazard {
    Ref<SceneObject> object;
    Vec3 localCenter;  // the collider's box in the object's space
    Vec3 localHalfSize;
    bool moving = false;
    // Traffic: an agent that goes on along its nose at the speed it has now.
    Ref<Component> agent;
    float agentSpeed = 0;

    // Where the box is `seconds` from now; false once the hazard is gone.
    bool boxAfter(float seconds, WorldBox& out) const;
};

// A hazard's box at several moments from now, with what moves it looked up once: good
// for as long as the scene stands still (within one frame).
class HazardMotion {
public:
    HazardMotion() = default;  // of no hazard: absent
    explicit HazardMotion(const SeenHazard& hazard);
    // False once the hazard is gone.
    explicit operator bool() const { return present_; }
    // The box `seconds` from now, as SeenHazard::boxAfter gives it.
    WorldBox boxAfter(float seconds) const;

private:
    const SeenHazard* hazard_ = nullptr;
    bool present_ = false;
    // Traffic: where the box is now and the way it goes.
    bool agent_ = false;
    Vec3 center_, forward_, right_, up_;
    // Anything else: the forecast of its middle and of the ends of its three half-edges.
    ForecastChain chain_;
};

class HazardView {
public:
    // Every hazard of the scene; the scene may change under it, so call it again now
    // and then.
    void look(const Scene& scene);
    const std::vector<SeenHazard>& hazards() const { return hazards_; }

    // The first hazard that a sphere of `radius` (`moving` more for a hazard that
    // moves) at `point`, `seconds` from now, would touch among those within `range`
    // of `near`; null if none.
    const SeenHazard* touching(Vec3 point, float radius, float moving, float seconds, Vec3 near,
                               float range) const;

    // The name of the hazard nearest `point` and how far it is, for the report of a crash.
    std::string nearestName(Vec3 point, float& distance) const;

private:
    std::vector<SeenHazard> hazards_;
    ComponentFinder<VehicleAgent> cars_;
    ComponentFinder<PedestrianAgent> walkers_;
    ComponentFinder<gameover_script> deadly_;
};

}  // namespace greenlight
