/*
 * Ties each UI component class to the name that scenes use for it.
 */
#include "engine/ui/register_ui.hpp"

#include "engine/core/reflection.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_bindings.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"

namespace greenlight {

// A new UI component needs its line here before scenes can name it, and changing a string breaks
// the scenes that use it.
void registerUiTypes(ComponentRegistry& registry) {
    registry.add<ui::Canvas>("Canvas");
    registry.add<ui::RectTransform>("RectTransform");
    registry.add<ui::Text>("Text");
    registry.add<ui::Image>("Image");
    registry.add<ui::Button>("Button");
    registry.add<ui::Slider>("Slider");
    registry.add<ui::EventBindings>("EventBindings");
}

}  // namespace greenlight
