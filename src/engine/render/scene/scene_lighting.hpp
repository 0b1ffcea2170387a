#pragma once

// The scene's light and atmosphere. "DirectionalLight" is the sun: it shines along its
// object's forward axis. "RenderSettings" holds the sky, the fog and the ambient light;
// a scene without either gets a clear day. The first active, enabled one of each counts.

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/render/environment.hpp"

namespace greenlight {

template <>
struct EnumNames<FogMode> {
    static constexpr std::array<std::pair<FogMode, std::string_view>, 3> values{
        {{FogMode::Off, "Off"}, {FogMode::Linear, "Linear"}, {FogMode::Exponential, "Exponential"}}};
};

class SunLight : public Component {
public:
    Color color = DirectionalLight{}.color;
    float intensity = DirectionalLight{}.intensity;
    bool castShadows = true;
    float shadowStrength = DirectionalLight{}.shadowStrength;  // 0 invisible, 1 black

    DirectionalLight light() const;

    void onEnable() override;
    void onDisable() override;
    static void reflect(TypeBuilder<SunLight>& t);
};

class RenderSettings : public Component {
public:
    Color skyHorizon = Sky{}.horizon;
    Color skyZenith = Sky{}.zenith;
    Color ambientSky = Environment{}.ambientSky;
    Color ambientGround = Environment{}.ambientGround;
    FogMode fogMode = Fog{}.mode;
    Color fogColor = Fog{}.color;
    float fogStart = Fog{}.start;      // metres, Linear
    float fogEnd = Fog{}.end;          // metres, Linear
    float fogDensity = Fog{}.density;  // per metre, Exponential
    // Frames a second the window may drop to while the player touches nothing, for
    // scenes where little moves (a menu); 0 keeps the display's rate.
    int stillFrameRate = 0;

    // Everything but the sun.
    Environment environment() const;

    void onEnable() override;
    void onDisable() override;
    static void reflect(TypeBuilder<RenderSettings>& t);
};

// The environment a frame of `scene` is drawn in: its settings and its sun, with the
// defaults (a clear midday sun among them) where it has none.
Environment sceneEnvironment(const Scene& scene);

// The scene's settings' stillFrameRate, 0 without settings.
int stillFrameRate(const Scene& scene);

}  // namespace greenlight
