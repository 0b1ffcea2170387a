#include "controls/flight_controls.hpp"

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input_devices.hpp"
#include "vehicle/car_controller.hpp"

namespace greenlight {

namespace {
// The keys and buttons the flyer's actions are bound to.
constexpr Key kThrustKey = Key::W;
constexpr MouseButton kLiftButton = MouseButton::Left;
constexpr MouseButton kDescendButton = MouseButton::Right;
}  // namespace

carController* FlightControls::flyer() {
    carController* vehicle = vehicle_.get();
    if (!vehicle || !vehicle->isActiveAndEnabled()) {
        vehicle = nullptr;
        for (carController* candidate : scene().findComponents<carController>()) {
            if (candidate->isActiveAndEnabled()) {
                vehicle = candidate;
                break;
            }
        }
        vehicle_ = vehicle;
    }
    return vehicle && vehicle->AirVehicle ? vehicle : nullptr;
}

void FlightControls::update() {
    const bool flying = flyer() != nullptr;
    if (SceneObject* buttons = flightButtons.get(); buttons && buttons->activeSelf() != flying)
        buttons->setActive(flying);
    // A pedal held down since before the vehicle took off (or after it landed for good)
    // thrusts exactly while the player's vehicle flies.
    const bool thrust = flying && pedalDown_;
    if (thrust != thrustHeld_) {
        thrust ? InputDevices::current().holdOnScreen(kThrustKey)
               : InputDevices::current().releaseOnScreen(kThrustKey);
        thrustHeld_ = thrust;
    }
    if (!flying) {
        InputDevices::current().releaseOnScreen(kLiftButton);
        InputDevices::current().releaseOnScreen(kDescendButton);
    }
}

// The devices outlive the scene: nothing this component held may stay held after it
// is gone or hidden (the finish hides the controls while a finger is still down).
void FlightControls::onDisable() {
    releaseAll();
    pedalDown_ = false;
}

void FlightControls::releaseAll() {
    InputDevices& devices = InputDevices::current();
    devices.releaseOnScreen(kLiftButton);
    devices.releaseOnScreen(kDescendButton);
    if (thrustHeld_) devices.releaseOnScreen(kThrustKey);
    thrustHeld_ = false;
}

void FlightControls::VehicleLift(float amount) {
    InputDevices& devices = InputDevices::current();
    amount != 0 && flyer() ? devices.holdOnScreen(kLiftButton) : devices.releaseOnScreen(kLiftButton);
}

void FlightControls::VehicleDescend(float amount) {
    InputDevices& devices = InputDevices::current();
    amount != 0 && flyer() ? devices.holdOnScreen(kDescendButton) : devices.releaseOnScreen(kDescendButton);
}

void FlightControls::VehicleThrust(float amount) {
    pedalDown_ = amount != 0;
    update();
}

void FlightControls::reflect(TypeBuilder<FlightControls>& type) {
    type.field("flightButtons", &FlightControls::flightButtons)
        .required()
        .operation("VehicleLift", &FlightControls::VehicleLift)
        .operation("VehicleDescend", &FlightControls::VehicleDescend)
        .operation("VehicleThrust", &FlightControls::VehicleThrust);
}

}  // namespace greenlight
