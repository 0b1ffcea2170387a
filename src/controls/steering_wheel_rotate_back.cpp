#include "controls/steering_wheel_rotate_back.hpp"

#include "controls/steering_wheel.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"

namespace greenlight {

void SteeringWheelRotateBack::update() {
    SteeringWheel* wheel = steeringWheel.get();
    if (!wheel) return;
    // Degrees this frame; 0 while the game is paused, which holds the wheel where it is.
    const float step = Time::deltaTime() * static_cast<float>(wheel->spinBackToCenterPositionSpeed);
    // A step that overshoots zero from below is pulled back by the next test, and the
    // snap band then centres the wheel, so it never swings past the middle.
    if (wheel->rotation < 0) {
        wheel->rotation += step;
        showAt(-wheel->rotation);
    }
    if (wheel->rotation > 0) {
        wheel->rotation -= step;
        showAt(-wheel->rotation);
    }
    if (-step < wheel->rotation && wheel->rotation < step) {
        wheel->rotation = 0;
        showAt(0);
        setEnabled(false);
    }
    SteeringWheel::axis = wheel->returnValue / wheel->maxAngle * wheel->rotation;
}

void SteeringWheelRotateBack::showAt(float degrees) {
    transform().setRotation(Quat::angleAxis(degrees, Vec3::forward()));
}

void SteeringWheelRotateBack::reflect(TypeBuilder<SteeringWheelRotateBack>& type) {
    type.field("steeringWheel", &SteeringWheelRotateBack::steeringWheel).required();
}

}  // namespace greenlight
