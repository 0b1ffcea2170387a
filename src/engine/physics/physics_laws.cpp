#include "engine/physics/physics_laws.hpp"

#include <algorithm>
#include <limits>

namespace greenlight::physics {

Vec3 applyDrag(Vec3 velocity, float drag, float dt) {
    float factor = 1.0f + std::max(drag, 0.0f) * dt;
    return velocity / factor;
}

float terminalSpeed(float acceleration, float drag) {
    if (drag <= 0.0f) return std::numeric_limits<float>::infinity();
    // A step adds a·dt and the drag divides by (1 + c·dt); the fixed point
    // v = (v + a·dt) / (1 + c·dt) is v = a / c for any dt.
    return acceleration / drag;
}

float combineMaterial(float a, MaterialCombine modeA, float b, MaterialCombine modeB) {
    switch (std::max(modeA, modeB)) {
        case MaterialCombine::Average:
            return (a + b) * 0.5f;
        case MaterialCombine::Minimum:
            return std::min(a, b);
        case MaterialCombine::Multiply:
            return a * b;
        case MaterialCombine::Maximum:
            return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

Vec3 clampAngularVelocity(Vec3 angularVelocity, float maxRadiansPerSecond) {
    float limit = std::max(maxRadiansPerSecond, 0.0f);
    float speed = angularVelocity.length();
    if (speed <= limit || speed == 0.0f) return angularVelocity;
    return angularVelocity * (limit / speed);
}

}  // namespace greenlight::physics
