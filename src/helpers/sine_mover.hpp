#pragma once

// Moves its object to and fro along a straight line: a sliding barrier, a crusher, a
// bobbing buoy. The line runs through where the object was placed, along `axis` in the
// object's own axes as placed, and the object is `sineWave(amplitude, period, phase,
// t)` metres along it at t seconds of scaled time since the helper started.

#include "engine/core/reflection.hpp"
#include "helpers/swing_clock.hpp"

namespace greenlight {

class SineMover : public Component {
public:
    Vec3 axis{1, 0, 0};   // direction of travel in the object's own axes
    float amplitude = 2;  // metres either side of the placed position
    float period = 4;     // seconds for a full swing there and back
    float phase = 0;      // share of a period already gone at the start (0..1)

    void start() override;
    void update() override;
    void fixedUpdate() override;

    // The local position `seconds` from now (0: where it is); for predictions.
    Vec3 localPositionAfter(float seconds) const;

    static void reflect(TypeBuilder<SineMover>& t);

private:
    void move(bool inPhysicsStep);

    SwingClock clock_;
    Vec3 centre_;     // the placed local position
    Vec3 direction_;  // unit, in the parent's space
};

}  // namespace greenlight
