#pragma once

// The size in pixels that the window's drawing really has. SDL reports the size it has
// asked for: on a bare X server (no window manager) a full-screen request changes SDL's
// idea of the size while the window stays as it was, and a frame laid out for SDL's
// size would be drawn partly outside the window. Under X the GLX drawable knows the
// truth; elsewhere SDL's own report is the truth.

#include <SDL2/SDL.h>

namespace greenlight {

struct DrawableSize {
    int width = 1;
    int height = 1;
    bool operator==(const DrawableSize&) const = default;
};

// What SDL believes, in drawable pixels.
DrawableSize reportedDrawableSize(SDL_Window* window);
// What is really there to draw into, with the window's GL context current.
DrawableSize actualDrawableSize(SDL_Window* window);

// Watches a full-screen request: one that the desktop has not carried out after
// `patience` looks (the drawing still has another size than SDL reports) is to be
// taken back, so that SDL's idea of the window agrees with the window again.
class FullscreenWatch {
public:
    explicit FullscreenWatch(int patience) : patience_(patience) {}
    void requested() { looks_ = 0; }
    // One look, while the window is meant to be full screen; true: give up now.
    bool givesUp(DrawableSize actual, DrawableSize reported) {
        if (actual == reported) return false;
        return ++looks_ == patience_;
    }

private:
    int patience_;
    int looks_ = 0;
};

}  // namespace greenlight
