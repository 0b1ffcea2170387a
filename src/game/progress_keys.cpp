/*
 * Keeps vehicle ownership and the current vehicle as integers in prefs, building one key per
 * vehicle.
 */
#include "game/progress_keys.hpp"

#include "engine/store/prefs.hpp"

namespace greenlight {

std::string ownedVehicleKey(int vehicle) {
    return std::string(kOwnedVehicleKeyPrefix) + std::to_string(vehicle);
}

bool isVehicleOwned(int vehicle) { return prefs::readInt(ownedVehicleKey(vehicle)) == 1; }

void setVehicleOwned(int vehicle, bool owned) { prefs::writeInt(ownedVehicleKey(vehicle), owned ? 1 : 0); }

int currentVehicle(int vehicleCount) {
    int stored = prefs::readInt(kCurrentCarKey);
    // With 5 vehicles a stored 4 stands; 5 or -1 gives 0.
    return stored >= 0 && stored < vehicleCount ? stored : 0;
}

}  // namespace greenlight
