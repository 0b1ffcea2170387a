/*
 * Runs the button's click calls and tints its image by state.
 */
#include "engine/ui/button.hpp"

#include "engine/core/object.hpp"

namespace greenlight::ui {

Image* Button::target() const {
    if (Image* image = targetImage.get()) return image;
    return getComponent<Image>();
}

void Button::onPointerClick(const PointerEvent&) {
    if (interactable) invokeAll(clickCalls);
}

void Button::tintTarget(bool held) const {
    Image* image = target();
    if (!image) return;
    // Disabled is tested first, so a button switched off while held shows disabledColor.
    image->tint_ = !interactable ? disabledColor : held ? pressedColor : normalColor;
}

}  // namespace greenlight::ui
