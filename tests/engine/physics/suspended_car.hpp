#pragma once

// Flat ground and a car: a box body on four wheel spheres, each held by a joint whose
// vertical axis has a spring, a damper and a linear limit, as the vehicles are built.

#include <vector>

#include "physics_scene.hpp"

namespace greenlight::testing {

inline void lockAll(ConfigurableJoint& j) {
    for (JointMotion* m :
         {&j.xMotion, &j.yMotion, &j.zMotion, &j.angularXMotion, &j.angularYMotion, &j.angularZMotion})
        *m = JointMotion::Locked;
}

// A car body on four wheel spheres, each held by a joint whose vertical axis has a
// spring, a damper and a linear limit: the suspension the vehicle uses.
struct SuspendedCar : PhysicsScene {
    static constexpr float kBodyMass = 1000, kWheelMass = 20, kRadius = 0.34f;
    static constexpr float kSpring = 30000, kDamper = 2000, kTravel = 0.2f;
    RigidBody* body;
    std::vector<RigidBody*> wheels;

    explicit SuspendedCar(float spring = kSpring, float damper = kDamper) {
        ground(0.0f);
        // Wheel centres start at wheel-radius height: the springs start unloaded.
        body = &boxBody("Car", {0, kRadius + 0.5f, 0}, {2, 0.5f, 4}, kBodyMass);
        SceneObject& container = object("Wheels", {0, kRadius, 0}, &body->transform());
        for (Vec3 at : {Vec3{-1, 0, 1.5f}, Vec3{1, 0, 1.5f}, Vec3{-1, 0, -1.5f}, Vec3{1, 0, -1.5f}}) {
            SceneObject& w = object("Wheel", {at.x, kRadius, at.z}, &container.transform());
            auto& sphere = w.addComponent<SphereCollider>();
            sphere.radius = kRadius;
            sphere.material.friction = 0;  // the wheels slide; the controller's forces grip
            sphere.material.frictionCombine = MaterialCombine::Minimum;
            auto& rb = w.addComponent<RigidBody>();
            rb.mass = kWheelMass;
            auto& joint = w.addComponent<ConfigurableJoint>();
            joint.connectedBody = body;
            lockAll(joint);
            joint.yMotion = JointMotion::Limited;
            joint.linearLimit.limit = kTravel;
            joint.yDrive.positionSpring = spring;
            joint.yDrive.positionDamper = damper;
            wheels.push_back(&rb);
        }
        start();
    }
};

}  // namespace greenlight::testing
