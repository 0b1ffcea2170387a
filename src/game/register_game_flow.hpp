#pragma once

namespace greenlight {

class ComponentRegistry;

// The level-flow components: level selection, the finish line, the hazards and the
// in-level menu, under the class names scenes use.
void registerGameFlowTypes(ComponentRegistry& registry);

}  // namespace greenlight
