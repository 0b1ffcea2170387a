#pragma once

// A scene with a physics world for tests: objects and bodies made in a line of code,
// physics steps run by hand at the game's fixed step.

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace greenlight::testing {

inline constexpr float kStep = Time::kFixedStep;

class PhysicsScene {
public:
    PhysicsScene() { Time::reset(); }

    Scene scene{"physics test"};

    PhysicsWorld& world() { return scene.service<PhysicsWorld>(); }

    SceneObject& object(const std::string& name, Vec3 position = {}, Transform* parent = nullptr) {
        SceneObject& o = scene.createObject(name, parent);
        o.transform().setPosition(position);
        return o;
    }

    // A static box of the given size whose top face is at height `top`.
    BoxCollider& ground(float top = 0.0f, Vec3 size = {100, 1, 100}) {
        SceneObject& o = object("Ground", {0, top - size.y * 0.5f, 0});
        auto& box = o.addComponent<BoxCollider>();
        box.size = size;
        return box;
    }

    RigidBody& sphereBody(const std::string& name, Vec3 position, float radius = 0.5f, float mass = 1.0f) {
        SceneObject& o = object(name, position);
        o.addComponent<SphereCollider>().radius = radius;
        auto& rb = o.addComponent<RigidBody>();
        rb.mass = mass;
        return rb;
    }

    RigidBody& boxBody(const std::string& name, Vec3 position, Vec3 size = Vec3::one(), float mass = 1.0f) {
        SceneObject& o = object(name, position);
        o.addComponent<BoxCollider>().size = size;
        auto& rb = o.addComponent<RigidBody>();
        rb.mass = mass;
        return rb;
    }

    void start() { scene.awakeAll(); }
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) scene.fixedPhase(kStep);
    }
    // Runs steps until `done` holds or `limit` steps have passed; returns the steps run.
    template <class Done>
    int stepUntil(Done&& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            step();
        }
        return limit;
    }
};

// Records the contact hooks a component hears, as "enter Other", "stay Other", ...
struct ContactLog : Component {
    std::vector<std::string> events;
    std::vector<Collision> collisions;

    void onTriggerEnter(Component& other) override { events.push_back("enter " + other.object().name()); }
    void onTriggerStay(Component& other) override { events.push_back("stay " + other.object().name()); }
    void onTriggerExit(Component& other) override { events.push_back("exit " + other.object().name()); }
    void onCollisionEnter(const Collision& c) override {
        events.push_back("collide " + c.other->name());
        collisions.push_back(c);
    }
    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }
};

}  // namespace greenlight::testing
