/*
 * Ties the traffic component classes to the names scenes use for them, so that a registry can look
 * them up by name.
 */
#include "platform/traffic/register_traffic.hpp"

#include "engine/core/reflection.hpp"
#include "platform/traffic/animator.hpp"
#include "platform/traffic/lane.hpp"
#include "platform/traffic/pedestrian_agent.hpp"
#include "platform/traffic/spawn_point.hpp"
#include "platform/traffic/standing_pedestrian_controller.hpp"
#include "platform/traffic/t_junction_signal_controller.hpp"
#include "platform/traffic/vehicle_agent.hpp"

namespace greenlight {

// The strings are separate from the class names: changing one breaks scenes that use it, while
// renaming a class does not. Lane is not added itself, only its two concrete kinds.
void registerTrafficTypes(ComponentRegistry& registry) {
    registry.add<TrafficLane>("TrafficLane");
    registry.add<PedestrianLane>("PedestrianLane");
    registry.add<TrafficCarAgent>("TrafficCarAgent");
    registry.add<BicycleAgent>("BicycleAgent");
    registry.add<PedestrianAgent>("PedestrianAgent");
    registry.add<StandingPedestrianController>("StandingPedestrianController");
    registry.add<SpawnPoint>("SpawnPoint");
    registry.add<Animator>("Animator");
    registry.add<TJunctionSignalController>("TJunctionSignalController");
}

}  // namespace greenlight
