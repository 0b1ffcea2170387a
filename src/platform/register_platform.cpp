/*
 * Registers the ads manager under its text name, so that scenes can name it as a component.
 */
#include "platform/register_platform.hpp"

#include "engine/core/reflection.hpp"
#include "platform/ads/ads_manager.hpp"

namespace greenlight {

void registerPlatformTypes(ComponentRegistry& registry) {
    registry.add<AdsManager>("AdsManager");
}

}  // namespace greenlight
