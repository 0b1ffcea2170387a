/*
 * Puts the flying icon's component type into the registry under its text name, separately from the
 * types registerPlatformTypes adds.
 */
#include "platform/collect/register_collect.hpp"

#include "engine/core/reflection.hpp"
#include "platform/collect/collect_animation.hpp"

namespace greenlight {

void registerCollectTypes(ComponentRegistry& registry) { registry.add<CollectAnimation>("CollectAnimation"); }

}  // namespace greenlight
