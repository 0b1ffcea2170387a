#pragma once

// Draws a mesh built from its description with one material per submesh. The scene's
// materials ("materials" in scene files) are the renderer's shared materials; the
// first call to materials() or material() gives this renderer copies of its own, which
// it draws from then on, so that a lamp switching its glow changes no other lamp made
// from the same template.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/render/material.hpp"
#include "engine/render/scene/material_field.hpp"
#include "engine/render/scene/mesh_description.hpp"

namespace greenlight {

class MeshRenderer : public Component {
public:
    MeshShape mesh;
    bool castShadows = true;

    // As the scene gave them; slot i colours submesh i.
    const std::vector<Material>& sharedMaterials() const { return sharedMaterials_; }
    // This renderer's own copies, made from the shared materials on first use. The
    // vector never changes size, so pointers into it stay valid.
    std::vector<Material>& materials();
    // The own copy in `slot`, or null past the last slot.
    Material* material(std::size_t slot = 0);

    // What the renderer draws with: the own copies once made, else the shared ones.
    std::span<const Material> drawnMaterials() const {
        return ownCopies_ ? std::span<const Material>(materials_)
                          : std::span<const Material>(sharedMaterials_);
    }

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<MeshRenderer>& t);

private:
    std::vector<Material> sharedMaterials_;
    std::vector<Material> materials_;
    bool ownCopies_ = false;
};

}  // namespace greenlight
