#include "platform/ads/ads_manager.hpp"

#include "engine/core/engine_context.hpp"
#include "platform/ads/advertising_service.hpp"

namespace greenlight {

// The run's statics start over with the engine context (at each test's start).
static const ResetHook kStaticsStartOver{[] { AdsManager::adcounter = 0; }};

void AdsManager::update() {
    // Values other than 1 are not ours to clear.
    if (adcounter != 1) return;
    AdvertisingService::instance().showInterstitial();
    adcounter = 0;
}

}  // namespace greenlight
