#pragma once

// The quads of a laid-out UI: images with their fills, then labels as glyph quads from
// the shared glyph atlas, in the tree's drawing order.

namespace greenlight {
class ScreenDrawList;
}

namespace greenlight::ui {

class UiTree;

void drawTree(const UiTree& tree, ScreenDrawList& out);

}  // namespace greenlight::ui
