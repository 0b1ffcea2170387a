/*
 * Owns one vertex array with its vertex and index buffers, fixes the EffectVertex layout once at
 * construction, and then replaces only the buffer contents on each upload.
 */
#include "engine/render/detail/stream_geometry.hpp"

#include <cstddef>

#include "engine/render/detail/shaders.hpp"

namespace greenlight::render_detail {

namespace {

void refill(GLenum target, std::size_t bytes, const void* data, std::size_t& capacity) {
    // Empty input leaves the old contents in place, so a draw must not count on this buffer then.
    if (bytes == 0) return;
    // Growing by half again avoids a new size at each small increase: 1000 bytes reserve 1500.
    if (bytes > capacity) capacity = bytes + bytes / 2;
    // Orphaning the old storage lets the driver keep drawing last frame's data.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

StreamGeometry::StreamGeometry() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array remembers this binding, so it must be bound first. The vertex buffer is
    // instead captured by each glVertexAttribPointer call below.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(EffectVertex));
    glEnableVertexAttribArray(shaders::kUnlitPosition);
    glVertexAttribPointer(shaders::kUnlitPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(shaders::kUnlitUv);
    glVertexAttribPointer(shaders::kUnlitUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, uv)));
    glEnableVertexAttribArray(shaders::kUnlitColor);
    glVertexAttribPointer(shaders::kUnlitColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, color)));
    glBindVertexArray(0);
}

// Needs the GL context that made these objects to be current.
StreamGeometry::~StreamGeometry() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void StreamGeometry::upload(std::span<const EffectVertex> vertices, std::span<const std::uint32_t> indices) {
    // Bound before the refills, because the index data goes to whichever element buffer the
    // current vertex array holds.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    refill(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data(), vertexCapacity_);
    refill(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), indexCapacity_);
}

}  // namespace greenlight::render_detail
