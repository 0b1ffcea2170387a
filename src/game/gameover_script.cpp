#include "game/gameover_script.hpp"

#include "engine/core/scene.hpp"
#include "game/finish_script.hpp"
#include "game/game_over_handler.hpp"
#include "game/player_vehicle.hpp"
#include "platform/ads/ads_manager.hpp"

namespace greenlight {

namespace {

// A car still rolling after the finish (into the run-out's tyre wall, say) has won: a
// hazard does not turn the win into a game over.
bool levelIsWon(const Scene& scene) {
    for (const finishScript* line : scene.findComponents<finishScript>(true))
        if (line->finished()) return true;
    return false;
}

}  // namespace

void gameover_script::onCollisionEnter(const Collision& collision) {
    if (collision.other) crash(*collision.other, false);
}

void gameover_script::onTriggerEnter(Component& otherCollider) { crash(otherCollider.object(), true); }

void gameover_script::crash(SceneObject& touching, bool killZone) {
    if (!isPlayerVehicle(touching)) return;
    if (levelIsWon(scene())) {
        // A winner that leaves the road still goes into the sea rather than fall for ever.
        if (killZone) scene().destroy(playerVehicleOf(touching));
        return;
    }
    Game_over_handler::Gameover_var = 1;
    raiseAdRequest();
    scene().destroy(playerVehicleOf(touching));
}

}  // namespace greenlight
