/*
 * Builds a whole scene in its constructor, wires the parts together, then brings it live, so a
 * test only has to set state and run frames. Options are read during construction; after that a
 * test writes to the controller and the wheel bodies, calls frame, and reads the trails, smoke and
 * sounds. The fixture owns the scene and the input state, while the pointers it hands out refer to
 * objects inside the scene and die with it. The clock and the current input devices are reached
 * through static calls, so two live fixtures would share them.
 */
#pragma once

// A car built in code for the per-frame feedback: body, controller, four wheels on
// joints, each with a pivot, a mesh and a skid-mark object (trail, smoke, SkidMarks),
// and its engine and skid sounds. Nothing steps the physics: tests set the controller's
// step results (grounded, carVelocity) and the wheels' velocities, then run frames of
// update and late update, so each case is exactly the numbers it names.

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/curve.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/scene/particle_system.hpp"
#include "engine/render/scene/trail_renderer.hpp"
#include "vehicle/car_controller.hpp"
#include "vehicle/skid_marks.hpp"

namespace greenlight::testing {

class FeedbackCar {
public:
    static constexpr float kFrame = 1.0f / 60;

    // Has to be complete before construction, since the sizes and curves are in place before the
    // components awake.
    struct Options {
        int sounds = 2;  // entries of engineSounds
        float wheelRadius = 0.35f;
        float skidWidth = 0.12f;
        float engineCurveValue = 1;  // the engine curve is flat at this value
    };

    // Borrowed pointers into the scene. The pivot is a child of the wheel body's object; the mesh
    // and the skid object are children of the pivot, and trail, smoke and marks sit together on
    // that skid object.
    struct Wheel {
        RigidBody* body;
        Transform* pivot;
        Transform* mesh;
        TrailRenderer* trail;
        ParticleSystem* smoke;
        SkidMarks* marks;
    };

    FeedbackCar() : FeedbackCar(Options{}) {}
    // The input member is declared before scene_, so it is already built when its address is
    // installed as the current devices.
    explicit FeedbackCar(Options options) : scene_(std::make_unique<Scene>("feedback car")) {
        Time::reset();
        InputDevices::setCurrent(&input);

        SceneObject& car = scene_->createObject("Car");
        car.addComponent<BoxCollider>().size = {1.8f, 0.6f, 4.0f};
        RigidBody& body = car.addComponent<RigidBody>();
        body.useGravity = false;
        controller = &car.addComponent<carController>();
        controller->groundCheck = &child(car, "groundCheck", {0, -0.25f, 0});
        controller->fricAt = &child(car, "fricAt", {});
        controller->CentreOfMass = &child(car, "CentreOfMass", {0, -0.35f, 0.1f});
        controller->skidWidth = options.skidWidth;
        // Flat curves make these factors 1 whatever they are evaluated at; the engine curve is set
        // apart because tests choose its value.
        for (ResponseCurve* c : {&controller->speedCurve, &controller->turnCurve, &controller->frictionCurve,
                                 &controller->driftCurve})
            *c = ResponseCurve::constant(1);
        controller->engineCurve = ResponseCurve::constant(options.engineCurveValue);

        // The same pointer goes into both lists in the same order, so sounds[i] is the
        // controller's engineSounds[i].
        for (int i = 0; i < options.sounds; ++i) {
            SceneObject& o = scene_->createObject("engineSounds_" + std::to_string(i), &car.transform());
            sounds.push_back(&o.addComponent<AudioSource>());
            controller->engineSounds.push_back(sounds.back());
        }

        SceneObject& container = scene_->createObject("Wheels", &car.transform());
        // The pair at positive z comes first, so wheels 0 and 1 are the front ones and 2 and 3 the
        // rear; even indexes lie at negative x.
        const std::array<Vec3, 4> places{{{-0.85f, -0.45f, 1.35f},
                                          {0.85f, -0.45f, 1.35f},
                                          {-0.85f, -0.45f, -1.35f},
                                          {0.85f, -0.45f, -1.35f}}};
        for (std::size_t i = 0; i < places.size(); ++i) {
            SceneObject& w = scene_->createObject("Wheel_" + std::to_string(i), &container.transform());
            w.transform().setLocalPosition(places[i]);
            Wheel wheel{};
            wheel.body = &w.addComponent<RigidBody>();
            wheel.body->useGravity = false;
            w.addComponent<SphereCollider>().radius = options.wheelRadius;
            ConfigurableJoint& joint = w.addComponent<ConfigurableJoint>();
            joint.connectedBody = &body;
            joint.yMotion = JointMotion::Limited;
            wheel.pivot = &child(w, "Pivot", {});
            wheel.mesh = &child(wheel.pivot->object(), "Mesh", {});
            SceneObject& skid = child(wheel.pivot->object(), "SkidMarks", {}).object();
            wheel.trail = &skid.addComponent<TrailRenderer>();
            wheel.smoke = &skid.addComponent<ParticleSystem>();
            // Set before the scene awakes, so that the smoke does not start by itself and a
            // playing system means SkidMarks started it.
            wheel.smoke->playOnAwake = false;
            wheel.marks = &skid.addComponent<SkidMarks>();
            // Both references must be there before awakeAll: a SkidMarks that awakes without them
            // logs an error and lays nothing.
            wheel.marks->wheel = wheel.body;
            wheel.marks->carController = controller;
            controller->TireMeshes.push_back(wheel.mesh);
            // Only the front pivots steer, while all four meshes are in TireMeshes.
            if (i < 2) controller->TurnTires.push_back(wheel.pivot);
            wheels.push_back(wheel);
        }

        // Comes last because awaking reads the references and sizes set above. From here on the
        // scene is live, and a component added later awakes at once.
        scene_->awakeAll();
        scene_->startPhase();
    }

    // The scene goes first, so its components are torn down while the input devices are still
    // installed; only then is the pointer to the input member withdrawn.
    ~FeedbackCar() {
        scene_.reset();
        InputDevices::setCurrent(nullptr);
    }
    // A copy would hold pointers into the other fixture's scene, and the installed devices pointer
    // refers to this object's own input member.
    FeedbackCar(const FeedbackCar&) = delete;
    FeedbackCar& operator=(const FeedbackCar&) = delete;

    // One frame of the phases the feedback runs in: update (controller, SkidMarks) and
    // late update (trails and smoke).
    void frame() {
        // The clock moves before the phases so that they see this frame's time step. The fixed
        // phase is left out, which is why grounded and the velocities a test sets are not
        // overwritten by a physics step.
        Time::beginFrame(kFrame);
        scene_->updatePhase();
        scene_->lateUpdatePhase();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }

    Scene& scene() { return *scene_; }

    InputDevices input;
    carController* controller = nullptr;
    std::vector<AudioSource*> sounds;
    std::vector<Wheel> wheels;

private:
    Transform& child(SceneObject& parent, const std::string& name, Vec3 local) {
        SceneObject& o = scene_->createObject(name, &parent.transform());
        o.transform().setLocalPosition(local);
        return o.transform();
    }

    std::unique_ptr<Scene> scene_;
};

}  // namespace greenlight::testing
