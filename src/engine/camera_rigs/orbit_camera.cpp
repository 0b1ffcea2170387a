/*
 * Each lateUpdate() turns the frame's drag into yaw and pitch, applies wheel and pinch to the
 * field of view, and then places the camera on a sphere about the target, facing its centre.
 * Angles and zoom change even without a target; only the placement needs one. Yaw and pitch are
 * reflected fields that the drag writes to directly, so the values a scene sets are the starting
 * view.
 */
#include "engine/camera_rigs/orbit_camera.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/render/scene/scene_camera.hpp"

namespace greenlight {

float OrbitCamera::zoomInput(const InputDevices& input) const {
    float change = -input.wheel().y * wheelZoom;  // scrolling away zooms in
    const auto touches = input.touches();
    if (touches.size() == 2) {
        const Vec2 a = touches[0].position, b = touches[1].position;
        const float apart = (a - b).length();
        // Taking each finger's delta off its position gives the gap of the frame before. If that
        // was 100 pixels and is now 120, the change is -20 * 0.05 = -1 degree.
        const float before = ((a - touches[0].delta) - (b - touches[1].delta)).length();
        change -= (apart - before) * pinchZoom;  // spreading the fingers zooms in
    }
    return change;
}

void OrbitCamera::lateUpdate() {
    const InputDevices& input = InputDevices::current();
    const auto touches = input.touches();
    Vec2 drag{};
    if (touches.size() == 1) {
        drag = touches[0].delta;
    } else if (touches.empty() && input.held(MouseButton::Left)) {
        drag = input.mouseDelta();
    }
    if (drag != Vec2{}) {
        yaw += drag.x * yawSpeed;
        pitch += drag.y * pitchSpeed;  // dragging down lifts the camera to look down on the car
    } else if (touches.empty() && !input.held(MouseButton::Left)) {
        // Unscaled time keeps the turn at the same speed whatever the time scale. A finger or
        // button held still also stops it, since this branch needs both to be absent.
        yaw += idleSpin * Time::unscaledDeltaTime();
    }
    yaw = wrapDegrees(yaw);
    pitch = std::clamp(pitch, minPitch, maxPitch);

    if (SceneCamera* camera = getComponent<SceneCamera>()) {
        // std::clamp needs its lower limit not to exceed the upper one, so the two fields are
        // sorted in case a scene has them swapped.
        const float low = std::min(minFieldOfView, maxFieldOfView),
                    high = std::max(minFieldOfView, maxFieldOfView);
        camera->fieldOfView = std::clamp(camera->fieldOfView + zoomInput(input), low, high);
    }

    const Transform* around = target.get();
    if (!around) return;
    const Vec3 focus = around->position() + Vec3::up() * aimHeight;
    const Quat turn = Quat::euler(pitch, yaw, 0);
    const Vec3 position = focus + turn * Vec3{0, 0, -distance};
    transform().setPositionAndRotation(position, Quat::lookRotation(focus - position));
}

void OrbitCamera::reflect(TypeBuilder<OrbitCamera>& t) {
    t.field("target", &OrbitCamera::target)
        .required()
        .field("distance", &OrbitCamera::distance)
        .field("aimHeight", &OrbitCamera::aimHeight)
        .field("yaw", &OrbitCamera::yaw)
        .field("pitch", &OrbitCamera::pitch)
        .field("minPitch", &OrbitCamera::minPitch)
        .field("maxPitch", &OrbitCamera::maxPitch)
        .field("yawSpeed", &OrbitCamera::yawSpeed)
        .field("pitchSpeed", &OrbitCamera::pitchSpeed)
        .field("idleSpin", &OrbitCamera::idleSpin)
        .field("pinchZoom", &OrbitCamera::pinchZoom)
        .field("wheelZoom", &OrbitCamera::wheelZoom)
        .field("minFieldOfView", &OrbitCamera::minFieldOfView)
        .field("maxFieldOfView", &OrbitCamera::maxFieldOfView);
}

}  // namespace greenlight
