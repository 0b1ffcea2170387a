/*
 * Turns the wheel body's sideways speed and the controller's grounded flag into trail emission and
 * smoke. Creation finds the sibling components, moves the object to the wheel's bottom and copies
 * the mark width; each frame then works from those references and does nothing while the trail,
 * the wheel or the controller is absent. Enabling and disabling the component carries over to the
 * trail.
 */
#include "vehicle/skid_marks.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/scene/particle_system.hpp"
#include "engine/render/scene/trail_renderer.hpp"
#include "vehicle/car_controller.hpp"
#include "vehicle/feedback_rules.hpp"

namespace greenlight {

void SkidMarks::awake() {
    smoke = getComponent<ParticleSystem>();
    skidMark = getComponent<TrailRenderer>();
    // Off until the first update has judged the slide, so that no mark is drawn before then.
    if (TrailRenderer* trail = skidMark.get()) trail->emitting = false;

    const Transform* pivot = transform().parent();
    const Transform* wheelObject = pivot ? pivot->parent() : nullptr;
    const auto* sphere = wheelObject ? wheelObject->object().getComponent<SphereCollider>() : nullptr;
    if (sphere) {
        transform().setLocalPosition(feedback::skidMarkLocalPosition(sphere->radius));
    } else {
        logError("SkidMarks: no SphereCollider on the wheel two levels above; the marks stay where they are",
                 &object());
    }

    std::string missing;
    if (!skidMark) missing += " a TrailRenderer on its object,";
    if (!wheel) missing += " wheel,";
    if (!carController) missing += " carController,";
    if (!missing.empty()) {
        // Each entry ends in a comma and the last one is dropped here: with only the wheel unset
        // the message reads "lacks wheel; the wheel leaves no marks".
        missing.pop_back();
        logError("SkidMarks: lacks" + missing + "; the wheel leaves no marks", &object());
    }
    // Read once: this component does not pick up a later change of skidWidth.
    if (skidMark && carController) skidMark->startWidth = carController->skidWidth;
}

void SkidMarks::onEnable() {
    if (TrailRenderer* trail = skidMark.get()) trail->setEnabled(true);
}

void SkidMarks::onDisable() {
    if (TrailRenderer* trail = skidMark.get()) trail->setEnabled(false);
}

void SkidMarks::update() {
    TrailRenderer* trail = skidMark.get();
    const RigidBody* body = wheel.get();
    const greenlight::carController* car = carController.get();
    if (!trail || !body || !car) return;

    const Vec3 lv = body->transform().inverseTransformDirection(body->velocity());
    trail->emitting = feedback::skidMarkEmits(car->grounded, lv.x, car->SkidEnable);
    // Smoke is optional: without a ParticleSystem the marks are still laid.
    if (ParticleSystem* puff = smoke.get()) {
        if (trail->emitting) {
            puff->play();
        } else {
            puff->stop();
        }
    }
}

void SkidMarks::reflect(TypeBuilder<SkidMarks>& type) {
    type.field("wheel", &SkidMarks::wheel)
        .required()
        .field("carController", &SkidMarks::carController)
        .required();
}

}  // namespace greenlight
