/*
 * Pure arithmetic for floating: samplePoints places the four points, liftFactor turns a wet
 * point's depth and wave term into a factor, liftForce turns that factor into a force, and
 * waveStep eases the wave terms along.
 */
#include "water/buoyancy.hpp"

#include <algorithm>

namespace greenlight::buoyancy {

Vec3 SamplePoints::at(Side side) const {
    switch (side) {
        case Side::Back:
            return back;
        case Side::Front:
            return front;
        case Side::Left:
            return left;
        case Side::Right:
            return right;
    }
    return back;
}

SamplePoints samplePoints(Vec3 position, Vec3 right, Vec3 up, Vec3 forward, Vec3 centerOffset, float length,
                          float width) {
    const Vec3 centre = position + right * centerOffset.x + up * centerOffset.y + forward * centerOffset.z;
    const Vec3 alongHalf = forward * (length * 0.5f);
    const Vec3 acrossHalf = right * (width * 0.5f);
    return {centre - alongHalf, centre + alongHalf, centre - acrossHalf, centre + acrossHalf};
}

float liftFactor(Side side, float pointY, float surface, float waveX, float waveY) {
    // A point at -0.5 under a surface at 0 starts at 1.5; at the back, a waveX of -0.3 lowers that
    // to 1.2.
    float k = 1.0f - pointY + surface;
    switch (side) {
        case Side::Back:
            if (waveX < surface) k += waveX;
            break;
        case Side::Front:
            if (waveX > surface) k -= waveX;
            break;
        case Side::Left:
            if (waveY < surface) k += waveY;
            break;
        case Side::Right:
            if (waveY > surface) k -= waveY;
            break;
    }
    return k;
}

Vec3 liftForce(Vec3 gravity, float liftFactor, float verticalSpeed, float mass, float floatCoefficent) {
    // Gravity points down, so the negative factor turns the push upward. At lift factor 1, no
    // vertical speed and coefficient 1, four wet points together carry exactly the body's weight.
    return gravity * (liftFactor - verticalSpeed) * mass * -0.25f * floatCoefficent;
}

float waveStep(float power, float target, float stepSeconds, float waveSpeed) {
    // Without the clamp, a share above 1 would overshoot the target.
    const float share = std::clamp(stepSeconds * waveSpeed, 0.0f, 1.0f);
    return power + (target - power) * share;
}

}  // namespace greenlight::buoyancy
