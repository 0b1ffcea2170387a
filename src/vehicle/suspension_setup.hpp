#pragma once

// The authoring step that carries carController's suspension fields into its wheels'
// joints and works out how far the ground ray reaches. Content tools run it over
// vehicle templates (tools/vehicle_setup); the running game never does: there each
// joint keeps what the scene stores.

#include <string>
#include <vector>

namespace greenlight {

class ConfigurableJoint;
class carController;

// Margin the ground ray reaches below the bottom of the front wheel at rest, units.
inline constexpr float kGroundRayMargin = 0.05f;

// Length of a ground ray from groundCheck that ends kGroundRayMargin below a wheel of
// `wheelRadius`: heights are local y, groundCheck's in the body, the wheel's in its
// container and the container's in the body.
float groundRayLength(float wheelRadius, float groundCheckY, float containerY, float wheelY);

struct SuspensionSetup {
    // Joints given the controller's spring, damper and limit, in TireMeshes order.
    std::vector<ConfigurableJoint*> joints;
    bool rayLengthSet = false;  // maxRayLength was worked out from the front wheel
    // What could not be set up, one line each naming the object at fault; the rest of
    // the vehicle is still set up.
    std::vector<std::string> problems;
};

// For each TireMeshes entry, the joint on its grandparent (the wheel) gets a vertical
// drive of suspensionForce and suspensionDamper (its maximum force kept) and a linear
// limit of SuspensionDistance (its bounciness and contact distance kept); then
// maxRayLength is worked out from the wheel above TurnTires[0]. A vehicle with no wheel
// bodies under it at all (a boat on its hull) has no suspension: nothing is set up or
// reported, and its ray length stays as authored.
SuspensionSetup setUpSuspension(carController& car);

}  // namespace greenlight
