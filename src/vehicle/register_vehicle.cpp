/*
 * Adds three component types to the caller's registry; a string changed here no longer matches
 * scenes that were saved with it.
 */
#include "vehicle/register_vehicle.hpp"

#include "engine/core/reflection.hpp"
#include "controls/arrow_key_driving.hpp"
#include "vehicle/car_controller.hpp"
#include "vehicle/skid_marks.hpp"

namespace greenlight {

void registerVehicleTypes(ComponentRegistry& registry) {
    registry.add<carController>("carController");
    registry.add<ArrowKeyDriving>("ArrowKeyDriving");
    registry.add<SkidMarks>("SkidMarks");
}

}  // namespace greenlight
