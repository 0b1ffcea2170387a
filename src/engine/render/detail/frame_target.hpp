#pragma once

// Inside the renderer only: the offscreen colour and depth buffers a frame is drawn
// into before it is copied to the window: a 3D pass below the window's resolution,
// one whose depth is read (under water), or a frame that must stay readable after the
// host has presented it.

#include <epoxy/gl.h>

#include "engine/render/camera.hpp"

namespace greenlight::render_detail {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Binds the buffers for drawing `drawn` pixels into their lower-left corner. The
    // buffers are `room` large (at least `drawn`) and are remade only when the room
    // changes, not the drawn size: a software rasteriser builds the code that samples
    // a buffer for its size (whether each side is a power of two), and a scale that
    // follows the frame time would make it build anew mid-race, a frame of 20-30 ms.
    // Throws RenderError when the driver cannot make them.
    void bind(Viewport drawn, Viewport room);
    void bind(Viewport drawn) { bind(drawn, drawn); }
    // Copies what was drawn to the default framebuffer (the window).
    void present() const;
    GLuint framebuffer() const { return framebuffer_; }
    // The colour, as a texture of room() texels of which drawn() were drawn.
    GLuint color() const { return color_; }
    Viewport drawn() const { return drawn_; }
    Viewport room() const { return room_; }
    // Copies the depth drawn so far into a texture that shaders may read while the
    // frame goes on being drawn (no texture can be read and drawn into at once), and
    // binds the frame's buffers again. Returns the texture, room() large.
    GLuint copyDepth();
    // Frees the buffers; the next bind() makes them again.
    void release();

private:
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    GLuint depthCopyFramebuffer_ = 0, depthCopy_ = 0;  // made on the first copy
    Viewport drawn_{0, 0}, room_{0, 0};
};

}  // namespace greenlight::render_detail
