#pragma once

namespace greenlight {

class ComponentRegistry;

// The crossing components (lamp views, controllers, gates, the pedestrian's hit
// reaction) under their scene names.
void registerTrafficComponents(ComponentRegistry& registry);

}  // namespace greenlight
