#pragma once

// Where the desktop's own controls (the arrow keys, a gamepad) deliver their driving:
// through the scene's on-screen wheel when it has one, so that the player sees the
// wheel turn and spin back, and otherwise straight into carController's statics, as
// the on-screen controls would write them.
//
// The on-screen controls own the driving while they exist: once the scene hides them
// (the finish, a crash) the level is no longer driven, by keys or gamepad either.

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

    // False while the scene's on-screen controls are all hidden.
    bool drivable() const;
    // On-screen pedals that the arrow keys press themselves (their widget keys).
    bool hasKeyedPedals() const { return !keyedPedals_.empty(); }

    // The steering now, −1 (full lock left) … 1.
    float steering() const;
    // Moved toward `target` by at most `maxStep`.
    void steerToward(float target, float maxStep);
    // Lets go: the wheel spins back by itself; without one the statics come back to
    // the centre by `maxStep` a call. True once the steering is centred.
    bool letGo(float maxStep);

private:
    Ref<SteeringWheel> wheel_;
    std::vector<Ref<Component>> keyedPedals_;
    std::vector<Ref<Component>> controls_;  // every on-screen driving control
};

}  // namespace greenlight
