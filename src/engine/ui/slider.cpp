/*
 * Turns a slider's value into a fraction and writes it to the fill image.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>

namespace greenlight::ui {

float Slider::normalizedValue() const {
    float span = maxValue - minValue;
    // Equal ends would divide by zero; the bar shows empty instead. Reversed ends work: 5 between
    // 10 and 0 gives 0.5.
    if (span == 0) return 0;
    return std::clamp((value - minValue) / span, 0.0f, 1.0f);
}

void Slider::showOnFill() const {
    Image* fill = fillImage.get();
    if (!fill) return;
    if (fill->fillMethod == FillMethod::None) fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = normalizedValue();
}

}  // namespace greenlight::ui
