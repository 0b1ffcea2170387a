#pragma once

// The physics world of one scene: it owns the simulation, steps it once per physics
// step and then reports contacts. Obtain it with scene.service<PhysicsWorld>(); the
// components of this folder join it by themselves when they are enabled.
//
// A step, in order: settings and poses that game code changed are brought in (a
// dynamic body whose object was moved since the last step is teleported there and
// keeps its velocity; kinematic bodies and static colliders follow their transforms);
// the forces summed since the last step are applied; the simulation advances exactly
// once by dt; drag and the angular speed cap act on the velocities; poses go back to
// the objects' transforms; then contact hooks run, in a stable order: trigger enter,
// trigger stay, trigger exit, collision enter, each sorted by the colliders' order of
// joining the world. A trigger's stay comes in every step of the overlap, the entering
// step included; both colliders' objects hear each report.
//
// A collider that is disabled or destroyed while touching something reports nothing
// more, not even a trigger exit. Disabling stops its reports at once, even those of the
// step under way; a destroy, like every destroy, waits for the end of the frame: the
// reports of the step in which it was called still go out (to listeners not destroyed
// themselves), later steps report nothing of it, though it still collides.

#include <memory>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_types.hpp"

namespace greenlight {

class Collider;
class RigidBody;

struct RaycastHit {
    Vec3 point;          // world
    Vec3 normal;         // world, unit, facing the ray's origin
    float distance = 0;  // from the ray's origin
    Ref<Collider> collider;
    Ref<RigidBody> rigidBody;  // the body the collider moves with; empty for static scenery
    Ref<SceneObject> object;   // the collider's object
};

class PhysicsWorld : public SceneService {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Acceleration of every body that uses gravity, units/s². One setting for the
    // whole program: it outlives scene loads.
    static Vec3 gravity();
    static void setGravity(Vec3 gravity);

    void fixedStep(float dt) override;

    // The closest solid collider along the ray within maxDistance, on a layer of
    // layerMask. Trigger volumes are never hit. A static solid on the "Water" layer is
    // a surface for rays alone: they land on it while every body passes through it (a
    // pool marks its surface so, for the ground ray of a boat that floats there). The default mask leaves out
    // the "Ignore Raycast" layer; a mask that names that layer sees it. A ray that starts inside a solid, or
    // on its face going out, does not hit that solid. The world as the last step left it, plus colliders
    // enabled since; static colliders moved or resized by code are seen from the next step.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                 LayerMask layerMask = kDefaultRaycastLayers);

    Scene& scene() const { return *scene_; }

    // What Bullet's own stepping has cost this world so far, beside the work around
    // it (poses, forces, contacts, the components' fixed updates), which the engine
    // times as a whole.
    struct StepCost {
        long long steps = 0;
        double bulletSeconds = 0;
    };
    StepCost stepCost() const;

private:
    friend class Collider;
    friend class RigidBody;
    friend class ConfigurableJoint;
    struct Impl;

    Scene* scene_;
    std::unique_ptr<Impl> impl_;
};

namespace physics {
// Ray casts and gravity for code that has no scene at hand: the active scene's world.
bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
             LayerMask layerMask = kDefaultRaycastLayers);
}  // namespace physics

}  // namespace greenlight
