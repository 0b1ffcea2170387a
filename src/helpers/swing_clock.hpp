#pragma once

// When a moving helper advances: hazards with a rigid body move in the physics steps,
// so the car meets them where the physics world has them; scenery moves every frame,
// so it looks smooth at any frame rate. Both count scaled time, so a paused game holds
// them still.

#include "engine/core/component.hpp"

namespace greenlight {

class SwingClock {
public:
    // Decided once, when the helper starts: a body on the object or above it steps.
    void start(const Component& owner);
    // The scaled seconds to advance by in this hook, or 0 when the other hook moves.
    float advance(bool inPhysicsStep);
    float elapsed() const { return elapsed_; }

private:
    bool stepped_ = false;
    float elapsed_ = 0;
};

}  // namespace greenlight
