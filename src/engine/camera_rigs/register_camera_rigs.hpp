#pragma once

namespace greenlight {

class ComponentRegistry;

// The camera rigs under the names scenes use: "FollowCamera" and "OrbitCamera".
void registerCameraRigTypes(ComponentRegistry& registry);

}  // namespace greenlight
