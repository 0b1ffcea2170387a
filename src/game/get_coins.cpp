#include "game/get_coins.hpp"

#include "engine/core/engine_context.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "game/player_vehicle.hpp"

namespace greenlight {

// The run's statics start over with the engine context (at each test's start).
static const ResetHook kStaticsStartOver{[] { Get_coins::coin_Collide_with_car = 0; }};

// Every coin clears the flag, so a level starts with nothing reported.
void Get_coins::start() { coin_Collide_with_car = 0; }

void Get_coins::onTriggerEnter(Component& otherCollider) {
    if (!isPlayerVehicle(otherCollider.object())) return;  // traffic and pedestrians leave coins be
    coin_Collide_with_car = 1;
    scene().destroy(object());
}

}  // namespace greenlight
