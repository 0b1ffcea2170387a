/*
 * Chooses a starting angle once, on enabling, and then places the camera anew in every late
 * update. onEnable holds the car and its heading; lateUpdate advances the angle, asks clearToward
 * how much of the way is free and sets the pose. Both return early without a car, because the
 * private helpers use car_ unchecked.
 */
#include "game/finish_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera_rigs/view_clearance.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "vehicle/car_controller.hpp"

namespace greenlight {
namespace {

constexpr int kAngles = 12;  // 30 degrees apart, all the way round

}  // namespace

// Odd attempts add and even ones subtract: from 40 the order is 40, 70, 10, 100, -20. The twelfth
// adds 180, so twelve attempts go round without a repeat.
float FinishCamera::tryAngle(float start, int attempt) {
    const int step = (attempt + 1) / 2;
    return start + static_cast<float>(attempt % 2 == 1 ? step : -step) * 30.0f;
}

void FinishCamera::onEnable() {
    car_ = {};
    for (carController* car : scene().findComponents<carController>())
        if (car->isActiveAndEnabled()) car_ = &car->transform();
    const Transform* car = car_.get();
    if (!car) return;
    const Vec3 forward = car->forward();
    heading_ = std::atan2(forward.x, forward.z) * kRadToDeg;
    // Kept when no angle is wholly clear.
    angle_ = startAngle;
    for (int attempt = 0; attempt < kAngles; ++attempt) {
        const float angle = tryAngle(startAngle, attempt);
        if (clearToward(placeAt(angle)) >= 1) {
            angle_ = angle;
            break;
        }
    }
    lateUpdate();
}

void FinishCamera::lateUpdate() {
    const Transform* car = car_.get();
    if (!car) return;
    angle_ += circleSpeed * Time::deltaTime();
    const Vec3 from = eye();
    Vec3 place = placeAt(angle_);
    const float share = clearToward(place);
    // Stops just short of the scenery: a share of 0.6 gives 0.55 of the way. The floor of 0.2
    // keeps the camera off the eye point, where toCar would have no direction.
    if (share < 1) place = from + (place - from) * std::max(share - 0.05f, 0.2f);
    const Vec3 toCar = from - place;
    const Vec3 right = Vec3{toCar.z, 0, -toCar.x}.normalized();
    transform().setPositionAndRotation(place, Quat::lookRotation(toCar + right * sideOffset));
}

float FinishCamera::clearToward(Vec3 place) {
    const Transform& car = *car_.get();
    const Vec3 body = car.position() + Vec3::up() * 0.3f;
    return std::min(clearShareOfView(scene(), eye(), place, car),
                    clearShareOfView(scene(), body, place, car));
}

Vec3 FinishCamera::eye() const { return car_.get()->position() + Vec3::up() * aimHeight; }

// heading_ stays as it was on enabling, so a car that still turns moves the circle but does not
// swing it.
Vec3 FinishCamera::placeAt(float angle) const {
    const Vec3 round = Quat::angleAxis(heading_ + angle, Vec3::up()) * Vec3{0, 0, -distance};
    return car_.get()->position() + round + Vec3::up() * height;
}

void FinishCamera::reflect(TypeBuilder<FinishCamera>& t) {
    t.field("distance", &FinishCamera::distance)
        .field("height", &FinishCamera::height)
        .field("aimHeight", &FinishCamera::aimHeight)
        .field("startAngle", &FinishCamera::startAngle)
        .field("circleSpeed", &FinishCamera::circleSpeed)
        .field("sideOffset", &FinishCamera::sideOffset);
}

}  // namespace greenlight
