/*
 * Opens a hidden window with a GL context in up to two attempts, the second with SDL's offscreen
 * driver. A failed attempt undoes its own set-up and adds its reason to a shared text, and a
 * successful one leaves the window, context and video subsystem for the destructor to release.
 */
#include "gl_window.hpp"

#include <SDL2/SDL.h>

namespace greenlight::testing {

namespace {

bool tryOpen(int width, int height, SDL_Window*& window, SDL_GLContext& context, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why += std::string("SDL video init: ") + SDL_GetError() + "; ";
        return false;
    }
    // SDL applies these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("greenlight render test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) context = SDL_GL_CreateContext(window);
    if (!window || !context) {
        // The error text is read before the clean-up calls, which could replace it.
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
        // SDL reads this hint when video starts. The failed attempt has shut video down, so the
        // next init picks it up.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ok = tryOpen(width, height, w->window_, context, why);
    }
    if (!ok) return nullptr;
    w->context_ = context;
    w->driver_ = SDL_GetCurrentVideoDriver();
    return w;
}

void GlWindow::present() { SDL_GL_SwapWindow(window_); }

GlWindow::~GlWindow() {
    // Released in the reverse order of creation: the context, its window, then the video init that
    // tryOpen left open.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace greenlight::testing
