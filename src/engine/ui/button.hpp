#pragma once

// A pressable widget: a click (a release over the button that took the down) runs its
// `onClick` calls. A button that is not interactable takes no clicks and hears no
// pointer events, yet still blocks presses to what lies under it. Its target image is
// tinted by state: normal, pressed while a pointer or its key holds it, disabled.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/operation_call.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/widget_key.hpp"

namespace greenlight::ui {

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Image> targetImage;  // null: the Image on the button's own object
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<OperationCall> clickCalls;  // "onClick"
    WidgetKey key;
    bool firstFocus = false;  // where the keyboard's or gamepad's focus starts on its panel

    // Interactable and enabled: what pointers and the timeline's taps may press.
    bool pressable() const { return interactable && enabled(); }
    Image* target() const;

    void onPointerClick(const PointerEvent&) override;

    static void reflect(TypeBuilder<Button>& t) {
        t.field("interactable", &Button::interactable)
            .field("targetImage", &Button::targetImage)
            .field("normalColor", &Button::normalColor)
            .field("pressedColor", &Button::pressedColor)
            .field("disabledColor", &Button::disabledColor)
            .field("onClick", &Button::clickCalls)
            .field("key", &Button::key)
            .field("firstFocus", &Button::firstFocus);
    }

private:
    friend class LayoutPass;
    // The tint for this frame; `held` when some pointer that pressed it is still down.
    void tintTarget(bool held) const;
};

}  // namespace greenlight::ui
