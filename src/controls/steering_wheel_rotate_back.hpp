#pragma once

// Spins the steering wheel back to the centre once the finger has let go: once per
// frame while enabled it brings the wheel's rotation toward 0 at the wheel's spin-back
// speed, turns this object (the wheel image) to match, publishes the wheel's axis, and
// switches itself off when the wheel is centred. The wheel switches it on at the end of
// a drag and off when a finger takes hold again.

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class SteeringWheel;

class SteeringWheelRotateBack : public Component {
public:
    Ref<SteeringWheel> steeringWheel;  // the wheel whose rotation comes back; the scene's

    void update() override;

    static void reflect(TypeBuilder<SteeringWheelRotateBack>& type);

private:
    void showAt(float degrees);
};

}  // namespace greenlight
