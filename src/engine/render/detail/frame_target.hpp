#pragma once

// Inside the renderer only: the offscreen colour and depth buffers a frame is drawn
// into before it is copied to the window. Drawing into our own buffers keeps the
// frame readable after the host has presented it, and software rasterisers draw into
// them faster than into a window system's back buffer.

#include <epoxy/gl.h>

#include "engine/render/camera.hpp"

namespace greenlight::render_detail {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Binds the buffers for drawing, remaking them when the size changed. Throws
    // RenderError when the driver cannot make them.
    void bind(int width, int height);
    // Copies the colour to the default framebuffer (the window).
    void present() const;
    // Stretches the colour over all of `size` in `framebuffer` (0: the window's),
    // filtered, and leaves that framebuffer bound: a 3D pass drawn at a lower resolution
    // fills the window this way.
    void upscaleInto(GLuint framebuffer, Viewport size) const;
    GLuint framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Copies the depth drawn so far into a texture that shaders may read while the
    // frame goes on being drawn (no texture can be read and drawn into at once), and
    // binds the frame's buffers again. Returns the texture.
    GLuint copyDepth();

private:
    void release();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    GLuint depthCopyFramebuffer_ = 0, depthCopy_ = 0;  // made on the first copy
    int width_ = 0, height_ = 0;
};

}  // namespace greenlight::render_detail
