/*
 * Adds the helper components to a ComponentRegistry, each under a string spelled like its class.
 */
#include "helpers/register_helpers.hpp"

#include "engine/core/reflection.hpp"
#include "helpers/camera_shake.hpp"
#include "helpers/constant_rotator.hpp"
#include "helpers/display_camera.hpp"
#include "helpers/loot_box_effect.hpp"
#include "helpers/sine_mover.hpp"
#include "helpers/sine_rotator.hpp"
#include "helpers/star_effect.hpp"

namespace greenlight {

// A new helper needs its header included above and a line here; renaming a class does not change
// its string, which has to be edited separately.
void registerHelpersTypes(ComponentRegistry& registry) {
    registry.add<SineMover>("SineMover");
    registry.add<SineRotator>("SineRotator");
    registry.add<ConstantRotator>("ConstantRotator");
    registry.add<CameraShake>("CameraShake");
    registry.add<DisplayCamera>("DisplayCamera");
    registry.add<StarEffect>("StarEffect");
    registry.add<LootBoxEffect>("LootBoxEffect");
}

}  // namespace greenlight
