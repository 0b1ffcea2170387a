#pragma once

// The lamp view of a signal head: it switches the head's lamps for the signal
// controllers (see SignalHead). This base knows the green and the red lamp; the car and
// pedestrian views add their lamps and announce their switches.

#include "engine/render/scene/mesh_renderer.hpp"
#include "engine/render/scene/scene_textures.hpp"
#include "engine/render/texture.hpp"
#include "platform/traffic/signal_head.hpp"
#include "traffic/lamp_material.hpp"

namespace greenlight {

class TLGraphicsControl : public SignalHead {
public:
    LampMaterial greenMat;  // at creation
    LampMaterial redMat;    // at creation, or on the first ChangeRed(true) before it
    TextureHandle greenG;   // glow of the lit green lamp
    TextureHandle redG;
    Ref<MeshRenderer> mshG;
    Ref<MeshRenderer> mshR;

    // The creation handler.
    void awake() override;

    void ChangeGreen(bool greenState) override;
    void ChangeRed(bool redState) override;
    void ChangeGreenEmission(bool enable) override;

    static void reflect(TypeBuilder<TLGraphicsControl>& t) { reflectCommon(t); }

protected:
    template <class T>
    static void reflectCommon(TypeBuilder<T>& t) {
        t.field("greenG", static_cast<TextureHandle T::*>(&TLGraphicsControl::greenG))
            .field("redG", static_cast<TextureHandle T::*>(&TLGraphicsControl::redG))
            .field("mshG", static_cast<Ref<MeshRenderer> T::*>(&TLGraphicsControl::mshG))
            .field("mshR", static_cast<Ref<MeshRenderer> T::*>(&TLGraphicsControl::mshR));
    }
};

}  // namespace greenlight
