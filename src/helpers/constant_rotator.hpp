#pragma once

// Turns its object steadily about an axis: windmill sails, a harbour crane's jib, a
// lighthouse beam, a spinning sign. Scaled time, so a paused game holds it still.

#include "engine/core/reflection.hpp"
#include "helpers/swing_clock.hpp"

namespace greenlight {

class ConstantRotator : public Component {
public:
    Vec3 axis{0, 1, 0};  // in the object's own axes
    float speed = 90;    // degrees per second; negative turns the other way

    void start() override;
    void update() override;
    void fixedUpdate() override;

    // The local rotation `seconds` from now (0: the one it has); for predictions.
    Quat localRotationAfter(float seconds) const;

    static void reflect(TypeBuilder<ConstantRotator>& t);

private:
    void turn(bool inPhysicsStep);

    SwingClock clock_;
};

}  // namespace greenlight
