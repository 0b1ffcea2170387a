#include "engine/core/screen.hpp"

#include "engine/core/engine_context.hpp"

namespace greenlight::screen {
namespace {

struct Screen {
    Vec2 size{1280, 720};
};

Vec2& screenSize() { return EngineContext::instance().state<Screen>().size; }

}  // namespace

Vec2 size() { return screenSize(); }

void setSize(Vec2 pixels) {
    if (pixels.x >= 1 && pixels.y >= 1) screenSize() = pixels;
}

}  // namespace greenlight::screen
