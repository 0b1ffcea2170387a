#pragma once

#include "engine/core/math.hpp"

namespace greenlight {

// Channel-wise blend, t = 0 gives a and t = 1 gives b.
constexpr Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

}  // namespace greenlight
