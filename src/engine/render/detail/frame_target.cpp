/*
 * Owns an offscreen framebuffer and, on demand, a second one that holds a readable copy of its
 * depth. bind() comes first, since it sets the allocated size and the drawn size that copyDepth()
 * and present() work from. Drawing may then be interrupted by copyDepth(), which returns to the
 * same framebuffer, and present() ends the frame with the window's framebuffer bound. The depth
 * copy shares the allocated size, so both are freed together.
 */
#include "engine/render/detail/frame_target.hpp"

#include <algorithm>
#include <string>

#include "engine/render/renderer.hpp"

namespace greenlight::render_detail {

// Once buffers exist, their GL context must still be current here.
FrameTarget::~FrameTarget() { release(); }

void FrameTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (depthCopyFramebuffer_) glDeleteFramebuffers(1, &depthCopyFramebuffer_);
    if (depthCopy_) glDeleteTextures(1, &depthCopy_);
    // Zeroed names make a repeated release() do nothing and send the next bind() and copyDepth()
    // to allocate again.
    framebuffer_ = color_ = depth_ = depthCopyFramebuffer_ = depthCopy_ = 0;
    room_ = drawn_ = {0, 0};
}

void FrameTarget::bind(Viewport drawn, Viewport room) {
    // Each side grows on its own: 800x600 drawn with a room of 640x720 allocates 800x720.
    room = {std::max(room.width, drawn.width), std::max(room.height, drawn.height)};
    if (framebuffer_ && room.width == room_.width && room.height == room_.height) {
        drawn_ = drawn;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return;
    }
    release();
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &color_);
    glGenRenderbuffers(1, &depth_);
    // A texture, not a renderbuffer: the upscale samples it.
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, room.width, room.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, room.width, room.height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Clearing framebuffer_ makes a later bind() try again instead of taking the early return
        // with a broken framebuffer.
        release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        throw RenderError("the frame buffers of " + std::to_string(room.width) + "x" +
                          std::to_string(room.height) + " are incomplete (status " + std::to_string(status) +
                          ")");
    }
    room_ = room;
    drawn_ = drawn;
}

GLuint FrameTarget::copyDepth() {
    if (!depthCopy_) {
        glGenTextures(1, &depthCopy_);
        glBindTexture(GL_TEXTURE_2D, depthCopy_);
        // The same format as the frame's depth, as a blit between the two requires.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, room_.width, room_.height, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &depthCopyFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, depthCopyFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthCopy_, 0);
        // There is no colour attachment, so colour drawing and reading are turned off; some
        // desktop GL versions otherwise report the framebuffer incomplete.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
            throw RenderError("the depth copy's frame buffer is incomplete (status " +
                              std::to_string(status) + ")");
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depthCopyFramebuffer_);
    // Only the drawn corner is copied, so with 960 of 1920 texels drawn across, valid depth ends
    // at u = 0.5. GL allows only nearest filtering for depth.
    glBlitFramebuffer(0, 0, drawn_.width, drawn_.height, 0, 0, drawn_.width, drawn_.height,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return depthCopy_;
}

void FrameTarget::present() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal rectangles copy pixel for pixel, without scaling, into the window's lower-left corner.
    glBlitFramebuffer(0, 0, drawn_.width, drawn_.height, 0, 0, drawn_.width, drawn_.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace greenlight::render_detail
