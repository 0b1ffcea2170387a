/*
 * Joins the game's modules for the host: one function fills the component registry through each
 * module's own registration, the other adds the game's entries to the host's report. The report's
 * values are read afresh from the scene and the advertising service on each call, and a missing
 * vehicle or traffic network is written as null.
 */
#include "register_game.hpp"

#include "controls/register_controls.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/register_game_flow.hpp"
#include "game/register_game_garage.hpp"
#include "platform/ads/advertising_service.hpp"
#include "platform/collect/register_collect.hpp"
#include "platform/register_platform.hpp"
#include "platform/traffic/register_traffic.hpp"
#include "platform/traffic/traffic_network.hpp"
#include "traffic/register_traffic_components.hpp"
#include "vehicle/car_controller.hpp"
#include "vehicle/register_vehicle.hpp"
#include "water/register_water.hpp"

namespace greenlight {
namespace {

nlohmann::json vec3(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// The player's vehicle: the active one whose controller is enabled.
nlohmann::json describeVehicle(Scene& scene) {
    for (carController* controller : scene.findComponents<carController>()) {
        if (!controller->isActiveAndEnabled()) continue;
        const Transform& body = controller->transform();
        RigidBody* rb = controller->getComponent<RigidBody>();
        // A brace list of pairs that each start with a string becomes a JSON object. The first
        // match ends the search, and a vehicle without a rigid body reports zero velocity.
        return {{"name", controller->object().name()},
                {"position", vec3(body.position())},
                {"velocity", vec3(rb ? rb->velocity() : Vec3{})},
                {"forward", vec3(body.forward())},
                {"up", vec3(body.up())},
                {"grounded", controller->grounded}};
    }
    return nullptr;
}

// The scene's traffic, or null when it has none.
nlohmann::json describeTraffic(Scene& scene) {
    // This only looks the service up; service() would create a network, and a scene without
    // traffic would then report zeros in place of null.
    const TrafficNetwork* network = scene.findService<TrafficNetwork>();
    if (!network) return nullptr;
    TrafficCounts c = network->counts();
    return {{"cars", c.cars},       {"bicycles", c.bicycles}, {"pedestrians", c.pedestrians},
            {"spawned", c.spawned}, {"ragdolls", c.ragdolls}, {"removed", c.removed},
            {"redRuns", c.redRuns}};
}

}  // namespace

// A new module needs its call here, or its types are missing from the registry.
void registerGameTypes(ComponentRegistry& registry) {
    registerPlatformTypes(registry);
    registerCollectTypes(registry);
    registerVehicleTypes(registry);
    registerControlsTypes(registry);
    registerGameFlowTypes(registry);
    registerGameGarageTypes(registry);
    registerTrafficTypes(registry);
    registerTrafficComponents(registry);
    registerWaterTypes(registry);
}

// Sets its own three keys and leaves the rest of the report as it was passed in.
void extendReport(Scene& scene, nlohmann::json& report) {
    report["vehicle"] = describeVehicle(scene);
    report["interstitials"] = AdvertisingService::instance().interstitialsRequested();
    report["traffic"] = describeTraffic(scene);
}

}  // namespace greenlight
