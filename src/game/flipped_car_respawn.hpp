#pragma once

// A rule of this game's own, as arcade racers have it: a car left on its roof (or on its
// side) is put back on its wheels at the last spot where it drove upright, facing the
// way it faced there, instead of leaving the player stuck. One per level; it looks after
// the player's vehicle, whichever that is.

#include <optional>

#include "engine/core/math.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class carController;

class FlippedCarRespawn : public Component {
public:
    float secondsOnRoof = 5;   // game seconds tipped over before the car is put back
    float recordEvery = 0.5f;  // game seconds between the upright spots remembered
    float dropHeight = 0.5f;   // units above the remembered spot the car is put back at

    void fixedUpdate() override;

    static void reflect(TypeBuilder<FlippedCarRespawn>& type);

private:
    struct Spot {
        Vec3 position;
        float heading = 0;  // degrees about the up axis
    };

    carController* playerCar();
    void respawn(carController& car, const Spot& spot);

    Ref<carController> car_;
    std::optional<Spot> lastGood_;
    float sinceRecorded_ = 0;
    float tippedFor_ = 0;
};

}  // namespace greenlight
