#pragma once

namespace greenlight {

class ComponentRegistry;

// The garage, the coin pickups and their collect effect, and the sound, connectivity
// and sensor switches, under the class names scenes use.
void registerGameGarageTypes(ComponentRegistry& registry);

}  // namespace greenlight
