#include "platform/ads/ads_manager.hpp"

#include "platform/ads/advertising_service.hpp"

namespace greenlight {

void AdsManager::update() {
    // Values other than 1 are not ours to clear.
    if (adcounter != 1) return;
    AdvertisingService::instance().showInterstitial();
    adcounter = 0;
}

}  // namespace greenlight
