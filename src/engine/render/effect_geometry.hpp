#pragma once

// Vertices that trails and particles build on the CPU each frame and the renderer
// streams to the GPU: unlit, vertex-coloured, optionally textured.

#include "engine/core/math.hpp"

namespace greenlight {

struct EffectVertex {
    Vec3 position;  // world, metres
    Vec2 uv;
    Color color;  // straight (not premultiplied) alpha
};

enum class EffectBlend {
    Alpha,     // smoke, skid marks: covers what is behind by its alpha
    Additive,  // sparks, glows: adds its colour × alpha
};

}  // namespace greenlight
