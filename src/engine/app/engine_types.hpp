#pragma once

namespace greenlight {

class ComponentRegistry;

// Registers the component types of every engine layer (physics, rendering, sound, UI)
// so that scenes can name them.
void registerEngineTypes(ComponentRegistry& registry);

}  // namespace greenlight
