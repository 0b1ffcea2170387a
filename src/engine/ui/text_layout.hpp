#pragma once

// Turning a string into placed glyphs inside a box: lines broken at '\n' and, when
// wrapping, at spaces that keep a line within the box's width; each line aligned
// left, centred or right, the block aligned to the top, middle or bottom of the box.
// Pure arithmetic on the font's metrics, so measuring works headless.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/font.hpp"

namespace greenlight::ui {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    float pixelSize = 24;  // pixels per em
    FontStyle fontStyle = FontStyle::Normal;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = false;      // break lines at spaces to fit the box's width
    float lineSpacing = 1;  // times the font's line height

    bool operator==(const TextStyle&) const = default;
};

struct PlacedGlyph {
    int glyph = 0;
    Vec2 pen;  // the glyph's origin on its baseline, pixels from the box's top-left corner
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;  // spaces and line breaks are left out
    Vec2 size;                        // widest line (trailing spaces not counted) × block height
    Vec2 offset;                      // the block's top-left corner in the box
    int lineCount = 0;
};

// Lays `text` out in a box of `boxSize` pixels into `out`, reusing its storage. With
// no font the block is empty.
void layoutText(const std::string& text, const TextStyle& style, Vec2 boxSize, TextBlock& out);

// The size `text` takes without wrapping, in pixels.
Vec2 measureText(const std::string& text, float pixelSize, FontStyle fontStyle = FontStyle::Normal);

}  // namespace greenlight::ui

template <>
struct greenlight::EnumNames<greenlight::ui::TextAlignment> {
    using A = greenlight::ui::TextAlignment;
    static constexpr std::array<std::pair<A, std::string_view>, 9> values{{{A::UpperLeft, "UpperLeft"},
                                                                           {A::UpperCenter, "UpperCenter"},
                                                                           {A::UpperRight, "UpperRight"},
                                                                           {A::MiddleLeft, "MiddleLeft"},
                                                                           {A::MiddleCenter, "MiddleCenter"},
                                                                           {A::MiddleRight, "MiddleRight"},
                                                                           {A::LowerLeft, "LowerLeft"},
                                                                           {A::LowerCenter, "LowerCenter"},
                                                                           {A::LowerRight, "LowerRight"}}};
};

template <>
struct greenlight::EnumNames<greenlight::ui::FontStyle> {
    using S = greenlight::ui::FontStyle;
    static constexpr std::array<std::pair<S, std::string_view>, 2> values{
        {{S::Normal, "Normal"}, {S::Bold, "Bold"}}};
};
