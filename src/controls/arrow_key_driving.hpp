#pragma once

// Desktop driving with the arrow keys. Up and Down work the pedal and Left and Right
// the steering, through the same statics of carController that the on-screen pedals
// and wheel write, so a keyboard player drives exactly like a touch player. (W, S, A,
// D and Space are the vehicle's own input actions and keep their meaning.)
//
// Left and Right are a thumb on the wheel: the on-screen wheel turns while the key is
// held, slowly near the centre and faster the further it is turned (SteerRamp), and
// spins back on its own when the key is let go. Shown on-screen pedals that Up and
// Down press themselves (their widget keys) keep the pedal to themselves. See
// DrivingTarget for where it all goes.

#include "controls/driving_target.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class InputDevices;

class ArrowKeyDriving : public Component {
public:
    // Editor fields.
    float pedal = 1;  // accelFwd while Up is held; −pedal while Down is
    // Full locks a second: firstSteerRate from the centre, rising to steerRate once the
    // wheel is turned steerRampLock of a full lock.
    float firstSteerRate = 0.8f;
    float steerRate = 4.0f;
    float steerRampLock = 0.4f;

    void start() override;
    void update() override;

    static void reflect(TypeBuilder<ArrowKeyDriving>& type);

private:
    void drivePedal(const InputDevices& input);
    void steer(const InputDevices& input);

    DrivingTarget target_;
    // Whether the arrows wrote the pedal / steering last frame. When no arrow is held
    // the statics belong to the on-screen controls: the pedal is released once, the
    // steering let go, and then neither is touched again.
    bool pedalHeld_ = false;
    bool steering_ = false;
};

}  // namespace greenlight
