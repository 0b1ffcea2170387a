#pragma once

// Plain values of the physics layer: layer masks and materials.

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

// How two colliders' friction or bounciness make the value of their contact. When the
// two differ, the one listed later wins (Maximum over Multiply over Minimum over Average).
enum class MaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicsMaterial {
    float friction = 0.6f;    // Coulomb coefficient; 0 slides freely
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
