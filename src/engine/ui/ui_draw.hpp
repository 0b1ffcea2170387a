#pragma once

// The quads of a laid-out UI: images with their fills, then labels as glyph quads from
// the shared glyph atlas, in the tree's drawing order.

#include <string>

#include "engine/core/math.hpp"

namespace greenlight {
class ScreenDrawList;
}

namespace greenlight::ui {

class UiTree;
struct UiNode;

void drawTree(const UiTree& tree, ScreenDrawList& out);
// A bright frame just outside the widget's rectangle: the keyboard's focus.
void drawFocusRing(const UiNode& node, ScreenDrawList& out);

// Lines of plain text outside any canvas, for the developer overlay: from `topLeft`
// (pixels) at `pixelSize`, white on a dark panel so that they read over any scene.
// Glyphs that no longer fit in a full atlas are left out.
void drawOverlayText(const std::string& text, Vec2 topLeft, float pixelSize, ScreenDrawList& out);

}  // namespace greenlight::ui
