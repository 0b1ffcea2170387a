/*
 * Plain arithmetic on arguments and constants: nothing is stored between calls, so the functions
 * can be called in any order and give the same answer for the same input.
 */
#include "vehicle/feedback_rules.hpp"

#include <cmath>

namespace greenlight::feedback {

namespace {
constexpr float kSpinSpeedDivisor = 3.0f;  // units/s of forward speed per degree a frame
constexpr float kEnginePitchGain = 2.0f;
}  // namespace

float tireSpinDegrees(float vz) { return vz / kSpinSpeedDivisor; }

Quat pullSteering(Quat local, float turnDegrees, float t) {
    const Vec3 e = local.eulerAngles();
    // Only the y angle of the target differs from the pivot's own; t = 0 leaves the rotation as it
    // is.
    return Quat::slerp(local, Quat::euler(e.x, turnDegrees, e.z), t);
}

bool skidSoundMuted(bool grounded, float bodySideSpeed, float skidEnable) {
    return !(grounded && std::fabs(bodySideSpeed) > skidEnable - kSkidSoundMargin);
}

float enginePitch(float engineCurveValue) { return kEnginePitchGain * engineCurveValue; }

bool skidMarkEmits(bool grounded, float wheelSideSpeed, float skidEnable) {
    return grounded && std::fabs(wheelSideSpeed) > skidEnable;
}

Vec3 skidMarkLocalPosition(float wheelRadius) { return {0, kSkidMarkLift - wheelRadius, 0}; }

}  // namespace greenlight::feedback
