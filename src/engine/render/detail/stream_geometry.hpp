#pragma once

// Inside the renderer only: a vertex and index buffer refilled every frame with
// EffectVertex data (trails, particles, debug lines, screen quads). Buffers grow as
// needed and are reused, not reallocated, while the data fits.

#include <epoxy/gl.h>

#include <cstdint>
#include <span>

#include "engine/render/effect_geometry.hpp"

namespace greenlight::render_detail {

class StreamGeometry {
public:
    StreamGeometry();
    ~StreamGeometry();
    StreamGeometry(const StreamGeometry&) = delete;
    StreamGeometry& operator=(const StreamGeometry&) = delete;

    // Leaves the vertex array bound, ready to draw.
    void upload(std::span<const EffectVertex> vertices, std::span<const std::uint32_t> indices);

private:
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;  // bytes
};

}  // namespace greenlight::render_detail
