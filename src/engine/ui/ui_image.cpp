/*
 * Multiplies colour by tint channel by channel, so two alphas of 0.5 give 0.25.
 */
#include "engine/ui/ui_image.hpp"

namespace greenlight::ui {

Color Image::drawnColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

}  // namespace greenlight::ui
