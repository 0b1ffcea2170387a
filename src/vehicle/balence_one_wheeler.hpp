#pragma once

// Keeps a one-wheeled vehicle upright: in every physics step it adds a righting torque
// to the body that turns the body's up axis back toward the world's, growing with the
// sine of the tilt whichever way the vehicle leans (sideways or fore and aft). Its own
// object follows the body and faces along the righting axis, so the axis can be seen.

#include "engine/core/curve.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class RigidBody;

class BalenceOneWheeler : public Component {
public:
    Ref<RigidBody> Bike;         // the vehicle body to keep upright; the scene owns it
    float LeanTorqueAmount = 0;  // N·m at a tilt of 90 degrees
    // Kept for scenes that share their balancing setup with the two-wheeler; this
    // balancer's torque follows the tilt alone.
    ResponseCurve BalanceTorqueCurve;
    Vec3 NormalDirection;  // the righting axis of the last step; zero when upright

    void awake() override;
    void fixedUpdate() override;

    static void reflect(TypeBuilder<BalenceOneWheeler>& type);
};

}  // namespace greenlight
