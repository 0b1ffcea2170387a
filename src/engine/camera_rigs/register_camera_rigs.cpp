/*
 * Adds both rig classes to the given registry, tying each type to the name that scenes use for it.
 */
#include "engine/camera_rigs/register_camera_rigs.hpp"

#include "engine/camera_rigs/follow_camera.hpp"
#include "engine/camera_rigs/orbit_camera.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

void registerCameraRigTypes(ComponentRegistry& registry) {
    registry.add<FollowCamera>("FollowCamera");
    registry.add<OrbitCamera>("OrbitCamera");
}

}  // namespace greenlight
