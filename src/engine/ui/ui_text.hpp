#pragma once

// A text label drawn inside its widget's rectangle. `fontSize` is in canvas units, so
// labels grow and shrink with the canvas scale; glyphs are rasterised at the pixel
// size they are shown at.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/text_layout.hpp"

namespace greenlight::ui {

class Text : public Component {
public:
    std::string text;
    int fontSize = 24;  // canvas units per em
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    bool wrap = false;
    float lineSpacing = 1;
    // Labels let presses through to the widget they sit on by default.
    bool raycastTarget = false;

    // Whole pixels per em at this canvas scale, at least 1.
    int pixelSize(float canvasScale) const;
    // The glyphs laid out in a box of `boxSize` pixels; kept until an input changes.
    const TextBlock& layout(Vec2 boxSize, float canvasScale) const;

    static void reflect(TypeBuilder<Text>& t) {
        t.field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("color", &Text::color)
            .field("alignment", &Text::alignment)
            .field("fontStyle", &Text::fontStyle)
            .field("wrap", &Text::wrap)
            .field("lineSpacing", &Text::lineSpacing)
            .field("raycastTarget", &Text::raycastTarget);
    }

private:
    struct Cached {
        std::string text;
        TextStyle style;
        Vec2 box{-1, -1};
        TextBlock block;
    };
    mutable Cached cache_;
};

}  // namespace greenlight::ui
