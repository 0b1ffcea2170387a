#pragma once

// A steering wheel built in code: one object, as the HUD's wheel image is, carrying the
// wheel and its spin back, placed at a screen position, and fingers placed around it
// by their angle.

#include <cmath>

#include "controls/steering_wheel.hpp"
#include "controls/steering_wheel_rotate_back.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/pointer_events.hpp"

namespace greenlight::testing {

inline constexpr Vec2 kWheelCentre{200, 520};  // pixels, y downward
inline constexpr float kFingerRadius = 80;     // pixels from the centre

// The wheel's spin back starts switched off, as after a finger took hold.
inline SteeringWheel& addWheel(Scene& scene, float maxAngle, float returnValue) {
    SceneObject& image = scene.createObject("steeringWheel");
    image.transform().setPosition({kWheelCentre.x, kWheelCentre.y, 0});
    auto& back = image.addComponent<SteeringWheelRotateBack>();
    auto& wheel = image.addComponent<SteeringWheel>();
    wheel.steeringWheel = &image;
    wheel.backToZeroDegreeRotation = &back;
    wheel.maxAngle = maxAngle;
    wheel.returnValue = returnValue;
    back.steeringWheel = &wheel;
    back.setEnabled(false);
    return wheel;
}

// A finger at `degrees` round the wheel: 0 straight below the centre, 90 to its left,
// growing clockwise on the screen.
inline ui::PointerEvent fingerAt(float degrees, int pointerId = 1) {
    const float r = degrees * kDegToRad;
    ui::PointerEvent e;
    e.pointerId = pointerId;
    e.position = {kWheelCentre.x - kFingerRadius * std::sin(r), kWheelCentre.y + kFingerRadius * std::cos(r)};
    return e;
}

// The difference between two angles in degrees, the short way round.
inline float angleGap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

}  // namespace greenlight::testing
