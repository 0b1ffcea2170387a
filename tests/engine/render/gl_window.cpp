/*
 * Opens a hidden window with an OpenGL 3.3 core context through SDL and reads its pixels back for
 * comparison. Opening makes up to two attempts, the second with the "offscreen" driver, and a
 * failed attempt undoes its own SDL set-up so that the next can pick another driver. Reading back
 * has to come before the buffers are swapped, while the drawn frame is still in the back buffer.
 */
#include "gl_window.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

namespace greenlight::testing {

namespace {

// Adds to `why` instead of replacing it, so the reports of both attempts survive. On success the
// caller owns the window, the context and one SDL video init.
bool tryOpen(int width, int height, SDL_Window*& window, SDL_GLContext& context, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why += std::string("SDL video init: ") + SDL_GetError() + "; ";
        return false;
    }
    // These attributes apply to windows and contexts created later, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("greenlight render test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) context = SDL_GL_CreateContext(window);
    if (!window || !context) {
        // The driver name and error text are taken before the clean-up below, which could change
        // both.
        why += std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "no driver") + ": " +
               SDL_GetError() + "; ";
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::open(int width, int height, std::string& why) {
    std::unique_ptr<GlWindow> w(new GlWindow);
    SDL_GLContext context = nullptr;
    bool ok = tryOpen(width, height, w->window_, context, why);
    if (!ok) {
        // SDL reads this hint when video starts, so it works only because the failed attempt has
        // shut the subsystem down.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ok = tryOpen(width, height, w->window_, context, why);
    }
    if (!ok) return nullptr;
    w->context_ = context;
    w->driver_ = SDL_GetCurrentVideoDriver();
    return w;
}

void GlWindow::present() { SDL_GL_SwapWindow(window_); }

PixelImage GlWindow::readBackBuffer(int width, int height) const {
    // Looked up through SDL, so that the tests need no GL loader of their own.
    using BindFramebuffer = void (*)(unsigned, unsigned);
    using PixelStore = void (*)(unsigned, int);
    using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
    constexpr unsigned kFramebuffer = 0x8D40, kPackAlignment = 0x0D05, kRgba = 0x1908, kUnsignedByte = 0x1401;
    auto bind = reinterpret_cast<BindFramebuffer>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    auto store = reinterpret_cast<PixelStore>(SDL_GL_GetProcAddress("glPixelStorei"));
    auto read = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
    PixelImage image(width, height);
    std::vector<std::uint8_t> raw(image.pixels.size());
    // Framebuffer 0 is the window's own; the renderer may have left another one bound.
    bind(kFramebuffer, 0);
    store(kPackAlignment, 1);
    read(0, 0, width, height, kRgba, kUnsignedByte, raw.data());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // OpenGL returns the bottom row first, so rows are copied in reverse: at height 720, image row
    // 0 comes from raw row 719.
    for (int y = 0; y < height; ++y)
        std::copy_n(&raw[static_cast<std::size_t>(height - 1 - y) * row], row,
                    &image.pixels[static_cast<std::size_t>(y) * row]);
    return image;
}

// The context goes before the window it was made for, and the video subsystem last.
GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace greenlight::testing
