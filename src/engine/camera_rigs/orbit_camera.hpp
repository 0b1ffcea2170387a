#pragma once

// The garage's view around the displayed vehicle: the camera circles `target` at
// `distance` metres, looking at it. A one-finger drag (or a mouse drag) spins it
// round and tilts it within the pitch limits; while nobody drags it turns by itself
// at `idleSpin`. Two fingers pinching, or the mouse wheel, zoom the field of view of
// the Camera on the same object, kept between `minFieldOfView` and `maxFieldOfView`.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class InputDevices;

class OrbitCamera : public Component {
public:
    Ref<Transform> target;
    float distance = 6.0f;         // metres from the target
    float aimHeight = 0.5f;        // metres above the target that the camera looks at
    float yaw = 0;                 // degrees round the target; 0 looks along +z
    float pitch = 15.0f;           // degrees above the horizontal
    float minPitch = 5.0f;         // degrees
    float maxPitch = 60.0f;        // degrees
    float yawSpeed = 0.3f;         // degrees per pixel dragged sideways
    float pitchSpeed = 0.15f;      // degrees per pixel dragged up or down
    float idleSpin = 0;            // degrees per second while nobody drags
    float pinchZoom = 0.05f;       // degrees of field of view per pixel the fingers close or spread
    float wheelZoom = 2.0f;        // degrees of field of view per wheel step
    float minFieldOfView = 50.0f;  // degrees
    float maxFieldOfView = 60.0f;  // degrees

    void lateUpdate() override;

    static void reflect(TypeBuilder<OrbitCamera>& t);

private:
    // Degrees the field of view changes by this frame: negative zooms in.
    float zoomInput(const InputDevices& input) const;
};

}  // namespace greenlight
