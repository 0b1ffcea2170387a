#include "game/selected_car.hpp"

#include "game/progress_keys.hpp"
#include "game/shown.hpp"

namespace greenlight {

void Selected_car::start() {
    if (Select_car.empty()) return;
    // A stored number this level has no vehicle for drives vehicle 0, so the level is
    // never left without a vehicle.
    show(Select_car[currentVehicle(static_cast<int>(Select_car.size()))]);
}

}  // namespace greenlight
