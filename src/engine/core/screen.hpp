#pragma once

// The drawable area of the game's screen in pixels: the window's, or the size a
// headless run lays out at (1280 × 720 until one is set). Every canvas of the UI spans
// it, and the main camera projects the world onto it.

#include "engine/core/math.hpp"

namespace greenlight::screen {

Vec2 size();
// Sizes below one pixel either way are ignored (a minimised window reports 0 × 0).
void setSize(Vec2 pixels);

// Whether the player has the game in front of them: false while its window is
// minimised or another window has the focus (a phone game sent to the background).
// The host keeps it; a level pauses when it goes false.
bool inFocus();
void setInFocus(bool inFocus);

}  // namespace greenlight::screen
