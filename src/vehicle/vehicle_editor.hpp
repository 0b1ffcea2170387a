#pragma once

// A second way to set up a four-wheeled vehicle's wheels, from a few numbers: where the
// wheel container and the four wheels sit, their radius, the spring and damper of their
// joints, and how far the ground ray reaches. It works on the parts its object's
// References names and on the carController beside it.
//
// The layout is authoring work: the content tool (tools/vehicle_setup) runs layOut()
// over the templates and writes the result into their files, after the suspension
// setup, so where both touch a value (the joints' drive, maxRayLength) the editor's
// numbers win. The running game never lays anything out; while References is enabled
// (as it is in play) the editor is switched off anyway.

#include <string>
#include <vector>

#include "engine/core/reflection.hpp"

namespace greenlight {

class VehicleEditor : public Component {
public:
    float wheelRadious = 0.34f;         // units: every wheel's sphere collider
    float wheelYPosition = -0.5f;       // units: local height of the wheel container in the body
    float FrontWheelsZPosition = 1.5f;  // units: local z of the front wheels
    float RearWheelsZPosition = -1.5f;  // units: local z of the rear wheels
    float GapBetweenWheels = 1;         // units: local x of the right wheels, −x of the left
    float SuspentionForce = 10000;      // N per unit: position spring of every wheel joint
    float Damper = 100;                 // N per unit/s: position damper of every wheel joint
    float DeltaRayLength = 0.1f;        // units the ground ray reaches below a wheel at rest

private:
    Ref<Transform> GroundRayPt;  // cached from References by the last layout

public:
    // Lays the wheels out on the References and carController of this object. What
    // could not be done comes back, one line each naming the field at fault; nothing is
    // changed then.
    std::vector<std::string> layOut();

    static void reflect(TypeBuilder<VehicleEditor>& type);
};

}  // namespace greenlight
