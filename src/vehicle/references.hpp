#pragma once

// The parts of a four-wheeled vehicle that the vehicle editor lays out: the ground-ray
// origin, the wheel container and the four wheels (each with a sphere collider and a
// configurable joint to the body). It also switches the editor: while References is
// enabled the VehicleEditor on its object is disabled, and the other way round, so the
// layout is worked out only while a designer has References switched off.

#include <string>
#include <vector>

#include "engine/core/reflection.hpp"

namespace greenlight {

class References : public Component {
public:
    // The scene owns them all.
    Ref<Transform> GroundRayPt;  // the ground ray's origin; may be left empty
    Ref<Transform> wheels;       // the wheel container, a child of the body
    Ref<Transform> wheelFL;
    Ref<Transform> wheelFR;
    Ref<Transform> wheelRL;
    Ref<Transform> wheelRR;

    // What the editor would need and the references lack, one line each naming the
    // field: unset, or a wheel without its sphere collider or joint. Empty when whole.
    std::vector<std::string> missingParts() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<References>& type);

private:
    void enableEditor(bool enabled);
};

}  // namespace greenlight
