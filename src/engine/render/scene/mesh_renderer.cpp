/*
 * Lists the renderer in its scene's RenderRegistry while it is enabled, and makes its private
 * material copies on demand: the first call to materials() copies the shared list and sets
 * `ownCopies_`, which drawnMaterials() follows.
 */
#include "engine/render/scene/mesh_renderer.hpp"

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/scene/render_registry.hpp"

namespace greenlight {

std::vector<Material>& MeshRenderer::materials() {
    // Copying again on a later call would undo changes made to the own materials.
    if (!ownCopies_) {
        materials_ = sharedMaterials_;
        ownCopies_ = true;
    }
    return materials_;
}

Material* MeshRenderer::material(std::size_t slot) {
    auto& own = materials();
    return slot < own.size() ? &own[slot] : nullptr;
}

void MeshRenderer::onEnable() { scene().service<RenderRegistry>().meshes.add(this); }

void MeshRenderer::onDisable() {
    // Unlike onEnable(), this allows for a scene without a registry.
    if (auto* registry = scene().findService<RenderRegistry>()) registry->meshes.remove(this);
}

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh)
        .required()
        .field("materials", &MeshRenderer::sharedMaterials_)
        .field("castShadows", &MeshRenderer::castShadows);
}

}  // namespace greenlight
