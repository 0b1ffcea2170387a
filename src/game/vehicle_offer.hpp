#pragma once

// The vehicle offer after a finish or a crash, and its claim. The list holds the display
// model of each claimable vehicle, indexed by vehicle number like the garage's catalogue.

#include <vector>

#include "engine/core/content.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace greenlight {

class Component;

// What one offer scan works with, all owned by the component that runs it.
struct OfferScan {
    int listSize = 0;
    // Owned vehicles counted over every scan of the component; never reset, so a second
    // scan starts from the first one's count and may run out without an offer.
    int& counter;
    // Vehicle number of the offer; listSize when the scan ran out.
    int& index;
};

// Walks the list from vehicle 0 and stops at the first vehicle not owned, or at once
// when the current vehicle is the last of the list. When the count reaches the list's
// size, vehicles 1 and up lose their ownership first (vehicle 0 keeps its key).
// Returns true when vehicle `scan.index` is to be offered.
bool scanForOffer(const OfferScan& scan);

// Places a copy of list[vehicle] at the spot's position and rotation. An empty entry or
// spot is logged against `owner` (the level's configuration error) and places nothing.
void placeOffer(const Component& owner, const std::vector<PrefabRef>& list, int vehicle,
                const Ref<SceneObject>& spot);

// Makes the offered vehicle (or, after a scan that ran out, the last one) current and
// owned. With an empty list nothing is written, so no vehicle number outside the
// catalogue ever reaches the store.
void claimOffer(int index, int listSize);

}  // namespace greenlight
