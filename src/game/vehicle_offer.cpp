/*
 * Picks a vehicle to offer, shows its model and records the claim. The scan leaves its result in
 * the caller's index, a vehicle number that placing and claiming both take.
 */
#include "game/vehicle_offer.hpp"

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/store/prefs.hpp"
#include "game/progress_keys.hpp"

namespace greenlight {

bool scanForOffer(const OfferScan& scan) {
    const int n = scan.listSize;
    for (scan.index = 0; scan.index < n; ++scan.index) {
        const int j = scan.index;
        if (isVehicleOwned(j)) ++scan.counter;
        // With three vehicles all owned, vehicle 0 current and the count starting at 0, the count
        // reaches 3 at index 2. Vehicles 1 and 2 are then cleared, so the ownership check below
        // offers vehicle 2.
        if (scan.counter == n) {
            ProgressBatch reset;
            for (int v = 1; v < n; ++v) setVehicleOwned(v, false);
        }
        if (!isVehicleOwned(j)) return true;
        if (currentVehicle(n) == n - 1) return true;
    }
    return false;
}

void placeOffer(const Component& owner, const std::vector<PrefabRef>& list, int vehicle,
                const Ref<SceneObject>& spot) {
    const SceneObject* at = spot.get();
    // A number outside the list, such as the index of a scan that ran out, counts as an unset
    // model.
    const PrefabRef model = vehicle >= 0 && vehicle < static_cast<int>(list.size())
                                ? list[static_cast<std::size_t>(vehicle)]
                                : nullptr;
    if (!at || !model) {
        logError(std::string(owner.typeName()) + ": cannot show vehicle " + std::to_string(vehicle) + ": " +
                     (!at ? "no claim position is set" : "its display model is not set"),
                 &owner.object());
        return;
    }
    owner.scene().instantiate(*model, at->transform().position(), at->transform().rotation());
}

void claimOffer(int index, int listSize) {
    if (listSize <= 0) return;
    // A scan of 4 vehicles that ran out leaves index 4, which becomes 3.
    const int vehicle = index < listSize ? index : index - 1;
    ProgressBatch claim;
    prefs::writeInt(kCurrentCarKey, vehicle);
    setVehicleOwned(vehicle, true);
}

}  // namespace greenlight
