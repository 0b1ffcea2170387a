/*
 * Turns pedal, key, speed and attitude numbers into counts, signs, drags and forces. The functions
 * hold no state and call no physics, so a result depends on the arguments alone. Speed tests
 * against one limit are strict on both sides, which leaves a neutral band that includes the limit
 * itself.
 */
#include "vehicle/drive_rules.hpp"

namespace greenlight::drive {

// Opposed inputs add up rather than cancel: pedal 1 with key -1 gives 2.
int drivePushCount(float accelFwd, float moveV) {
    int pushes = 0;
    if (accelFwd > kInputThreshold) ++pushes;
    if (accelFwd < -kInputThreshold) ++pushes;
    if (moveV > kInputThreshold) ++pushes;
    if (moveV < -kInputThreshold) ++pushes;
    return pushes;
}

int SteeringTwists::sum() const {
    int total = 0;
    for (int i = 0; i < count; ++i) total += signs[static_cast<std::size_t>(i)];
    return total;
}

// Each of the three tests adds at most one sign, so the index stays inside the array. With vz 5,
// moveV 1 and accelFwd 1 the sum is +2; with vz -5, moveV -1 and accelFwd 1 the reverse branch
// wins and it is -1.
SteeringTwists steeringTwists(float vz, float moveV, float accelFwd) {
    SteeringTwists twists;
    auto add = [&](std::int8_t sign) { twists.signs[static_cast<std::size_t>(twists.count++)] = sign; };
    if (vz > kInputThreshold || moveV > kInputThreshold) add(+1);
    // A reversing car with the reverse key steers like one; otherwise a forward pedal
    // steers forward even from a standstill.
    if (vz < -kInputThreshold && moveV < -kInputThreshold)
        add(-1);
    else if (accelFwd > kInputThreshold)
        add(+1);
    if (vz < -kInputThreshold && accelFwd < -kInputThreshold) add(-1);
    return twists;
}

float tiltDegrees(Vec3 bodyUp) { return angleBetween(bodyUp, Vec3::up()); }

float frictionTiltFactor(float tiltDeg) { return tiltDeg / -90.0f + 1.0f; }

float slideShare(Vec3 localVelocity) {
    float speed = localVelocity.length();
    return speed > 1e-5f ? localVelocity.x / speed : 0.0f;
}

bool gripsAt(float speed) { return speed > kSpeedThreshold; }

int brakeSign(float vz) {
    if (vz > kSpeedThreshold) return -1;
    if (vz < -kSpeedThreshold) return +1;
    return 0;
}

float groundLinearDrag(float speed) { return speed < kSpeedThreshold ? kStandingDrag : kRollingDrag; }

float flyingLinearDrag(float speed) { return speed < kSpeedThreshold ? kStandingDrag : kFlyingDrag; }

float flyingThrustShare(float moveV) {
    if (moveV > kInputThreshold) return 1.0f;
    if (moveV < -kInputThreshold) return 0.5f;
    return 0.0f;
}

// dt must not be zero. With upForce 0, gravityY -10, dt 0.02 and upDown 1 the bracket is 500 and
// the result 10 along bodyUp.
Vec3 flyingLift(float upForce, float gravityY, float dt, Vec3 bodyUp, float upDown) {
    return (bodyUp * (upForce - gravityY / dt)) * upDown * dt;
}

Vec3 flatten(Vec3 v) { return v - Vec3::up() * dot(v, Vec3::up()); }

}  // namespace greenlight::drive
