/*
 * Ties each level-flow component class to the string under which the registry knows it.
 */
#include "game/register_game_flow.hpp"

#include "engine/core/reflection.hpp"
#include "game/finish_camera.hpp"
#include "game/finish_script.hpp"
#include "game/flipped_car_respawn.hpp"
#include "game/game_over_handler.hpp"
#include "game/gameover_script.hpp"
#include "game/level_selection.hpp"

namespace greenlight {

void registerGameFlowTypes(ComponentRegistry& registry) {
    // Scenes find the type by this string, so a renamed class must keep it or existing scenes lose
    // the component.
    registry.add<level_selection>("level_selection");
    registry.add<finishScript>("finishScript");
    registry.add<FinishCamera>("FinishCamera");
    registry.add<gameover_script>("gameover_script");
    registry.add<Game_over_handler>("Game_over_handler");
    registry.add<FlippedCarRespawn>("FlippedCarRespawn");
}

}  // namespace greenlight
