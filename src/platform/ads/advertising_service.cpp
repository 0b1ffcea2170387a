/*
 * Counts interstitial requests and keeps at most one open, in one service per engine context.
 */
#include "platform/ads/advertising_service.hpp"

#include <string>

#include "engine/core/engine_context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace greenlight {

AdvertisingService& AdvertisingService::instance() {
    return EngineContext::instance().state<AdvertisingService>();
}

void AdvertisingService::showInterstitial() {
    ++requested_;
    logDebug("ads: interstitial requested (" + std::to_string(requested_) + " this run)");
    // A request made while one is up is only counted: if 2 arrives during 1, the next to open is
    // 3.
    if (!open_) {
        open_ = requested_;
        openedAt_ = Time::unscaledTime();
    }
    if (presenter_) presenter_();
}

}  // namespace greenlight
