#pragma once

// The numbers behind what the player sees and hears of the vehicle: wheel spin, the
// shown front-wheel angle, the skid sound, the engine pitch and where skid marks are
// laid. carController and SkidMarks read their scene objects, ask these functions and
// apply the answers, so each rule can be checked without a world.

#include "engine/core/math.hpp"

namespace greenlight::feedback {

// The skid sound starts a little before the marks do: it plays above SkidEnable − 0.1
// of the body's side speed, the marks above SkidEnable of the wheel's own.
inline constexpr float kSkidSoundMargin = 0.1f;
// Units above the bottom of the wheel at which the skid trail is laid, so that it does
// not flicker into the road surface.
inline constexpr float kSkidMarkLift = 0.03f;

// Degrees a wheel mesh turns about its right axis in one frame at forward speed `vz`
// (units/s, body axes). Per frame, not per second: the spin rate follows the frame
// rate, as the vehicle's tuning expects. Positive turns the front of the wheel down.
float tireSpinDegrees(float vz);

// One pull of a steering pivot's local rotation toward `turnDegrees` about its up
// axis, by the factor `t` (0..1), keeping the pivot's own x and z Euler angles.
Quat pullSteering(Quat local, float turnDegrees, float t);

// Whether the skid sound is silent: always in the air, and on the ground unless the
// body's side speed (units/s) is strictly above skidEnable − kSkidSoundMargin.
bool skidSoundMuted(bool grounded, float bodySideSpeed, float skidEnable);

// Engine pitch for a value of the vehicle's engine curve: 0.5 plays the clip as
// recorded, 1 an octave up.
float enginePitch(float engineCurveValue);

// Whether a wheel lays a skid mark: grounded and its own side speed (units/s, the
// wheel's axes) strictly above skidEnable.
bool skidMarkEmits(bool grounded, float wheelSideSpeed, float skidEnable);

// Local position of the skid-mark object below a wheel of radius `wheelRadius`, two
// levels down from the wheel like the mesh.
Vec3 skidMarkLocalPosition(float wheelRadius);

}  // namespace greenlight::feedback
