#pragma once

// The GL test fixture: one hidden window and one renderer for a whole test suite,
// and the pixel helpers the GL tests share. Tests skip when no driver gives an
// OpenGL 3.3 core context; a context that cannot run the renderer fails them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/debug_draw.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen_draw_list.hpp"
#include "gl_window.hpp"

namespace greenlight::testing {

constexpr Viewport kView{320, 180};

inline float luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

inline Color pixelAt(const PixelImage& image, Vec3 screen) {
    const int x = std::clamp(static_cast<int>(screen.x), 0, image.width - 1);
    const int y = std::clamp(static_cast<int>(screen.y), 0, image.height - 1);
    return image.pixel(x, y);
}

inline bool isRed(Color c) { return c.r > 0.4f && c.r > c.g * 2.5f && c.r > c.b * 2.5f; }

inline Material coloured(Color c) {
    Material m;
    m.setColor(c);
    m.specular = 0;
    return m;
}

inline Environment clearDay() {
    Environment env;
    env.fog.mode = FogMode::Off;
    return env;
}

class RendererGl : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window = GlWindow::open(kView.width, kView.height, whyNoWindow); }

    static void TearDownTestSuite() {
        renderer.reset();
        window.reset();
    }

    void SetUp() override {
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 core context from SDL (" << whyNoWindow << ")";
        // A context that exists but cannot run the renderer is a failure, not a skip.
        if (!renderer) {
            ASSERT_NO_THROW(renderer = std::make_unique<Renderer>());
        }
    }

    PixelImage draw(const Camera& camera, const DrawList& world, const Environment& env = clearDay(),
                    const DebugDraw* overlay = nullptr, const ScreenDrawList* screen = nullptr) {
        return drawWith(*renderer, camera, world, env, overlay, screen);
    }

    static PixelImage drawWith(Renderer& with, const Camera& camera, const DrawList& world,
                               const Environment& env = clearDay(), const DebugDraw* overlay = nullptr,
                               const ScreenDrawList* screen = nullptr) {
        RenderFrame frame;
        frame.camera = camera;
        frame.viewport = kView;
        frame.environment = env;
        frame.world = &world;
        frame.overlay = overlay;
        frame.screen = screen;
        with.render(frame);
        // Presented first, as the host does: the frame stays readable afterwards.
        window->present();
        return with.readFrame();
    }

    static inline std::unique_ptr<GlWindow> window;
    static inline std::string whyNoWindow;
    static inline std::unique_ptr<Renderer> renderer;
};

}  // namespace greenlight::testing
