#pragma once

// The spray a boat throws up behind it: plays while the boat's floating body has a
// point in the water and the boat moves faster than `minimumSpeed`, and stops (the
// drops in the air finish their fall) when it slows, leaves the water or runs on land.

#include "engine/core/reflection.hpp"

namespace greenlight {

class FloatingPhysicSystem;
class ParticleSystem;

class BoatWake : public Component {
public:
    // Editor fields; the scene owns both.
    Ref<FloatingPhysicSystem> boat;
    Ref<ParticleSystem> spray;
    float minimumSpeed = 3;  // units/s

    void update() override;

    static void reflect(TypeBuilder<BoatWake>& t);
};

}  // namespace greenlight
