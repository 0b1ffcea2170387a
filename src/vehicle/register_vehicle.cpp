#include "vehicle/register_vehicle.hpp"

#include "engine/core/reflection.hpp"
#include "vehicle/car_controller.hpp"
#include "vehicle/gear_whine.hpp"
#include "vehicle/skid_marks.hpp"

namespace greenlight {

void registerVehicleTypes(ComponentRegistry& registry) {
    registry.add<carController>("carController");
    registry.add<SkidMarks>("SkidMarks");
    registry.add<GearWhine>("GearWhine");
}

}  // namespace greenlight
