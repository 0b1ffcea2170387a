/*
 * Holds a bike up with a torque worked out from its roll, speed and ground contact. A step first
 * places this object on the body, then measures the roll against it and takes speed and contact
 * from the carController beside the body. Without Bike or that controller the step does nothing.
 */
#include "vehicle/balence_two_wheeler.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "vehicle/car_controller.hpp"
#include "vehicle/variant_rules.hpp"

namespace greenlight {

void BalenceTwoWheeler::awake() {
    if (!Bike) {
        logError("BalenceTwoWheeler: Bike is not set; nothing keeps the bike upright", &object());
    } else if (!Bike->getComponent<carController>()) {
        logError("BalenceTwoWheeler: Bike '" + Bike->object().path() +
                     "' carries no carController to read its speed and ground contact from",
                 &object());
    }
}

void BalenceTwoWheeler::fixedUpdate() {
    RigidBody* bike = Bike.get();
    const carController* controller = bike ? bike->getComponent<carController>() : nullptr;
    if (!controller) return;
    const Transform& body = bike->transform();
    Transform& self = transform();
    // Must come before the roll, which reads self.right() from the rotation set here. It also runs
    // in steps that add no torque, so the object keeps following the bike.
    self.setPositionAndRotation(body.position(), Quat::lookRotation(body.forward(), Vec3::up()));

    // Zero when upright; a roll of 30 degrees gives 0.5 in size, and the sign tells the side.
    const float roll = dot(self.right(), body.up());
    const float shape = BalanceTorqueCurve(std::fabs(controller->carVelocity.z));
    if (!variant::twoWheelerActs(AlwaysAddTorque, controller->grounded)) return;
    // Given in the body's own axes, so z stays its forward axis however the bike is turned.
    bike->addRelativeTorque({0, 0, variant::twoWheelerTorque(LeanTorqueAmount, roll, shape)});
}

void BalenceTwoWheeler::reflect(TypeBuilder<BalenceTwoWheeler>& type) {
    type.field("Bike", &BalenceTwoWheeler::Bike)
        .required()
        .field("LeanTorqueAmount", &BalenceTwoWheeler::LeanTorqueAmount)
        .field("BalanceTorqueCurve", &BalenceTwoWheeler::BalanceTorqueCurve)
        .required()
        .field("AlwaysAddTorque", &BalenceTwoWheeler::AlwaysAddTorque);
}

}  // namespace greenlight
