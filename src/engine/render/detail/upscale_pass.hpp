#pragma once

// Inside the renderer only: the 3D pass, drawn at or below the window's resolution,
// stretched over the window, filtered.

#include <epoxy/gl.h>

#include "engine/render/camera.hpp"
#include "engine/render/detail/frame_target.hpp"
#include "engine/render/detail/gl_program.hpp"

namespace greenlight::render_detail {

class UpscalePass {
public:
    UpscalePass();
    ~UpscalePass();
    UpscalePass(const UpscalePass&) = delete;
    UpscalePass& operator=(const UpscalePass&) = delete;

    // Fills all of `size` in `framebuffer` (0: the window's) with what `from` drew, and
    // leaves that framebuffer bound with its viewport set.
    void draw(const FrameTarget& from, GLuint framebuffer, Viewport size);

private:
    GlProgram program_;
    GLint uvScale_ = -1, uvMax_ = -1;
    GLuint emptyVertexArray_ = 0;
};

}  // namespace greenlight::render_detail
