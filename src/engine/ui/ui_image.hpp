#pragma once

// A coloured rectangle, optionally textured, that can be partly filled (loading and
// rating bars, radial timers). It is also what pointers hit: an image that is a
// raycast target takes presses for the widget it belongs to, and one that belongs to no
// pressable widget blocks the presses of everything under it (a lock image over a level
// button).

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/fill_geometry.hpp"
#include "engine/ui/texture_name.hpp"

namespace greenlight::ui {

class Image : public Component {
public:
    Color color{1, 1, 1, 1};
    TextureName texture;  // none: plain colour
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0..1; used with a fill method
    int fillOrigin = 0;    // see FillMethod
    bool fillClockwise = true;
    bool raycastTarget = true;

    FillSettings fill() const { return {fillMethod, fillAmount, fillOrigin, fillClockwise}; }
    // The colour drawn: `color` times the tint of the button that targets this image.
    Color drawnColor() const;

    static void reflect(TypeBuilder<Image>& t) {
        t.field("color", &Image::color)
            .field("texture", &Image::texture)
            .field("fillMethod", &Image::fillMethod)
            .field("fillAmount", &Image::fillAmount)
            .field("fillOrigin", &Image::fillOrigin)
            .field("fillClockwise", &Image::fillClockwise)
            .field("raycastTarget", &Image::raycastTarget);
    }

private:
    friend class LayoutPass;
    friend class Button;
    // Set by a Button, or by the EventBindings of a held widget, in each layout.
    Color tint_{1, 1, 1, 1};
};

}  // namespace greenlight::ui
