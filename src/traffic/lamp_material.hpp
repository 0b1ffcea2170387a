#pragma once

// The lit material of one lamp: material slot 1 (the second) of the lamp's renderer, the
// renderer's own copy, so that lamps made from one template switch independently. Slot
// 0 (the housing) is never touched. A lamp whose renderer is missing or has a single
// material stays dark: that is the level's configuration error, not reported here.

#include "engine/render/material.hpp"
#include "engine/render/scene/mesh_renderer.hpp"

namespace greenlight {

class LampMaterial {
public:
    static constexpr std::size_t kLitSlot = 1;

    void fetch(const Ref<MeshRenderer>& lamp);
    bool fetched() const { return fetched_; }
    Material* get() const;

    // Lights the lamp: "_EMISSION" on, then `glow` as its "_EmissionMap".
    void light(const TextureHandle& glow) const;
    // Darkens it: "_EMISSION" off; the emission map stays as it was.
    void darken() const;
    // The flicker: "_EMISSION" alone, on or off.
    void setEmission(bool on) const;

private:
    Ref<MeshRenderer> lamp_;
    bool fetched_ = false;
};

}  // namespace greenlight
