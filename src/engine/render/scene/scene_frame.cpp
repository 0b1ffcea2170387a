/*
 * Collects what one frame draws by walking the RenderRegistry's lists, so disabled components
 * never appear. gatherWorld fills the draw list and mainCameraView supplies the viewpoint.
 */
#include "engine/render/scene/scene_frame.hpp"

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/scene/drawn_pose.hpp"
#include "engine/render/scene/mesh_renderer.hpp"
#include "engine/render/scene/particle_system.hpp"
#include "engine/render/scene/render_registry.hpp"
#include "engine/render/scene/scene_camera.hpp"
#include "engine/render/scene/trail_renderer.hpp"

namespace greenlight {

void gatherWorld(const Scene& scene, float stepFraction, DrawList& out) {
    // Cleared before the registry check, so a scene without a registry gives an empty list and not
    // the last frame's.
    out.clear();
    const auto* registry = scene.findService<RenderRegistry>();
    if (!registry) return;
    for (MeshRenderer* renderer : registry->meshes.items()) {
        // Tested first because the mesh pointer is dereferenced below.
        if (renderer->mesh.empty()) continue;
        const Transform& t = renderer->transform();
        // The offset moves position and rotation, while scale is passed as it is. Trails and
        // particles below take no offset.
        const DrawOffset offset = drawOffset(renderer->object(), stepFraction);
        out.addMesh(*renderer->mesh.mesh, renderer->drawnMaterials(),
                    {offset.apply(t.position()), offset.apply(t.rotation()), t.lossyScale()},
                    renderer->castShadows);
    }
    for (TrailRenderer* trail : registry->trails.items()) out.addTrail(trail->trail());
    for (ParticleSystem* particles : registry->particles.items()) out.addParticles(particles->emitter());
}

std::optional<Camera> mainCameraView(const Scene& scene) {
    const SceneCamera* camera = SceneCamera::main(scene);
    if (!camera) return std::nullopt;
    return camera->view();
}

}  // namespace greenlight
