#pragma once

// A gamepad drives as the on-screen controls do: the right trigger is the pedal, pressed
// as far as it is pulled; the left trigger is reverse; the left stick turns the wheel
// (outside a small dead zone, so that a resting stick steers nothing) and the wheel
// spins back when the stick is let go. See DrivingTarget for where it all goes; the
// menus and the pause are the UI's (A, B and Start, FocusNavigator).

#include "controls/driving_target.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class InputDevices;

// The stick's travel past the dead zone, stretched back to −1 … 1.
float stickBeyondDeadZone(float value, float deadZone);

class GamepadDriving : public Component {
public:
    // Editor fields.
    float deadZone = 0.15f;      // share of the stick's travel that steers nothing
    float triggerFloor = 0.05f;  // a trigger resting above 0 is no pedal
    float steerRate = 4;         // full locks a second the wheel follows the stick at

    void start() override;
    void update() override;

    static void reflect(TypeBuilder<GamepadDriving>& type);

private:
    void drivePedal(const InputDevices& input);
    void steer(const InputDevices& input);
    void release();

    DrivingTarget target_;
    bool pedalHeld_ = false;  // the triggers wrote the pedal last frame
    bool steering_ = false;   // the stick turned the wheel last frame
};

}  // namespace greenlight
