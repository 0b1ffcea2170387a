#pragma once

namespace greenlight {

class ComponentRegistry;

// The water's component types under their scene names.
void registerWaterTypes(ComponentRegistry& registry);

}  // namespace greenlight
