#pragma once

// Desktop driving with the arrow keys. Up and Down work the pedal and Left and Right
// the steering, through the same statics of carController that the on-screen pedals
// and wheel write, so a keyboard player drives exactly like a touch player. (W, S, A,
// D and Space are the vehicle's own input actions and keep their meaning.)
//
// Lives beside carController rather than with the other controls because it writes
// carController's statics, and the controls library sits below the vehicle library.

#include "engine/core/reflection.hpp"

namespace greenlight {

class ArrowKeyDriving : public Component {
public:
    // Editor fields.
    float pedal = 1;      // accelFwd while Up is held; −pedal while Down is
    float steerRate = 4;  // steering units per second: from centre to full lock in 0.25 s

    void update() override;

    static void reflect(TypeBuilder<ArrowKeyDriving>& type);

private:
    // Whether the arrows wrote the pedal / steering last frame. When no arrow is held
    // the statics belong to the on-screen controls: the pedal is released once, the
    // steering brought back to centre, and then neither is touched again.
    bool pedalHeld_ = false;
    bool steering_ = false;
};

}  // namespace greenlight
