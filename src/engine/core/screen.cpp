/*
 * Keeps the screen's size and focus flag in the engine context's state, where the accessors read
 * and write them.
 */
#include "engine/core/screen.hpp"

#include "engine/core/engine_context.hpp"

namespace greenlight::screen {
namespace {

struct Screen {
    Vec2 size{1280, 720};
    bool inFocus = true;
};

Screen& screenState() { return EngineContext::instance().state<Screen>(); }

}  // namespace

Vec2 size() { return screenState().size; }

void setSize(Vec2 pixels) {
    // NaN in either component fails its comparison, so the old size stays.
    if (pixels.x >= 1 && pixels.y >= 1) screenState().size = pixels;
}

bool inFocus() { return screenState().inFocus; }
void setInFocus(bool inFocus) { screenState().inFocus = inFocus; }

}  // namespace greenlight::screen
