/*
 * Ties each vehicle component class to the text name that scenes use for it.
 */
#include "vehicle/register_vehicle.hpp"

#include "engine/core/reflection.hpp"
#include "vehicle/balence_one_wheeler.hpp"
#include "vehicle/balence_two_wheeler.hpp"
#include "vehicle/car_changer.hpp"
#include "vehicle/car_controller.hpp"
#include "vehicle/gear_whine.hpp"
#include "vehicle/gravity_custom.hpp"
#include "vehicle/references.hpp"
#include "vehicle/skid_marks.hpp"
#include "vehicle/tank_belt_mover.hpp"
#include "vehicle/vehicle_editor.hpp"

namespace greenlight {

// The string is separate from the C++ class name: renaming a class leaves scenes readable as long
// as its string stays, while changing a string breaks the scenes that use it. A new vehicle
// component needs its own line here and its header above.
void registerVehicleTypes(ComponentRegistry& registry) {
    registry.add<carController>("carController");
    registry.add<SkidMarks>("SkidMarks");
    registry.add<BalenceOneWheeler>("BalenceOneWheeler");
    registry.add<BalenceTwoWheeler>("BalenceTwoWheeler");
    registry.add<TankBeltMover>("TankBeltMover");
    registry.add<GravityCustom>("GravityCustom");
    registry.add<References>("References");
    registry.add<VehicleEditor>("VehicleEditor");
    registry.add<carChanger>("carChanger");
    registry.add<GearWhine>("GearWhine");
}

}  // namespace greenlight
