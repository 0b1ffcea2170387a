#pragma once

// A ribbon left behind the object (skid marks): while emitting, it lays points where
// the object is and fades them out over `time` seconds. It runs on scaled game time in
// every late update, window or not, so marks stand still while the game is paused and
// tests can read its points headless. Disabling it hides the marks and stops the
// trail; enabling starts a new segment.

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/render/scene/scene_textures.hpp"
#include "engine/render/trail.hpp"

namespace greenlight {

template <>
struct EnumNames<TrailAlignment> {
    static constexpr std::array<std::pair<TrailAlignment, std::string_view>, 2> values{
        {{TrailAlignment::Flat, "Flat"}, {TrailAlignment::FaceCamera, "FaceCamera"}}};
};

template <>
struct EnumNames<EffectBlend> {
    static constexpr std::array<std::pair<EffectBlend, std::string_view>, 2> values{
        {{EffectBlend::Alpha, "Alpha"}, {EffectBlend::Additive, "Additive"}}};
};

class TrailRenderer : public Component {
public:
    bool emitting = true;
    float time = TrailSettings{}.lifetime;          // seconds a mark lasts
    float startWidth = TrailSettings{}.startWidth;  // metres
    float endWidth = TrailSettings{}.endWidth;      // metres
    Color startColor = TrailSettings{}.startColor;
    Color endColor = TrailSettings{}.endColor;
    float minVertexDistance = TrailSettings{}.minVertexDistance;  // metres
    TrailAlignment alignment = TrailAlignment::Flat;
    TextureHandle texture;
    EffectBlend blend = EffectBlend::Alpha;

    const Trail& trail() const { return trail_; }
    // Forgets every mark laid.
    void clear() { trail_.clear(); }

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

    static void reflect(TypeBuilder<TrailRenderer>& t);

private:
    void applySettings();

    Trail trail_;
};

}  // namespace greenlight
