#pragma once

// Puffs of particles from the object (tyre smoke, dust): while playing it emits
// `emissionRate` particles a second along its forward axis; stopping lets the live
// ones finish. It runs on scaled game time in every late update, window or not, so
// tests can count particles headless.

#include <cstddef>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/scene/scene_textures.hpp"
#include "engine/render/scene/trail_renderer.hpp"

namespace greenlight {

class ParticleSystem : public Component {
public:
    bool playOnAwake = true;
    int maxParticles = static_cast<int>(ParticleEmitter::kDefaultCapacity);
    float emissionRate = ParticleSettings{}.emissionRate;  // per second
    float lifetime = ParticleSettings{}.lifetime;          // seconds
    float startSpeed = ParticleSettings{}.startSpeed;      // metres per second
    float spreadAngle = ParticleSettings{}.spreadAngle;    // degrees, the cone's half-angle
    float startSize = ParticleSettings{}.startSize;        // metres
    float endSize = ParticleSettings{}.endSize;            // metres
    Color startColor = ParticleSettings{}.startColor;
    Color endColor = ParticleSettings{}.endColor;
    Vec3 acceleration = ParticleSettings{}.acceleration;  // metres per second², world
    float drag = ParticleSettings{}.drag;                 // per second
    TextureHandle texture = sceneTexture("softBlob");
    EffectBlend blend = EffectBlend::Alpha;
    int seed = 1;

    void play() { emitter_.play(); }
    void stop() { emitter_.stop(); }
    bool isPlaying() const { return emitter_.isPlaying(); }
    void clear() { emitter_.clear(); }
    // A burst of `count` particles at once at `position`, into the object's cone.
    void emit(int count, Vec3 position);
    const ParticleEmitter& emitter() const { return emitter_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

    static void reflect(TypeBuilder<ParticleSystem>& t);

private:
    ParticleSettings settings() const;

    ParticleEmitter emitter_;
};

}  // namespace greenlight
