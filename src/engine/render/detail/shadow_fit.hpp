#pragma once

// Inside the renderer only: where the shadow map looks. It covers a sphere around the
// part of the view from the near plane to the shadow distance, so its size does not
// change as the camera turns, with some room to spare, and it moves in steps of whole
// texels that use that room, so shadow edges do not crawl as the camera moves and a
// slow camera keeps one map for many frames.

#include <glm/glm.hpp>

#include "engine/render/camera.hpp"

namespace greenlight::render_detail {

struct ShadowFit {
    glm::mat4 lightViewProjection{1.0f};
    float texelSize = 0;  // metres one shadow texel covers
};

ShadowFit fitShadow(const Camera& camera, float aspect, float shadowDistance, Vec3 lightDirection,
                    int mapSize);

}  // namespace greenlight::render_detail
