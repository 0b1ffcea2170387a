#include "register_game.hpp"

#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "platform/ads/advertising_service.hpp"
#include "platform/register_platform.hpp"

namespace greenlight {

void registerGameTypes(ComponentRegistry& registry) {
    registerPlatformTypes(registry);
}

void extendReport(Scene&, nlohmann::json& report) {
    report["interstitials"] = AdvertisingService::instance().interstitialsRequested();
}

}  // namespace greenlight
