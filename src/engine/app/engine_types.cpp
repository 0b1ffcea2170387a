/*
 * Fills the registry with the engine's component types by calling each layer's own register
 * function in turn.
 */
#include "engine/app/engine_types.hpp"

#include "engine/app/progress_notice_panel.hpp"
#include "engine/audio/register_audio.hpp"
#include "engine/camera_rigs/register_camera_rigs.hpp"
#include "engine/core/reflection.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/render/scene/register_render.hpp"
#include "engine/ui/register_ui.hpp"

namespace greenlight {

void registerEngineTypes(ComponentRegistry& registry) {
    registerPhysicsTypes(registry);
    registerRenderTypes(registry);
    registerCameraRigTypes(registry);
    registerAudioTypes(registry);
    registerUiTypes(registry);
    // This app-layer component is added directly, without a register function of its own.
    registry.add<ProgressNoticePanel>("ProgressNoticePanel");
}

}  // namespace greenlight
