#pragma once

// What the autopilot sees of the level's hazards: every solid collider that wrecks
// the vehicle on contact, and every traffic car, bicycle and pedestrian, as a box it
// can forecast a few seconds ahead, and whether a planned drive would touch one.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace greenlight {

class Scene;
class SceneObject;

// A box in the world: its centre and its three half-edges (not unit: their lengths are
// the half sizes).
struct WorldBox {
    Vec3 center;
    Vec3 halfX, halfY, halfZ;
};

// How far `point` is from the box (0 inside).
float distanceToBox(const WorldBox& box, Vec3 point);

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
};

}  // namespace greenlight
