#pragma once

// Desktop driving with the arrow keys. Up and Down work the pedal and Left and Right
// the steering, through the same statics of carController that the on-screen pedals
// and wheel write, so a keyboard player drives exactly like a touch player. (W, S, A,
// D and Space are the vehicle's own input actions and keep their meaning.)
//
// When the scene shows an on-screen wheel, Left and Right turn that wheel instead, so
// the player sees it turn and spin back, and its axis reaches the vehicle through
// Mobile_Controls. When on-screen pedals are pressed by Up or Down themselves (their
// widget keys), the arrows leave the pedal to them, so one key press is written once.

#include <vector>

#include "engine/core/reflection.hpp"

namespace greenlight {

class InputDevices;
class SteeringWheel;

class ArrowKeyDriving : public Component {
public:
    // Editor fields.
    float pedal = 1;      // accelFwd while Up is held; −pedal while Down is
    float steerRate = 4;  // full locks per second: from centre to full lock in 0.25 s

    void start() override;
    void update() override;

    static void reflect(TypeBuilder<ArrowKeyDriving>& type);

private:
    void drivePedal(const InputDevices& input);
    void steerStatics(const InputDevices& input);
    void steerWheel(SteeringWheel& wheel, const InputDevices& input);
    bool pedalOnScreen() const;

    // Found when the scene starts; each counts only while it is active and enabled.
    Ref<SteeringWheel> wheel_;
    std::vector<Ref<Component>> pedalWidgets_;  // widgets that Up or Down press

    // Whether the arrows wrote the pedal / steering last frame. When no arrow is held
    // the statics belong to the on-screen controls: the pedal is released once, the
    // steering brought back to centre (or the wheel let go), and then neither is
    // touched again.
    bool pedalHeld_ = false;
    bool steering_ = false;
};

}  // namespace greenlight
