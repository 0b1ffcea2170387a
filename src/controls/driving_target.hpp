#pragma once

// Where the desktop's own controls (the arrow keys, a gamepad) deliver their driving:
// through the scene's on-screen wheel when it has one, so that the player sees the
// wheel turn and spin back, and otherwise straight into carController's statics, as
// the on-screen controls would write them. A wheel or pedals that the scene hides
// count as none: the keys and the gamepad then go on driving through the statics.

#include <vector>

#include "engine/core/ref.hpp"

namespace greenlight {

class Component;
class Scene;
class SteeringWheel;

// How fast a held control turns the wheel, in full locks a second, by how far the wheel
// is already turned its way: `firstRate` from the centre, rising evenly to `fullRate`
// at `rampLock` of a full lock and beyond. A tap is a small correction, a hold a full
// turn; a key pressed again while the wheel is still turned its way goes on from
// there, and one that brings the wheel back from the other side does so at once.
struct SteerRamp {
    float firstRate = 0.8f;
    float fullRate = 4.0f;
    float rampLock = 0.4f;

    // `turned`: the wheel's turn toward the held side, −1 … 1 (negative: the other way).
    float rateAt(float turned) const;
};

class DrivingTarget {
public:
    // Finds the scene's wheel and its on-screen pedals, inactive ones too (a HUD may be
    // shown later).
    void find(Scene& scene);

    // Shown on-screen pedals that the arrow keys press themselves (their widget keys).
    bool keyedPedalsShown() const;

    // The steering now, −1 (full lock left) … 1.
    float steering() const;
    // Moved toward `target` by at most `maxStep`.
    void steerToward(float target, float maxStep);
    // Lets go: the wheel spins back by itself; without one the statics come back to
    // the centre by `maxStep` a call. True once the steering is centred.
    bool letGo(float maxStep);

private:
    SteeringWheel* shownWheel() const;

    Ref<SteeringWheel> wheel_;
    std::vector<Ref<Component>> keyedPedals_;
};

}  // namespace greenlight
