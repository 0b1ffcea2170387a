/*
 * Turns the tilt of Bike into a righting torque in each physics step. fixedUpdate moves its own
 * object onto the body, gets the righting axis from the body's up direction and twists the body
 * about it. Without Bike the step does nothing, which awake reports in the log.
 */
#include "vehicle/balence_one_wheeler.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "vehicle/variant_rules.hpp"

namespace greenlight {

void BalenceOneWheeler::awake() {
    if (!Bike) logError("BalenceOneWheeler: Bike is not set; nothing keeps the vehicle upright", &object());
}

void BalenceOneWheeler::fixedUpdate() {
    RigidBody* bike = Bike.get();
    if (!bike) return;
    const Transform& body = bike->transform();
    Transform& self = transform();
    self.setPosition(body.position());
    NormalDirection = variant::oneWheelerRightingAxis(body.up());
    // Upright there is no axis to face along: the object keeps its last heading.
    if (NormalDirection.sqrLength() > 0) self.setRotation(Quat::lookRotation(NormalDirection));
    // The length of the axis carries the tilt: at length 0.5 and LeanTorqueAmount 200 the torque
    // is 100 N·m, and a zero axis adds none.
    bike->addTorque(NormalDirection * LeanTorqueAmount);
}

void BalenceOneWheeler::reflect(TypeBuilder<BalenceOneWheeler>& type) {
    type.field("Bike", &BalenceOneWheeler::Bike)
        .required()
        .field("LeanTorqueAmount", &BalenceOneWheeler::LeanTorqueAmount)
        .field("BalanceTorqueCurve", &BalenceOneWheeler::BalanceTorqueCurve)
        .field("NormalDirection", &BalenceOneWheeler::NormalDirection);
}

}  // namespace greenlight
