#pragma once

// Swings its object to and fro about an axis: a pendulum, a swinging gate, a rocking
// boat. The object turns `sineWave(angle, period, phase, t)` degrees about `axis` (in
// its own axes as placed) from the rotation it was placed with; whatever hangs below it
// swings with it.

#include "engine/core/reflection.hpp"
#include "helpers/swing_clock.hpp"

namespace greenlight {

class SineRotator : public Component {
public:
    Vec3 axis{0, 0, 1};  // in the object's own axes
    float angle = 45;    // degrees either side of the placed rotation
    float period = 3;    // seconds for a full swing there and back
    float phase = 0;     // share of a period already gone at the start (0..1)

    void start() override;
    void update() override;
    void fixedUpdate() override;

    // The local rotation `seconds` from now (0: the one it has); for predictions.
    Quat localRotationAfter(float seconds) const;

    static void reflect(TypeBuilder<SineRotator>& t);

private:
    void turn(bool inPhysicsStep);

    SwingClock clock_;
    Quat placed_;
};

}  // namespace greenlight
