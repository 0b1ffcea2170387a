#pragma once

// The quads of a laid-out UI: images with their fills, then labels as glyph quads from
// the shared glyph atlas, in the tree's drawing order.

namespace greenlight {
class ScreenDrawList;
}

namespace greenlight::ui {

class UiTree;
struct UiNode;

void drawTree(const UiTree& tree, ScreenDrawList& out);
// A bright frame just outside the widget's rectangle: the keyboard's focus.
void drawFocusRing(const UiNode& node, ScreenDrawList& out);

}  // namespace greenlight::ui
