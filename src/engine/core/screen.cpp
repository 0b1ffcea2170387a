#include "engine/core/screen.hpp"

namespace greenlight::screen {
namespace {

Vec2 gSize{1280, 720};
bool gInFocus = true;

}  // namespace

Vec2 size() { return gSize; }

void setSize(Vec2 pixels) {
    if (pixels.x >= 1 && pixels.y >= 1) gSize = pixels;
}

bool inFocus() { return gInFocus; }
void setInFocus(bool inFocus) { gInFocus = inFocus; }

}  // namespace greenlight::screen
