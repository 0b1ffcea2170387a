#pragma once

// The on-screen controls' link to the vehicle: the pedal buttons call its operations
// with the amount set on each binding (1 or −1 pressed, 0 released), and once per
// frame it hands the steering wheel's axis to the vehicle as its steering.

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class Mobile_Controls : public Component {
public:
    void VehicleAccelForward(float amount);
    void VehicleAccelBack(float amount);    // stored for nothing to read: reverse is a negative forward pedal
    void VehicleSteer(float amount);        // takes the wheel's axis; the amount is not used
    void VehicleHandBrake(bool HBrakeing);  // the on-screen controls have no hand brake

    void update() override;
    void onDisable() override;

    static void reflect(TypeBuilder<Mobile_Controls>& type);
};

}  // namespace greenlight
