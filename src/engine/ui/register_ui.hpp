#pragma once

namespace greenlight {

class ComponentRegistry;

// "Canvas", "RectTransform", "Text", "Image", "Button", "Slider" and "EventBindings",
// so that scenes can name them.
void registerUiTypes(ComponentRegistry& registry);

}  // namespace greenlight
