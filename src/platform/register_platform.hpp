/*
 * Declares the function that adds the platform's component types to a registry.
 */
#pragma once

namespace greenlight {

class ComponentRegistry;

void registerPlatformTypes(ComponentRegistry& registry);

}  // namespace greenlight
