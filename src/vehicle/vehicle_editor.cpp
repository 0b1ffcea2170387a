/*
 * Lays out a four-wheeled vehicle from the editor's few numbers. layOut gathers the References and
 * carController on its object, refuses to go on if anything is missing, and only then writes wheel
 * positions, collider radii, joint drives and finally the ground ray's length.
 */
#include "vehicle/vehicle_editor.hpp"

#include <array>
#include <optional>

#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "vehicle/car_controller.hpp"
#include "vehicle/references.hpp"
#include "vehicle/variant_rules.hpp"

namespace greenlight {

std::vector<std::string> VehicleEditor::layOut() {
    References* refs = getComponent<References>();
    carController* car = getComponent<carController>();
    if (!refs) return {"no References on the object to lay out"};
    if (!car) return {"no carController on the object to give the ground ray to"};
    // The code below dereferences the wheels, their colliders and their joints without further
    // checks, so this test must stay ahead of the first write.
    if (std::vector<std::string> missing = refs->missingParts(); !missing.empty()) return missing;

    const variant::WheelLayout layout =
        variant::layOutWheels(wheelYPosition, FrontWheelsZPosition, RearWheelsZPosition, GapBetweenWheels);
    refs->wheels->setLocalPosition({0, layout.containerY, 0});
    // The order must match WheelLayout::wheels (FL, FR, RL, RR), because the loop pairs the two
    // arrays by index.
    const std::array<Transform*, 4> wheelsInOrder{refs->wheelFL.get(), refs->wheelFR.get(),
                                                  refs->wheelRL.get(), refs->wheelRR.get()};
    for (std::size_t i = 0; i < wheelsInOrder.size(); ++i) {
        wheelsInOrder[i]->setLocalPosition(layout.wheels[i]);
        wheelsInOrder[i]->object().getComponent<SphereCollider>()->radius = wheelRadious;
    }

    // One drive for all four, taken from the front-left joint so its maximum force stays.
    JointDrive drive = refs->wheelFL->object().getComponent<ConfigurableJoint>()->yDrive;
    // The drive is a copy that is assigned whole to all four joints, so the front-left joint's
    // remaining drive settings replace those of the other three.
    drive.positionDamper = Damper;
    drive.positionSpring = SuspentionForce;
    for (Transform* wheel : wheelsInOrder) wheel->object().getComponent<ConfigurableJoint>()->yDrive = drive;

    GroundRayPt = refs->GroundRayPt;
    const Transform* rayPoint = GroundRayPt.get();
    // With the default numbers and no ray point, the length is 0.34 + 0.1 + (0 + 0.5) = 0.94.
    car->maxRayLength =
        variant::editorRayLength(wheelRadious, DeltaRayLength, wheelYPosition,
                                 rayPoint ? std::optional<float>(rayPoint->localPosition().y) : std::nullopt);
    // An empty list tells the caller that the whole layout was applied.
    return {};
}

void VehicleEditor::reflect(TypeBuilder<VehicleEditor>& type) {
    type.field("wheelRadious", &VehicleEditor::wheelRadious)
        .field("wheelYPosition", &VehicleEditor::wheelYPosition)
        .field("FrontWheelsZPosition", &VehicleEditor::FrontWheelsZPosition)
        .field("RearWheelsZPosition", &VehicleEditor::RearWheelsZPosition)
        .field("GapBetweenWheels", &VehicleEditor::GapBetweenWheels)
        .field("SuspentionForce", &VehicleEditor::SuspentionForce)
        .field("Damper", &VehicleEditor::Damper)
        .field("DeltaRayLength", &VehicleEditor::DeltaRayLength);
}

}  // namespace greenlight
