/*
 * Adds the ads manager and its card to the component registry, each under its type name.
 */
#include "platform/register_platform.hpp"

#include "engine/core/reflection.hpp"
#include "platform/ads/ads_manager.hpp"
#include "platform/ads/interstitial_card.hpp"

namespace greenlight {

void registerPlatformTypes(ComponentRegistry& registry) {
    registry.add<AdsManager>("AdsManager");
    registry.add<InterstitialCard>("InterstitialCard");
}

}  // namespace greenlight
