#pragma once

// Inside the renderer only: small conversions shared by the passes.

#include <glm/glm.hpp>

#include "engine/render/environment.hpp"

namespace greenlight::render_detail {

// Texture units: the surface texture, the emission texture, the shadow map, and the
// depth of the scene under water.
inline constexpr int kMainTexUnit = 0, kEmissionUnit = 1, kShadowUnit = 2, kSceneDepthUnit = 3;

inline glm::vec3 rgb(Color c, float scale = 1.0f) { return glm::vec3(c.r, c.g, c.b) * scale; }

// As the shaders' uFog reads it: start, end, density. (The mode picks the variant.)
inline glm::vec3 fogParameters(const Fog& fog) { return {fog.start, fog.end, fog.density}; }

// The shaders' FOG define: 0 none, 1 linear, 2 exponential.
inline int fogDefine(FogMode mode) {
    return mode == FogMode::Linear ? 1 : mode == FogMode::Exponential ? 2 : 0;
}

}  // namespace greenlight::render_detail
