/*
 * Breaks boxes and spheres down into straight world-space segments. Each one goes through line(),
 * which appends to a list that grows until clear().
 */
#include "engine/render/debug_draw.hpp"

#include <cmath>

namespace greenlight {

namespace {

constexpr int kCircleSegments = 32;

}  // namespace

void DebugDraw::line(Vec3 from, Vec3 to, Color color) { lines_.push_back({from, to, color}); }

void DebugDraw::wireBox(Vec3 center, Vec3 size, Color color, Quat rotation) {
    const Vec3 h = size * 0.5f;
    // Bit 0 picks the x side, bit 1 y and bit 2 z: corner 5 (binary 101) is +x, -y, +z before
    // rotation.
    auto corner = [&](int i) {
        const Vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        return center + rotation * local;
    };
    // Corners are numbered by their bits (x, y, z); an edge joins corners one bit apart.
    for (int i = 0; i < 8; ++i) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            // Starting only where the bit is clear adds each of the 12 edges once.
            if (!(i & bit)) line(corner(i), corner(i | bit), color);
        }
    }
}

void DebugDraw::wireSphere(Vec3 center, float radius, Color color) {
    const Vec3 axes[3][2] = {
        {Vec3::right(), Vec3::up()}, {Vec3::up(), Vec3::forward()}, {Vec3::forward(), Vec3::right()}};
    for (const auto& plane : axes) {
        auto at = [&](int k) {
            const float a = static_cast<float>(k) * 2 * kPi / kCircleSegments;
            return center + (plane[0] * std::cos(a) + plane[1] * std::sin(a)) * radius;
        };
        // The last segment ends at k = 32, a full turn, which closes the circle.
        for (int k = 0; k < kCircleSegments; ++k) line(at(k), at(k + 1), color);
    }
}

}  // namespace greenlight
