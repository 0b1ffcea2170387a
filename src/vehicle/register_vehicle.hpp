#pragma once

namespace greenlight {

class ComponentRegistry;

// The vehicle's component types, under the names scenes use.
void registerVehicleTypes(ComponentRegistry& registry);

}  // namespace greenlight
