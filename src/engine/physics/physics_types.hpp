#pragma once

// Plain values of the physics layer: layer masks, poses, bounds and materials.

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace greenlight {

// One bit per layer number (0–31).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
// What ray casts see unless told otherwise: everything but "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << layers::kIgnoreRaycast);

constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1} << layer : LayerMask{0};
}

struct Pose {
    Vec3 position;
    Quat rotation;
    constexpr bool operator==(const Pose&) const = default;
};

// An axis-aligned box in world space.
struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size along each axis

    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    bool contains(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool intersects(const Bounds& o) const {
        Vec3 d = center - o.center, e = extents + o.extents;
        return std::fabs(d.x) <= e.x && std::fabs(d.y) <= e.y && std::fabs(d.z) <= e.z;
    }
};

// How two colliders' friction or bounciness make the value of their contact. When the
// two differ, the one listed later wins (Maximum over Multiply over Minimum over Average).
enum class MaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicsMaterial {
    float friction = 0.6f;   // Coulomb coefficient; 0 slides freely
    float bounciness = 0.0f;  // 0 no bounce, 1 keeps the full normal speed
    MaterialCombine frictionCombine = MaterialCombine::Average;
    MaterialCombine bounceCombine = MaterialCombine::Average;
    constexpr bool operator==(const PhysicsMaterial&) const = default;

    // Scene fields, read as a record.
    template <class Fields>
    static void reflect(Fields& f) {
        f.field("friction", &PhysicsMaterial::friction)
            .field("bounciness", &PhysicsMaterial::bounciness)
            .field("frictionCombine", &PhysicsMaterial::frictionCombine)
            .field("bounceCombine", &PhysicsMaterial::bounceCombine);
    }
};

}  // namespace greenlight
