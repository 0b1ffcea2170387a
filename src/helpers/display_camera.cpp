/*
 * Circles a camera round a target by advancing one angle each late update and recomputing the
 * whole pose from it and the target's current position and heading. Without a target the camera
 * stays put while the angle still advances.
 */
#include "helpers/display_camera.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"

namespace greenlight {

Vec3 displayOrbitPoint(Vec3 centre, float heading, float radius, float height, float angle) {
    // A nose along +x gives heading 90, which turns the -z offset to -x, so angle 0 is still
    // behind the target.
    const Vec3 out = Quat::angleAxis(heading + angle, Vec3::up()) * Vec3{0, 0, -radius};
    return centre + out + Vec3::up() * height;
}

void DisplayCamera::onEnable() {
    angle_ = startAngle;
    place();
}

void DisplayCamera::lateUpdate() {
    // Wrapping turns 181 into -179 without a jump in the view: the bob doubles the angle, so it
    // shifts by two whole cycles.
    angle_ = std::remainder(angle_ + speed * Time::deltaTime(), 360.0f);
    place();
}

void DisplayCamera::place() {
    const Transform* shown = target.get();
    if (!shown) return;
    const Vec3 centre = shown->position();
    const float rise = bob * std::sin(2 * (angle_ - startAngle) * kDegToRad);
    const Vec3 nose = shown->forward();
    const float heading = std::atan2(nose.x, nose.z) * kRadToDeg;
    const Vec3 at = displayOrbitPoint(centre, heading, radius, height + rise, angle_);
    transform().setPositionAndRotation(at, Quat::lookRotation(centre + Vec3::up() * aimHeight - at));
}

void DisplayCamera::reflect(TypeBuilder<DisplayCamera>& t) {
    t.field("target", &DisplayCamera::target)
        .required()
        .field("radius", &DisplayCamera::radius)
        .field("height", &DisplayCamera::height)
        .field("aimHeight", &DisplayCamera::aimHeight)
        .field("speed", &DisplayCamera::speed)
        .field("startAngle", &DisplayCamera::startAngle)
        .field("bob", &DisplayCamera::bob);
}

}  // namespace greenlight
