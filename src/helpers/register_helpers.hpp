#pragma once

namespace greenlight {

class ComponentRegistry;

// The scene helpers: movers, rotators, cameras and the finish's effects.
void registerHelpersTypes(ComponentRegistry& registry);

}  // namespace greenlight
