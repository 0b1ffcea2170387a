#include "platform/ads/advertising_service.hpp"

#include <string>

#include "engine/core/engine_context.hpp"
#include "engine/core/log.hpp"

namespace greenlight {

AdvertisingService& AdvertisingService::instance() {
    return EngineContext::instance().state<AdvertisingService>();
}

void AdvertisingService::showInterstitial() {
    ++requested_;
    logInfo("ads: interstitial requested (" + std::to_string(requested_) + " this run)");
    if (presenter_) presenter_();
}

}  // namespace greenlight
