#pragma once

// Inside the renderer only: whether the shadow map drawn in an earlier frame still
// holds. It is drawn again only when the light's view of the world, the map's size or
// a caster (its mesh or its place) changed: a still scene (a menu, the level
// selection, a paused race) costs no shadow pass at all.

#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/render/detail/batching.hpp"
#include "engine/render/detail/shadow_fit.hpp"

namespace greenlight::render_detail {

class ShadowReuse {
public:
    // True when the map must be drawn for this frame's casters (`batches.shadow`); then
    // the frame's casters are kept as what the map will show.
    bool needsDrawing(const FrameBatches& batches, const ShadowFit& fit, int mapSize);
    // The map's contents are gone (remade, or shadows turned off).
    void forget() { valid_ = false; }

private:
    bool valid_ = false;
    int mapSize_ = 0;
    glm::mat4 lightViewProjection_{1.0f};
    std::vector<std::pair<std::uint64_t, std::uint32_t>> batches_;  // mesh id, instance count
    std::vector<glm::mat4> models_;
};

}  // namespace greenlight::render_detail
