/*
 * Swings a pedestrian's body from side to side about the rotation it had in awake(), following a
 * sine of the time passed, and holds its animator at speed zero.
 */
#include "platform/traffic/standing_pedestrian_controller.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "platform/traffic/animator.hpp"
#include "platform/traffic/traffic_network.hpp"

namespace greenlight {

void StandingPedestrianController::awake() {
    scene().service<TrafficNetwork>().addStandingPedestrian(*this);
    animator_ = object().getComponentInChildren<Animator>(true);
    facing_ = transform().localRotation();
}

void StandingPedestrianController::update() {
    clock_ += Time::deltaTime();
    if (Animator* a = animator_.get()) a->setSpeed(0);
    // Keeps a zero or negative period out of the division below.
    float period = std::max(lookPeriod, 0.1f);
    // With 25 degrees and 7 s, it is turned 25 at 1.75 s and -25 at 5.25 s.
    float yaw = lookAngle * std::sin(clock_ / period * 2 * kPi);
    // Built from the stored facing each time, so the turns do not add up.
    transform().setLocalRotation(facing_ * Quat::angleAxis(yaw, Vec3::up()));
}

void StandingPedestrianController::reflect(TypeBuilder<StandingPedestrianController>& t) {
    t.field("lookAngle", &StandingPedestrianController::lookAngle)
        .field("lookPeriod", &StandingPedestrianController::lookPeriod);
}

}  // namespace greenlight
