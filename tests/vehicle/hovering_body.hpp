#pragma once

// A car body of 1 kg hovering, gravity off, 0.6 units above a flat static ground: no
// wheel, nothing touching, so that everything that changes its velocity in a step is
// the controller's forces and the drag law. From the velocities before and after one
// step the fixture works out the force and the torque the controller applied.
//
// All gains are small and every curve is 1, so one unit of a table is easy to read:
// a drive push is accelFwd × 20 N, a steering twist is steerAmount × 20 N·m.

#include <memory>

#include "engine/core/curve.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "vehicle/car_controller.hpp"

namespace greenlight::testing {

class HoveringBody {
public:
    static constexpr float kDt = Time::kFixedStep;
    static constexpr float kMass = 1.0f;
    static constexpr Vec3 kBoxSize{2, 1, 4};
    // About the box's centre: m/12 (x² + z²).
    static constexpr float kYawInertia = kMass / 12.0f * (kBoxSize.x * kBoxSize.x + kBoxSize.z * kBoxSize.z);
    static constexpr Vec3 kCentreOfMassInAir{0, -0.3f, 0.2f};

    struct Options {
        Quat rotation = Quat::identity();
        bool flying = false;
        bool airDrag = false;
        float rayLength = 3;      // reaches the ground from the upright pose
        bool groundBelow = true;  // false: nothing anywhere for the ray to hit
    };

    HoveringBody() : HoveringBody(Options{}) {}
    explicit HoveringBody(Options options) : scene_(std::make_unique<Scene>("hovering body")) {
        Time::reset();
        InputDevices::setCurrent(&input);

        if (options.groundBelow) {
            // A shell of static boxes around the body, so that the ray finds "ground"
            // whichever way the body is turned.
            addStaticBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
            addStaticBox("Ceiling", {0, 3.5f, 0}, {200, 1, 200});
            addStaticBox("WallRight", {3, 1.5f, 0}, {1, 20, 200});
            addStaticBox("WallLeft", {-3, 1.5f, 0}, {1, 20, 200});
        }

        SceneObject& car = scene_->createObject("Car");
        car.transform().setPosition({0, 1.1f, 0});
        car.transform().setRotation(options.rotation);
        car.setTag("ignoreSensor");
        car.addComponent<BoxCollider>().size = kBoxSize;
        body = &car.addComponent<RigidBody>();
        body->mass = kMass;
        body->useGravity = false;
        body->angularDrag = 0;
        body->maxAngularVelocity = 1000;

        controller = &car.addComponent<carController>();
        controller->groundCheck = &child(car, "groundCheck", {0, -0.6f, 0});
        controller->fricAt = &child(car, "fricAt", {0, 0, 0});
        controller->CentreOfMass = &child(car, "CentreOfMass", kCentreOfMassInAir);
        controller->maxRayLength = options.rayLength;
        controller->speed = 1;
        controller->turn = 1;
        controller->brake = 0.01f;
        controller->friction = 0.01f;
        controller->dragAmount = 0;
        for (ResponseCurve* c : {&controller->speedCurve, &controller->turnCurve, &controller->frictionCurve,
                                 &controller->driftCurve, &controller->engineCurve})
            *c = ResponseCurve::constant(1);
        controller->AirVehicle = options.flying;
        controller->airDrag = options.airDrag;

        scene_->awakeAll();
        scene_->startPhase();
    }

    ~HoveringBody() {
        scene_.reset();
        InputDevices::setCurrent(nullptr);
    }

    HoveringBody(const HoveringBody&) = delete;
    HoveringBody& operator=(const HoveringBody&) = delete;

    Scene& scene() { return *scene_; }
    Transform& transform() { return controller->transform(); }

    struct Applied {
        Vec3 force;   // world, N
        Vec3 torque;  // world, yaw part only meaningful (about the body's centre)
    };

    // Gives the body a velocity (world), runs one physics step and returns what the
    // controller applied in it, read back through the drag law v ← v / (1 + drag·dt).
    Applied stepFrom(Vec3 velocity, Vec3 angularVelocity = Vec3::zero()) {
        body->setVelocity(velocity);
        body->setAngularVelocity(angularVelocity);
        scene_->fixedPhase(kDt);
        Vec3 v1 = body->velocity();
        Vec3 w1 = body->angularVelocity();
        Applied a;
        a.force = (v1 * (1 + body->drag * kDt) - velocity) * (kMass / kDt);
        a.torque = (w1 * (1 + body->angularDrag * kDt) - angularVelocity) * (kYawInertia / kDt);
        return a;
    }

    InputDevices input;
    RigidBody* body = nullptr;
    carController* controller = nullptr;

private:
    void addStaticBox(const char* name, Vec3 position, Vec3 size) {
        SceneObject& o = scene_->createObject(name);
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>().size = size;
    }
    Transform& child(SceneObject& parent, const char* name, Vec3 local) {
        SceneObject& o = scene_->createObject(name, &parent.transform());
        o.transform().setLocalPosition(local);
        return o.transform();
    }

    std::unique_ptr<Scene> scene_;
};

}  // namespace greenlight::testing
