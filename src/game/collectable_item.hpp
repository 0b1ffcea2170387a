#pragma once

// A pickup for the 2D trigger (TriggerArea2D on the same object): whatever area enters
// it, it hands its icons to the level's collect effect, popping where the player sees
// the item, and vanishes.

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class CollectableItem : public Component {
public:
    std::int32_t _quantity = 1;  // icons to pop for this pickup

    void onTriggerEnter2D(Component& otherTrigger) override;

    static void reflect(TypeBuilder<CollectableItem>& t) {
        t.field("_quantity", &CollectableItem::_quantity);
    }
};

}  // namespace greenlight
