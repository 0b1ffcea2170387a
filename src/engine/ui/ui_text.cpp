/*
 * Rounds the scaled font size to whole pixels and keeps one laid-out block per label, rebuilt when
 * the text, style or box differs.
 */
#include "engine/ui/ui_text.hpp"

#include <algorithm>
#include <cmath>

namespace greenlight::ui {

int Text::pixelSize(float canvasScale) const {
    // 24 units at scale 1.5 give 36 pixels; at 0.01 the rounded 0 becomes 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * canvasScale)));
}

const TextBlock& Text::layout(Vec2 boxSize, float canvasScale) const {
    TextStyle style{static_cast<float>(pixelSize(canvasScale)), fontStyle, alignment, wrap, lineSpacing};
    if (cache_.text != text || !(cache_.style == style) || !(cache_.box == boxSize)) {
        cache_.text = text;
        cache_.style = style;
        cache_.box = boxSize;
        layoutText(text, style, boxSize, cache_.block);
    }
    return cache_.block;
}

}  // namespace greenlight::ui
