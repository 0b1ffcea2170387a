/*
 * Adds the traffic component types to the registry, each under a string that matches its class
 * name.
 */
#include "traffic/register_traffic_components.hpp"

#include "engine/core/reflection.hpp"
#include "traffic/light_manager.hpp"
#include "traffic/npc_stats.hpp"
#include "traffic/one_way_semaphore_system.hpp"
#include "traffic/semaphore_movement_side.hpp"
#include "traffic/standard_semaphore_system.hpp"
#include "traffic/together_arrow_semaphore_system.hpp"
#include "traffic/view_car_semaphore.hpp"
#include "traffic/view_people_semaphore.hpp"

namespace greenlight {

// Scenes find a type by its string, so a renamed class has to keep the old one. LimbPresence is
// not listed: it is a scene service, fetched by type.
void registerTrafficComponents(ComponentRegistry& registry) {
    registry.add<ViewCarSemaphore>("ViewCarSemaphore");
    registry.add<ViewPeopleSemaphore>("ViewPeopleSemaphore");
    registry.add<OneWaySemaphoreSystem>("OneWaySemaphoreSystem");
    registry.add<StandardSemaphoreSystem>("StandardSemaphoreSystem");
    registry.add<TogetherArrowSemaphoreSystem>("TogetherArrowSemaphoreSystem");
    registry.add<LightManager>("LightManager");
    registry.add<SemaphoreMovementSide>("SemaphoreMovementSide");
    registry.add<NPCStats>("NPCStats");
}

}  // namespace greenlight
