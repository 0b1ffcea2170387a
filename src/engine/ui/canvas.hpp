#pragma once

// The root of a screen-space UI: the whole drawable area of the window. Widgets below it
// are laid out in canvas units; the canvas turns units into pixels with one scale factor
// so that a layout made for the reference resolution keeps a sensible size on a
// 720×1280 phone and on a 1920×1080 desktop alike.

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight::ui {

enum class CanvasScaleMode {
    ConstantPixelSize,   // one unit is `scaleFactor` pixels
    ScaleWithScreenSize  // units follow the screen against `referenceResolution`
};

}  // namespace greenlight::ui

template <>
struct greenlight::EnumNames<greenlight::ui::CanvasScaleMode> {
    using Mode = greenlight::ui::CanvasScaleMode;
    static constexpr std::array<std::pair<Mode, std::string_view>, 2> values{
        {{Mode::ConstantPixelSize, "ConstantPixelSize"}, {Mode::ScaleWithScreenSize, "ScaleWithScreenSize"}}};
};

namespace greenlight::ui {

// Pixels per canvas unit. With ScaleWithScreenSize the factor is taken between the
// width ratio and the height ratio to the reference, geometrically, by `match`:
// 0 follows the width, 1 the height, 0.5 either equally.
float canvasScale(CanvasScaleMode mode, float constantFactor, Vec2 referenceResolution, float match,
                  Vec2 screen);

class Canvas : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};  // canvas units
    float matchWidthOrHeight = 0.5f;      // 0..1
    float scaleFactor = 1;                // pixels per unit with ConstantPixelSize
    int sortingOrder = 0;                 // canvases with higher orders draw later, on top

    float scaleFor(Vec2 screen) const {
        return canvasScale(scaleMode, scaleFactor, referenceResolution, matchWidthOrHeight, screen);
    }

    static void reflect(TypeBuilder<Canvas>& t) {
        t.field("scaleMode", &Canvas::scaleMode)
            .field("referenceResolution", &Canvas::referenceResolution)
            .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
            .field("scaleFactor", &Canvas::scaleFactor)
            .field("sortingOrder", &Canvas::sortingOrder);
    }
};

}  // namespace greenlight::ui
