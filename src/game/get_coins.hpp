#pragma once

// A coin's pickup sensor: when the player's vehicle drives into the coin's trigger
// volume, the coin vanishes and reports the pickup through a flag that the level's
// collect effect polls once per frame.

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class Get_coins : public Component {
public:
    // 1 when a coin was touched by the player's vehicle since the collect effect last
    // looked, otherwise 0. A flag, not a count: two coins between two looks pay once.
    static inline std::int32_t coin_Collide_with_car = 0;

    void start() override;
    void onTriggerEnter(Component& otherCollider) override;

    static void reflect(TypeBuilder<Get_coins>&) {}
};

}  // namespace greenlight
