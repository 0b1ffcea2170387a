/*
 * Climbs from a part to the root, keeping the last tagged ancestor; untagged holders don't stop
 * it.
 */
#include "game/player_vehicle.hpp"

namespace greenlight {

SceneObject& playerVehicleOf(SceneObject& part) {
    SceneObject* vehicle = &part;
    for (Transform* t = part.transform().parent(); t; t = t->parent())
        if (isPlayerVehicle(t->object())) vehicle = &t->object();
    return *vehicle;
}

}  // namespace greenlight
