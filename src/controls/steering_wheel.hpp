#pragma once

// The on-screen steering wheel: an image in the screen-space UI that the player turns
// with one finger. It keeps the accumulated turn in degrees (clockwise on the screen is
// positive) and publishes the steering value in the static `axis`, which
// Mobile_Controls copies into the vehicle's steering once per frame.
//
// The wheel's screen position (its transform's position, which the UI layout keeps in
// pixels) is the centre of the turn; the image shows −rotation degrees about the
// screen's normal. It sits on the wheel image and hears that widget's pointer events:
// a touch takes hold, each drag turns, the end of the drag lets go.

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/pointer_events.hpp"

namespace greenlight {

class SteeringWheelRotateBack;

// The pointer's angle around the wheel in radians, in screen pixels with y downward:
// 0 with the finger straight below the centre, +π/2 to its left, growing as the
// finger goes round clockwise on the screen.
float pointerAngle(Vec2 wheelCentre, Vec2 pointer);

// A change of the wheel's angle, in degrees, folded into (−180, 180], so that an angle
// that passes 0/360 between two events counts as the short way round.
float wrappedStep(float delta);

class SteeringWheel : public Component, public ui::PointerHandler {
public:
    // ---- editor fields (reflect() gives the order of the data) ----

    // Both references are the scene's objects.
    Ref<SceneObject> steeringWheel;                         // the wheel image: centre and shown turn
    Ref<SteeringWheelRotateBack> backToZeroDegreeRotation;  // switched on and off from here
    float maxAngle = 360;                                   // degrees, largest turn either way
    float returnValue = 180;                                // axis at a full turn of maxAngle
    bool spinBackToCenter = true;
    std::int32_t spinBackToCenterPositionSpeed = 500;  // degrees per second

    // ---- run-time state ----

    // Degrees within ±maxAngle, positive clockwise on the screen. Starts at 0 in each
    // scene.
    float rotation = 0;

    // Steering output, returnValue / maxAngle × rotation. Shared by every wheel and
    // kept across scene loads until a wheel writes it again.
    static inline float axis = 0;

    // ---- hooks and operations ----

    void OnPointerDown(const ui::PointerEvent& event);
    void RotateWheel(const ui::PointerEvent& event);
    void OnDragEnd();

    // Turns the wheel toward `targetRotation` degrees by at most `maxStep` degrees, as a
    // hand on it would (the keyboard's steering): the spin back stops, the image and
    // axis follow. OnDragEnd() lets go.
    void turnToward(float targetRotation, float maxStep);

    // The wheel image's angle about the screen's normal, in [0, 360); 0 without one.
    float wheelAngle() const;

    void onPointerDown(const ui::PointerEvent& event) override;
    void onDrag(const ui::PointerEvent& event) override { RotateWheel(event); }
    void onEndDrag(const ui::PointerEvent&) override { OnDragEnd(); }
    void onPointerUp(const ui::PointerEvent& event) override;

    static void reflect(TypeBuilder<SteeringWheel>& type);

private:
    Vec2 centre() const;
    void showWheelAt(float degrees) const;
    void publishAxis() const;

    float zRot = 0;   // degrees: the wheel's angle plus the pointer angle, at the last event
    float angle = 0;  // radians: the pointer angle at the last event
    // Whether the press being held has dragged; a touch that lifts without a drag
    // gets no end of drag from the UI, yet lets go of the wheel all the same.
    bool dragged_ = false;
};

}  // namespace greenlight
