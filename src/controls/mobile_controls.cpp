#include "controls/mobile_controls.hpp"

#include "controls/steering_wheel.hpp"
#include "vehicle/car_controller.hpp"

namespace greenlight {

void Mobile_Controls::VehicleAccelForward(float amount) { carController::accelFwd = amount; }

void Mobile_Controls::VehicleAccelBack(float amount) { carController::accelBack = amount; }

void Mobile_Controls::VehicleSteer(float) { carController::steerAmount = SteeringWheel::axis; }

void Mobile_Controls::VehicleHandBrake(bool) {}

// The steering reaches the vehicle at most a frame after the wheel moves, whether or
// not a binding calls VehicleSteer.
void Mobile_Controls::update() { carController::steerAmount = SteeringWheel::axis; }

// Hidden with the HUD (the finish, a crash), the controls no longer steer: the car is
// not left turning on the last value they copied.
void Mobile_Controls::onDisable() { carController::steerAmount = 0; }

void Mobile_Controls::reflect(TypeBuilder<Mobile_Controls>& type) {
    type.operation("VehicleAccelForward", &Mobile_Controls::VehicleAccelForward)
        .operation("VehicleAccelBack", &Mobile_Controls::VehicleAccelBack)
        .operation("VehicleSteer", &Mobile_Controls::VehicleSteer)
        .operation("VehicleHandBrake", &Mobile_Controls::VehicleHandBrake);
}

}  // namespace greenlight
