#include "controls/steering_wheel.hpp"

#include <algorithm>
#include <cmath>

#include "controls/steering_wheel_rotate_back.hpp"
#include "engine/core/engine_context.hpp"
#include "engine/core/object.hpp"

namespace greenlight {

// The run's statics start over with the engine context (at each test's start).
static const ResetHook kStaticsStartOver{[] { SteeringWheel::axis = 0; }};

float pointerAngle(Vec2 wheelCentre, Vec2 pointer) {
    // The screen's y grows downward, so the vertical difference is taken the other way
    // round to keep "clockwise on the screen" growing.
    return std::atan2(wheelCentre.x - pointer.x, pointer.y - wheelCentre.y);
}

float wrappedStep(float delta) {
    float d = std::clamp(delta - std::floor(delta / 360.0f) * 360.0f, 0.0f, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

void SteeringWheel::OnPointerDown(const ui::PointerEvent& event) {
    // A spin back in progress stops where it is; rotation keeps its value.
    if (auto* back = backToZeroDegreeRotation.get()) back->setEnabled(false);
    dragged_ = false;
    angle = pointerAngle(centre(), event.position);
    zRot = wheelAngle() + angle * kRadToDeg;
    // The same angle again, with any tilt about the other axes cleared.
    showWheelAt(zRot - angle * kRadToDeg);
}

void SteeringWheel::RotateWheel(const ui::PointerEvent& event) {
    dragged_ = true;
    const float current = wheelAngle();
    angle = pointerAngle(centre(), event.position);
    // The angle that keeps the wheel at the same offset to the finger as last time.
    const float target = zRot - angle * kRadToDeg;
    rotation += wrappedStep(current - target);

    if (-maxAngle < rotation && rotation < maxAngle) {
        showWheelAt(target);
    } else if (rotation > maxAngle) {
        rotation = maxAngle;
        showWheelAt(-maxAngle);
    } else if (rotation < -maxAngle) {
        rotation = -maxAngle;
        showWheelAt(maxAngle);
    }
    // At the limit the reference moves with the finger, so the wheel turns back from
    // the limit as soon as the finger reverses.
    zRot = wheelAngle() + angle * kRadToDeg;
    publishAxis();
}

void SteeringWheel::OnDragEnd() {
    if (!spinBackToCenter) return;
    if (auto* back = backToZeroDegreeRotation.get()) back->setEnabled(true);
}

void SteeringWheel::turnToward(float targetRotation, float maxStep) {
    if (auto* back = backToZeroDegreeRotation.get()) back->setEnabled(false);
    const float limited = std::clamp(targetRotation, -maxAngle, maxAngle);
    rotation =
        rotation < limited ? std::min(rotation + maxStep, limited) : std::max(rotation - maxStep, limited);
    showWheelAt(-rotation);
    // Keeps a finger that drags next turning from here.
    zRot = wheelAngle() + angle * kRadToDeg;
    publishAxis();
}

float SteeringWheel::wheelAngle() const {
    const SceneObject* wheel = steeringWheel.get();
    return wheel ? wheel->transform().eulerAngles().z : 0.0f;
}

void SteeringWheel::onPointerDown(const ui::PointerEvent& event) { OnPointerDown(event); }

void SteeringWheel::onPointerUp(const ui::PointerEvent&) {
    if (!dragged_) OnDragEnd();
}

Vec2 SteeringWheel::centre() const {
    const SceneObject* wheel = steeringWheel.get();
    if (!wheel) return {};
    const Vec3 p = wheel->transform().position();
    return {p.x, p.y};
}

void SteeringWheel::showWheelAt(float degrees) const {
    if (SceneObject* wheel = steeringWheel.get())
        wheel->transform().setRotation(Quat::angleAxis(degrees, Vec3::forward()));
}

void SteeringWheel::publishAxis() const { axis = returnValue / maxAngle * rotation; }

void SteeringWheel::reflect(TypeBuilder<SteeringWheel>& type) {
    type.field("steeringWheel", &SteeringWheel::steeringWheel)
        .required()
        .field("backToZeroDegreeRotation", &SteeringWheel::backToZeroDegreeRotation)
        .required()
        .field("maxAngle", &SteeringWheel::maxAngle)
        .range(ValidRange::above(0, 1e4))  // the axis divides by it
        .field("returnValue", &SteeringWheel::returnValue)
        .field("spinBackToCenter", &SteeringWheel::spinBackToCenter)
        .field("spinBackToCenterPositionSpeed", &SteeringWheel::spinBackToCenterPositionSpeed)
        .operation("OnDragEnd", &SteeringWheel::OnDragEnd);
}

}  // namespace greenlight
