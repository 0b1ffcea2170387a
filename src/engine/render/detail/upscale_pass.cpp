#include "engine/render/detail/upscale_pass.hpp"

#include "engine/render/detail/shaders.hpp"

namespace greenlight::render_detail {

UpscalePass::UpscalePass()
    : program_("upscale", "", shaders::kUpscaleVertex, shaders::kUpscaleFragment),
      uvScale_(program_.uniform("uUvScale")),
      uvMax_(program_.uniform("uUvMax")) {
    glUseProgram(program_.id());
    glUniform1i(program_.uniform("uColor"), 0);
    glUseProgram(0);
    glGenVertexArrays(1, &emptyVertexArray_);
}

UpscalePass::~UpscalePass() { glDeleteVertexArrays(1, &emptyVertexArray_); }

void UpscalePass::draw(const FrameTarget& from, GLuint framebuffer, Viewport size) {
    // Drawn this way at every scale, full size too, where a blit would be a copy: the
    // window's pixel format differs from ours, so a driver blits with a shader of its
    // own, and one built the first time the scale reached full size is a late frame.
    const Viewport drawn = from.drawn(), room = from.room();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.width, size.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_.id());
    const float w = static_cast<float>(room.width), h = static_cast<float>(room.height);
    glUniform2f(uvScale_, static_cast<float>(drawn.width) / w, static_cast<float>(drawn.height) / h);
    // The filter stops at the last drawn texel's centre: past it lies what an earlier,
    // larger frame left in the buffers.
    glUniform2f(uvMax_, (static_cast<float>(drawn.width) - 0.5f) / w,
                (static_cast<float>(drawn.height) - 0.5f) / h);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from.color());
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace greenlight::render_detail
