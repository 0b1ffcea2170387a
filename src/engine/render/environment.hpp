#pragma once

// The scene-wide light of a frame: one sun, ambient light, fog and the sky behind
// everything.

#include "engine/core/math.hpp"

namespace greenlight {

struct DirectionalLight {
    // The way the light travels (from the sun toward the ground); normalised on use.
    Vec3 direction{-0.35f, -0.8f, 0.45f};
    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1.0f;
    bool castShadows = true;
    float shadowStrength = 0.75f;  // 0: shadows invisible, 1: no sunlight at all in them
};

enum class FogMode { Off, Linear, Exponential };

struct Fog {
    FogMode mode = FogMode::Linear;
    Color color{0.74f, 0.83f, 0.92f, 1};
    float start = 60.0f;     // metres from the camera, Linear
    float end = 400.0f;      // metres, Linear: fully fogged beyond
    float density = 0.006f;  // per metre, Exponential: fog = 1 − e^(−density · distance)
};

// A vertical gradient: `horizon` at eye level, blending to `zenith` straight up; below
// the horizon it stays at `horizon`. A faint sun glow shows the light's direction.
struct Sky {
    Color horizon{0.74f, 0.83f, 0.92f, 1};
    Color zenith{0.29f, 0.51f, 0.84f, 1};
};

struct Environment {
    DirectionalLight sun;
    // Ambient light from above and from below; surfaces blend them by how far their
    // normal points up.
    Color ambientSky{0.42f, 0.46f, 0.54f, 1};
    Color ambientGround{0.24f, 0.22f, 0.2f, 1};
    Fog fog;
    Sky sky;
};

}  // namespace greenlight
