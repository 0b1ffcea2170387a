/*
 * Asks SDL for the drawable size and, under X11 with a current GLX drawable, asks GLX instead,
 * falling back to SDL's answer when GLX has none.
 */
#include "engine/app/detail/drawable_size.hpp"

#include <epoxy/glx.h>

#include <algorithm>
#include <cstring>

namespace greenlight {

DrawableSize reportedDrawableSize(SDL_Window* window) {
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(window, &w, &h);
    // A report of 0 × 0 becomes 1 × 1.
    return {std::max(w, 1), std::max(h, 1)};
}

DrawableSize actualDrawableSize(SDL_Window* window) {
    const DrawableSize reported = reportedDrawableSize(window);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return reported;
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) return reported;
    // Zeros left by a query that gave nothing select the fallback below.
    unsigned int w = 0, h = 0;
    glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
    glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
    if (w == 0 || h == 0) return reported;
    return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace greenlight
