#pragma once

// A hidden SDL window with an OpenGL 3.3 core context for the renderer's GL tests.
// Tries the current video driver first and SDL's "offscreen" driver (Mesa's software
// renderer, no display needed) after it.

#include <memory>
#include <string>

#include "engine/render/pixel_image.hpp"

struct SDL_Window;

namespace greenlight::testing {

class GlWindow {
public:
    // Null when no driver gives a context; `why` then says what each attempt reported.
    static std::unique_ptr<GlWindow> open(int width, int height, std::string& why);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    const std::string& driver() const { return driver_; }
    // Swaps the window's buffers, as the host does after each frame.
    void present();
    // The window's back buffer as drawn so far (call before present()), rows top to bottom.
    PixelImage readBackBuffer(int width, int height) const;

private:
    GlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string driver_;
};

}  // namespace greenlight::testing
