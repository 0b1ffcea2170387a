#pragma once

namespace greenlight {

class ComponentRegistry;

// The on-screen controls' component types, under the names scenes use:
// "ArrowKeyDriving", "Mobile_Controls", "SteeringWheel" and "SteeringWheelRotateBack".
void registerControlsTypes(ComponentRegistry& registry);

}  // namespace greenlight
