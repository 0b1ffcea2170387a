#pragma once

// A bar that shows a value between `minValue` and `maxValue` by how much of its fill
// image is shown (loading bars, rating bars). Game code sets `value`; each
// layout hands the fraction to the fill image, which fills horizontally unless the
// scene gives it another fill method.

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/ui_image.hpp"

namespace greenlight::ui {

class Slider : public Component {
public:
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    Ref<Image> fillImage;

    // Where `value` lies between the ends, 0..1.
    float normalizedValue() const;

    static void reflect(TypeBuilder<Slider>& t) {
        t.field("value", &Slider::value)
            .field("minValue", &Slider::minValue)
            .field("maxValue", &Slider::maxValue)
            .field("fillImage", &Slider::fillImage);
    }

private:
    friend class LayoutPass;
    void showOnFill() const;
};

}  // namespace greenlight::ui
