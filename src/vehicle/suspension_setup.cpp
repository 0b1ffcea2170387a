/*
 * Carries a carController's suspension numbers into its wheels and derives maxRayLength from the
 * front wheel's geometry. setUpSuspension first looks for a rigid body on an object other than the
 * car, then runs two passes that share one SuspensionSetup. Both passes find a wheel by climbing
 * parents from a tire transform, and a failure in either is recorded as a problem without stopping
 * the other.
 */
#include "vehicle/suspension_setup.hpp"

#include "engine/core/joined.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "vehicle/car_controller.hpp"

namespace greenlight {

namespace {

std::string entryName(const char* array, std::size_t index) {
    return std::string(array) + "[" + std::to_string(index) + "]";
}

std::string quoted(const Transform& t) { return joined({"'", t.object().path(), "'"}); }

void setUpJoints(carController& car, SuspensionSetup& setup) {
    // A bad entry is reported and skipped, so setup.joints can be shorter than TireMeshes and its
    // indices need not match.
    for (std::size_t i = 0; i < car.TireMeshes.size(); ++i) {
        const Transform* mesh = car.TireMeshes[i].get();
        if (!mesh) {
            setup.problems.push_back(entryName("TireMeshes", i) + " is not set");
            continue;
        }
        const Transform* pivot = mesh->parent();
        const Transform* wheel = pivot ? pivot->parent() : nullptr;
        if (!wheel) {
            setup.problems.push_back(entryName("TireMeshes", i) + " " + quoted(*mesh) +
                                     " has no wheel two levels above it");
            continue;
        }
        auto* joint = wheel->object().getComponent<ConfigurableJoint>();
        if (!joint) {
            setup.problems.push_back("wheel " + quoted(*wheel) + " of " + entryName("TireMeshes", i) +
                                     " has no ConfigurableJoint");
            continue;
        }
        joint->yDrive.positionSpring = car.suspensionForce;
        joint->yDrive.positionDamper = car.suspensionDamper;
        joint->linearLimit.limit = car.SuspensionDistance;
        setup.joints.push_back(joint);
    }
}

// Each input is checked before the single write at the end, so on an early return maxRayLength
// keeps its authored value and rayLengthSet stays false.
void setUpRayLength(carController& car, SuspensionSetup& setup) {
    const Transform* groundCheck = car.groundCheck.get();
    if (!groundCheck) {
        setup.problems.push_back("groundCheck is not set, so maxRayLength cannot be worked out");
        return;
    }
    if (car.TurnTires.empty() || !car.TurnTires[0]) {
        setup.problems.push_back("TurnTires[0] is not set, so maxRayLength cannot be worked out");
        return;
    }
    // TurnTires[0] sits one level below its wheel, whereas a TireMeshes entry sits two levels
    // below.
    const Transform& pivot = *car.TurnTires[0];
    const Transform* wheel = pivot.parent();
    const Transform* container = wheel ? wheel->parent() : nullptr;
    if (!container) {
        setup.problems.push_back("TurnTires[0] " + quoted(pivot) +
                                 " has no wheel and wheel container above it");
        return;
    }
    const auto* sphere = wheel->object().getComponent<SphereCollider>();
    if (!sphere) {
        setup.problems.push_back("wheel " + quoted(*wheel) + " of TurnTires[0] has no SphereCollider");
        return;
    }
    car.maxRayLength = groundRayLength(sphere->radius, groundCheck->localPosition().y,
                                       container->localPosition().y, wheel->localPosition().y);
    setup.rayLengthSet = true;
}

// The car's own body does not count; only a body on another object shows that there are wheels to
// set up.
bool hasWheelBodies(const carController& car) {
    for (const RigidBody* body : car.object().getComponentsInChildren<RigidBody>(true))
        if (&body->object() != &car.object()) return true;
    return false;
}

}  // namespace

float groundRayLength(float wheelRadius, float groundCheckY, float containerY, float wheelY) {
    // With radius 0.34, groundCheck at 0, container at -0.5 and wheel at 0, this gives 0.34 + 0.05
    // + 0.5 = 0.89.
    return wheelRadius + kGroundRayMargin + (groundCheckY - (containerY + wheelY));
}

SuspensionSetup setUpSuspension(carController& car) {
    SuspensionSetup setup;
    if (!hasWheelBodies(car)) return setup;
    setUpJoints(car, setup);
    setUpRayLength(car, setup);
    return setup;
}

}  // namespace greenlight
