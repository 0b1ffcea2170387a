#pragma once

// The arithmetic of a floating body, apart from any world: where it samples the water,
// how hard each wet sample point is pushed up, and how the two rocking waves move.
// FloatingPhysicSystem asks the world which points are wet and applies what these give.

#include <array>

#include "engine/core/math.hpp"

namespace greenlight::buoyancy {

// The four sample points, in the order the body tests and pushes them.
enum class Side { Back, Front, Left, Right };
inline constexpr std::array<Side, 4> kPushOrder{Side::Back, Side::Front, Side::Left, Side::Right};

struct SamplePoints {
    Vec3 back, front, left, right;

    Vec3 at(Side side) const;
};

// Around a centre `centerOffset` away from the body's origin in its own axes (x right,
// y up, z forward), `length` apart fore and aft and `width` apart side to side.
// Axes are the body's world axes; scale plays no part.
SamplePoints samplePoints(Vec3 position, Vec3 right, Vec3 up, Vec3 forward, Vec3 centerOffset, float length,
                          float width);

// One plus the depth of a wet point below `surface`, with the wave term of its side:
// the fore-and-aft wave `waveX` lowers the lift at the back while it is below the
// surface height and at the front while it is above it; `waveY` does the same for left
// and right. (Against a surface at height 0 that is simply the sign of the wave.)
float liftFactor(Side side, float pointY, float surface, float waveX, float waveY);

// The push on one wet point: a quarter of the body's weight per unit of `liftFactor`,
// less its vertical speed, times `floatCoefficent`. Rising faster than the lift factor
// pulls the point down; nothing clamps it.
Vec3 liftForce(Vec3 gravity, float liftFactor, float verticalSpeed, float mass, float floatCoefficent);

// A wave term moved toward `target` by the share `stepSeconds` × `waveSpeed` (clamped
// to [0, 1]) of the way.
float waveStep(float power, float target, float stepSeconds, float waveSpeed);

}  // namespace greenlight::buoyancy
