#include "platform/ads/ads_manager.hpp"

#include "engine/core/engine_context.hpp"
#include "engine/core/scene.hpp"
#include "platform/ads/advertising_service.hpp"
#include "platform/ads/interstitial_card.hpp"

namespace greenlight {

// The run's statics start over with the engine context (at each test's start).
static const ResetHook kStaticsStartOver{[] { AdsManager::adcounter = 0; }};

void AdsManager::update() {
    // Values other than 1 are not ours to clear.
    if (adcounter == 1) {
        AdvertisingService::instance().showInterstitial();
        adcounter = 0;
    }
    if (AdvertisingService::instance().openInterstitial() && !card_.get() && interstitialCard) {
        SceneObject& card = scene().instantiate(*interstitialCard, {}, Quat{});
        card_ = card.getComponent<InterstitialCard>();
    }
}

}  // namespace greenlight
