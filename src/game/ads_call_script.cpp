/*
 * Switches off this object's box collider when the player's vehicle enters the trigger; without a
 * box collider nothing happens.
 */
#include "game/ads_call_script.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "game/player_vehicle.hpp"

namespace greenlight {

void Ads_call_script::onTriggerEnter(Component& otherCollider) {
    if (!isPlayerVehicle(otherCollider.object())) return;  // traffic leaves the sensor armed
    if (auto* box = getComponent<BoxCollider>()) box->setEnabled(false);
}

}  // namespace greenlight
