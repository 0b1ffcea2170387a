/*
 * Binds the names that scene files use for rendering components to the classes behind them; the
 * two may differ, as with "DirectionalLight" and SunLight, so renaming a string breaks scenes that
 * use it.
 */
#include "engine/render/scene/register_render.hpp"

#include "engine/core/reflection.hpp"
#include "engine/render/scene/mesh_renderer.hpp"
#include "engine/render/scene/particle_system.hpp"
#include "engine/render/scene/scene_camera.hpp"
#include "engine/render/scene/scene_lighting.hpp"
#include "engine/render/scene/trail_renderer.hpp"

namespace greenlight {

void registerRenderTypes(ComponentRegistry& registry) {
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<SceneCamera>("Camera");
    registry.add<SunLight>("DirectionalLight");
    registry.add<RenderSettings>("RenderSettings");
    registry.add<TrailRenderer>("TrailRenderer");
    registry.add<ParticleSystem>("ParticleSystem");
}

}  // namespace greenlight
