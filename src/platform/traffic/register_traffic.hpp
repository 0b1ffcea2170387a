#pragma once

namespace greenlight {

class ComponentRegistry;

// The traffic package's component types under their scene names.
void registerTrafficTypes(ComponentRegistry& registry);

}  // namespace greenlight
