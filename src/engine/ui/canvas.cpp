/*
 * Works out how many pixels one canvas unit covers, with a floor of 0.01.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace greenlight::ui {

float canvasScale(CanvasScaleMode mode, float constantFactor, Vec2 referenceResolution, float match,
                  Vec2 screen) {
    constexpr float kSmallest = 0.01f;  // a zero or negative setting would collapse the UI
    if (mode == CanvasScaleMode::ConstantPixelSize) return std::max(constantFactor, kSmallest);
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    float t = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms lets opposite ratios cancel: at twice the reference width, half its
    // height and match 0.5, 1 and -1 blend to 0, a scale of 1.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::max(std::exp2(lerp(logWidth, logHeight, t)), kSmallest);
}

}  // namespace greenlight::ui
