/*
 * Turns a solid or trigger contact with the player's vehicle into a raised crash flag, an ad
 * request and the vehicle's removal.
 */
#include "game/gameover_script.hpp"

#include "engine/core/scene.hpp"
#include "game/game_over_handler.hpp"
#include "game/player_vehicle.hpp"
#include "platform/ads/ads_manager.hpp"

namespace greenlight {

void gameover_script::onCollisionEnter(const Collision& collision) {
    if (collision.other) crash(*collision.other);
}

void gameover_script::onTriggerEnter(Component& otherCollider) { crash(otherCollider.object()); }

void gameover_script::crash(SceneObject& touching) {
    if (!isPlayerVehicle(touching)) return;
    Game_over_handler::Gameover_var = 1;
    raiseAdRequest();
    // A touching wheel resolves to the outermost tagged object, so the body goes too.
    scene().destroy(playerVehicleOf(touching));
}

}  // namespace greenlight
