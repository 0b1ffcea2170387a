#pragma once

// Keeps a two-wheeled vehicle upright: in every physics step on the ground (or in the
// air too, with AlwaysAddTorque) it adds a torque about the bike's own forward axis,
// proportional to the sine of its roll and shaped by a curve over its forward speed.
// Its own object follows the body, facing along the bike's heading with a level right
// axis; that right axis is what the roll is measured against.

#include "engine/core/curve.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class RigidBody;

class BalenceTwoWheeler : public Component {
public:
    // The vehicle body; its object also carries the carController whose speed and
    // ground contact the torque follows. The scene owns it.
    Ref<RigidBody> Bike;
    float LeanTorqueAmount = 0;        // ÷ 100 of the torque, N·m, at a roll of 90 degrees
    ResponseCurve BalanceTorqueCurve;  // torque factor over |forward speed|, units/s
    bool AlwaysAddTorque = false;      // false: no torque while the bike is airborne

    void awake() override;
    void fixedUpdate() override;

    static void reflect(TypeBuilder<BalenceTwoWheeler>& type);
};

}  // namespace greenlight
