#include "game/flipped_car_respawn.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "vehicle/car_controller.hpp"

namespace greenlight {

namespace {

// The body's up axis against the world's: 1 upright, 0 on its side, −1 on its roof.
constexpr float kUpright = 0.8f;  // driving, on a slope or a ramp included
constexpr float kTipped = 0.25f;  // more than about 75° over: it will not right itself
constexpr float kDegreesPerRadian = 57.2957795f;

}  // namespace

carController* FlippedCarRespawn::playerCar() {
    if (carController* car = car_.get(); car && car->isActiveAndEnabled()) return car;
    car_ = {};
    lastGood_.reset();
    tippedFor_ = 0;
    for (carController* candidate : scene().findComponents<carController>()) {
        if (!candidate->isActiveAndEnabled() || !candidate->body()) continue;
        car_ = Ref<carController>(*candidate);
        return candidate;
    }
    return nullptr;
}

void FlippedCarRespawn::fixedUpdate() {
    carController* car = playerCar();
    if (!car || car->AirVehicle) return;  // a flyer is never on the ground to be put back on
    const float dt = Time::fixedDeltaTime();
    const Transform& body = car->transform();
    const float upright = body.up().y;

    if (car->grounded && upright > kUpright) {
        tippedFor_ = 0;
        sinceRecorded_ += dt;
        if (!lastGood_ || sinceRecorded_ >= recordEvery) {
            const Vec3 forward = body.forward();
            lastGood_ = Spot{body.position(), std::atan2(forward.x, forward.z) * kDegreesPerRadian};
            sinceRecorded_ = 0;
        }
        return;
    }
    tippedFor_ = upright < kTipped ? tippedFor_ + dt : 0;
    if (tippedFor_ >= secondsOnRoof && lastGood_) respawn(*car, *lastGood_);
}

void FlippedCarRespawn::respawn(carController& car, const Spot& spot) {
    tippedFor_ = 0;
    car.transform().setPositionAndRotation(spot.position + Vec3{0, dropHeight, 0},
                                           Quat::euler(0, spot.heading, 0));
    // The wheels move with the body (they hang below it); every part comes to rest.
    for (RigidBody* part : car.object().getComponentsInChildren<RigidBody>(true)) {
        part->setVelocity(Vec3::zero());
        part->setAngularVelocity(Vec3::zero());
    }
}

void FlippedCarRespawn::reflect(TypeBuilder<FlippedCarRespawn>& type) {
    type.field("secondsOnRoof", &FlippedCarRespawn::secondsOnRoof)
        .range(ValidRange::above(0, 3600))
        .field("recordEvery", &FlippedCarRespawn::recordEvery)
        .range(ValidRange::above(0, 60))
        .field("dropHeight", &FlippedCarRespawn::dropHeight)
        .range(ValidRange::between(0, 100));
}

}  // namespace greenlight
