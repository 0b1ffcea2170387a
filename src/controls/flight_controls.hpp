#pragma once

// What a flying vehicle adds to the on-screen controls. A flyer lifts and sinks with
// its up_down action, which the mouse's left and right buttons drive on a desktop; for
// a touch player a lift and a descend button hold those same two controls on screen.
// A flyer also thrusts only while its forward or back key (W or S) is held, the pedal
// giving the thrust its strength and direction; so while the player's vehicle flies, a
// pressed pedal holds W on screen as well, and the forward pedal alone flies it ahead
// (the reverse pedal backward). The two buttons are shown only while the player's
// vehicle flies.

#include "engine/core/reflection.hpp"

namespace greenlight {

class carController;

class FlightControls : public Component {
public:
    Ref<SceneObject> flightButtons;  // the lift and descend buttons' group; the scene owns it

    void update() override;
    void onDisable() override;

    // Bound to the buttons: a non-zero amount presses, 0 lets go.
    void VehicleLift(float amount);
    void VehicleDescend(float amount);
    // Bound to both pedals beside their Mobile_Controls call.
    void VehicleThrust(float amount);

    static void reflect(TypeBuilder<FlightControls>& type);

private:
    // The player's vehicle (the active one with an enabled controller) if it flies.
    carController* flyer();
    void releaseAll();

    Ref<carController> vehicle_;  // the player's vehicle as last found
    bool pedalDown_ = false;      // a pedal is pressed, flyer or not
    bool thrustHeld_ = false;     // W is held on screen for the pedal
};

}  // namespace greenlight
