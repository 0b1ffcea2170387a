/*
 * Switches one lamp through the emission keyword and map of its renderer's lit material. It keeps
 * the handle and not the material, so each switch asks the renderer anew and skips a lamp that is
 * gone.
 */
#include "traffic/lamp_material.hpp"

namespace greenlight {

void LampMaterial::fetch(const Ref<MeshRenderer>& lamp) {
    lamp_ = lamp;
    // Set even for a missing lamp: it tells that fetch() ran, not that a material exists.
    fetched_ = true;
    get();  // the renderer makes its own copies now, before anything is drawn with them
}

Material* LampMaterial::get() const {
    MeshRenderer* renderer = lamp_.get();
    return renderer ? renderer->material(kLitSlot) : nullptr;
}

void LampMaterial::light(const TextureHandle& glow) const {
    if (Material* m = get()) {
        m->enableKeyword(Material::kEmissionKeyword);
        m->setTexture(Material::kEmissionMap, glow);
    }
}

void LampMaterial::darken() const { setEmission(false); }

void LampMaterial::setEmission(bool on) const {
    if (Material* m = get()) {
        if (on)
            m->enableKeyword(Material::kEmissionKeyword);
        else
            m->disableKeyword(Material::kEmissionKeyword);
    }
}

}  // namespace greenlight
