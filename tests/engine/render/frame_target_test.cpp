// The scene pass's buffers outlive changes of the render scale: a driver that builds
// its sampling code for a buffer's size would otherwise build it anew mid-race.

#include "engine/render/detail/frame_target.hpp"

#include <gtest/gtest.h>

#include "renderer_fixture.hpp"

namespace greenlight {
namespace {

using render_detail::FrameTarget;
using testing::RendererGl;

TEST_F(RendererGl, AFrameTargetKeepsItsBuffersWhileTheDrawnSizeChangesWithinItsRoom) {
    FrameTarget target;
    target.bind({128, 72}, {320, 180});
    const GLuint framebuffer = target.framebuffer(), color = target.color();
    ASSERT_NE(framebuffer, 0u);

    target.bind({256, 144}, {320, 180});
    EXPECT_EQ(target.framebuffer(), framebuffer);
    EXPECT_EQ(target.color(), color);
    EXPECT_EQ(target.drawn().width, 256);
    EXPECT_EQ(target.room().width, 320);

    // A larger window, or a drawn size past the room, makes them anew.
    target.bind({400, 225}, {320, 180});
    EXPECT_EQ(target.room().width, 400);
    EXPECT_EQ(target.room().height, 225);
    target.bind({400, 225}, {640, 360});
    EXPECT_EQ(target.room().width, 640);
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, target.color());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(width, 640);
}

}  // namespace
}  // namespace greenlight
