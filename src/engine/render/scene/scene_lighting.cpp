/*
 * Turns the scene's sun and atmosphere components into the plain environment values a frame is
 * drawn with. Enabled components enter the render registry's lists, and the free functions at the
 * end read the front entry of each list, falling back to defaults where a list is empty. Values
 * are built afresh on every call, so edited fields show at the next one.
 */
#include "engine/render/scene/scene_lighting.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/scene/render_registry.hpp"

namespace greenlight {

DirectionalLight SunLight::light() const {
    DirectionalLight sun;
    sun.direction = transform().forward();
    sun.color = color;
    sun.intensity = intensity;
    sun.castShadows = castShadows;
    sun.shadowStrength = shadowStrength;
    return sun;
}

void SunLight::onEnable() { scene().service<RenderRegistry>().suns.add(this); }

// The lookup may give null, in which case there is no list to leave.
void SunLight::onDisable() {
    if (auto* registry = scene().findService<RenderRegistry>()) registry->suns.remove(this);
}

void SunLight::reflect(TypeBuilder<SunLight>& t) {
    t.field("color", &SunLight::color)
        .field("intensity", &SunLight::intensity)
        .field("castShadows", &SunLight::castShadows)
        .field("shadowStrength", &SunLight::shadowStrength);
}

Environment RenderSettings::environment() const {
    Environment env;
    // Sky and fog are filled by position, so these values must stay in the order in which Sky and
    // Fog declare their members.
    env.sky = {skyHorizon, skyZenith};
    env.ambientSky = ambientSky;
    env.ambientGround = ambientGround;
    env.fog = {fogMode, fogColor, fogStart, fogEnd, fogDensity};
    return env;
}

void RenderSettings::onEnable() { scene().service<RenderRegistry>().settings.add(this); }

void RenderSettings::onDisable() {
    if (auto* registry = scene().findService<RenderRegistry>()) registry->settings.remove(this);
}

void RenderSettings::reflect(TypeBuilder<RenderSettings>& t) {
    t.field("skyHorizon", &RenderSettings::skyHorizon)
        .field("skyZenith", &RenderSettings::skyZenith)
        .field("ambientSky", &RenderSettings::ambientSky)
        .field("ambientGround", &RenderSettings::ambientGround)
        .field("fogMode", &RenderSettings::fogMode)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogStart", &RenderSettings::fogStart)
        .field("fogEnd", &RenderSettings::fogEnd)
        .field("fogDensity", &RenderSettings::fogDensity)
        .field("stillFrameRate", &RenderSettings::stillFrameRate);
}

// The front of a list is the component enabled earliest among those still enabled. With A then B
// enabled, A counts; disabling A hands over to B, and enabling A again puts it behind B.
Environment sceneEnvironment(const Scene& scene) {
    const auto* registry = scene.findService<RenderRegistry>();
    const auto settings = registry ? registry->settings.items() : std::span<RenderSettings* const>{};
    const auto suns = registry ? registry->suns.items() : std::span<SunLight* const>{};
    // The settings come first because they replace the whole environment; the sun is then written
    // over its default, which stays when no SunLight is enabled.
    Environment env = settings.empty() ? Environment{} : settings.front()->environment();
    if (!suns.empty()) env.sun = suns.front()->light();
    return env;
}

int stillFrameRate(const Scene& scene) {
    const auto* registry = scene.findService<RenderRegistry>();
    if (!registry || registry->settings.items().empty()) return 0;
    // A negative rate counts as 0, the same answer as a scene without settings.
    return std::max(registry->settings.items().front()->stillFrameRate, 0);
}

}  // namespace greenlight
