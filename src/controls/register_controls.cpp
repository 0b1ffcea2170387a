/*
 * Enters the control components in the registry, pairing each class with the name string a scene
 * gives for it.
 */
#include "controls/register_controls.hpp"

#include "controls/arrow_key_driving.hpp"
#include "controls/car_example.hpp"
#include "controls/flight_controls.hpp"
#include "controls/gamepad_driving.hpp"
#include "controls/mobile_controls.hpp"
#include "controls/steering_wheel.hpp"
#include "controls/steering_wheel_rotate_back.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

void registerControlsTypes(ComponentRegistry& registry) {
    // The string is a key separate from the class name: renaming a class leaves scene data valid
    // as long as its string stays the same.
    registry.add<ArrowKeyDriving>("ArrowKeyDriving");
    registry.add<Mobile_Controls>("Mobile_Controls");
    registry.add<SteeringWheel>("SteeringWheel");
    registry.add<SteeringWheelRotateBack>("SteeringWheelRotateBack");
    registry.add<FlightControls>("FlightControls");
    registry.add<CarExample>("CarExample");
    registry.add<GamepadDriving>("GamepadDriving");
}

}  // namespace greenlight
