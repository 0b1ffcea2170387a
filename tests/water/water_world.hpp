#pragma once

// A small world for the water's tests: pools built from boxes and a floating body of
// 4 kg whose own gravity is off, so that everything that changes its velocity in a
// step is the buoyancy (and the damping). From the velocity after one step the fixture
// reads the summed force back: F = m (v1 − v0 · damping) / dt.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "water/floating_physic_system.hpp"
#include "water/poolsmanager.hpp"
#include "water/water_pool.hpp"

namespace greenlight::testing {

class WaterWorld {
public:
    static constexpr float kDt = Time::kFixedStep;
    static constexpr float kMass = 4.0f;
    static constexpr float kWeight = 9.81f * kMass;  // newtons, under the default gravity

    WaterWorld() : owned_(std::make_unique<Scene>("water world")), scene_(owned_.get()) {
        Time::reset();
        PhysicsWorld::setGravity({0, -9.81f, 0});
        setLogSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    ~WaterWorld() {
        owned_.reset();
        setLogSink({});
    }
    WaterWorld(const WaterWorld&) = delete;
    WaterWorld& operator=(const WaterWorld&) = delete;

    Scene& scene() { return *scene_; }

    // Gives the scene to `engine`, which awakes it and runs it frame by frame; the
    // engine must outlive this fixture.
    void handTo(Engine& engine) {
        Scene* scene = owned_.get();
        engine.setScene(std::move(owned_));
        scene_ = scene;
    }

    // A pool object whose box (trigger unless told) has its top face at `top`.
    WaterPool& addPool(const std::string& name, float top, Vec3 centre = {}, Vec3 size = {40, 10, 40},
                       bool trigger = true) {
        SceneObject& o = scene_->createObject(name);
        o.transform().setPosition({centre.x, top - size.y * 0.5f, centre.z});
        BoxCollider& box = o.addComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return o.addComponent<WaterPool>();
    }

    // The floating body: sample points 1 apart both ways around its origin, waves off.
    FloatingPhysicSystem& addBody(Vec3 position) {
        SceneObject& o = scene_->createObject("Boat");
        o.transform().setPosition(position);
        placed_ = position;
        o.addComponent<BoxCollider>().size = {1, 0.4f, 1};
        body = &o.addComponent<RigidBody>();
        body->mass = kMass;
        body->useGravity = false;
        body->angularDrag = 0;
        floating = &o.addComponent<FloatingPhysicSystem>();
        floating->waveScale = 0;
        floating->waterLevel = -1000;  // only the pools are water
        return *floating;
    }

    void start() {
        scene_->awakeAll();
        scene_->startPhase();
    }

    // One physics step from where the body was placed, at the given velocities; the
    // summed force of the step.
    Vec3 forceFrom(Vec3 velocity, Vec3 angularVelocity = Vec3::zero(), float damping = 1.0f) {
        body->transform().setPositionAndRotation(placed_, Quat::identity());
        body->setVelocity(velocity);
        body->setAngularVelocity(angularVelocity);
        step();
        return (body->velocity() - velocity * damping) * (kMass / kDt);
    }
    // One physics step from wherever the body is.
    void step() { scene_->fixedPhase(kDt); }

    RigidBody* body = nullptr;
    FloatingPhysicSystem* floating = nullptr;
    std::vector<std::string> errors;

private:
    Vec3 placed_;
    std::unique_ptr<Scene> owned_;  // until handed to an engine
    Scene* scene_;
};

// The names of the listed pools' objects, in list order.
inline std::vector<std::string> listedPools() {
    std::vector<std::string> out;
    for (const Ref<WaterPool>& p : Poolsmanager::pools)
        out.push_back(p ? p->object().name() : std::string("(gone)"));
    return out;
}

}  // namespace greenlight::testing
