#pragma once

// Spins a coin about its own up axis.

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class Rotate_coin : public Component {
public:
    // Degrees per frame at time scale 1, so the spin follows the frame rate, and stops
    // while the game is paused.
    static constexpr float kDegreesPerFrame = 2;

    void update() override;

    static void reflect(TypeBuilder<Rotate_coin>&) {}
};

}  // namespace greenlight
