/*
 * Carries a component's fields into the emitter that simulates its particles. awake() builds the
 * emitter once the fields are loaded, and each late update copies the fields in again before
 * advancing it, so a value changed during play acts from the next update. Enabling and disabling
 * only move the component in and out of the scene's particle list.
 */
#include "engine/render/scene/particle_system.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/scene/render_registry.hpp"

namespace greenlight {

ParticleSettings ParticleSystem::settings() const {
    ParticleSettings s;
    s.emissionRate = emissionRate;
    s.lifetime = lifetime;
    s.startSpeed = startSpeed;
    s.spreadAngle = spreadAngle;
    s.startSize = startSize;
    s.endSize = endSize;
    s.startColor = startColor;
    s.endColor = endColor;
    s.acceleration = acceleration;
    s.drag = drag;
    s.texture = texture;
    s.blend = blend;
    // A negative seed wraps modulo 2^32 rather than failing: -1 becomes 4294967295.
    s.seed = static_cast<std::uint32_t>(seed);
    return s;
}

void ParticleSystem::awake() {
    // The pool and the seed are fixed when an emitter is made, so it is made once the
    // scene's values are in; play() or stop() called before that still counts.
    const bool playing = emitter_.isPlaying() || playOnAwake;
    // The clamp comes before the cast because a negative int would turn into an enormous size; 0
    // or -5 gives a pool of one.
    emitter_ = ParticleEmitter(settings(), static_cast<std::size_t>(std::max(maxParticles, 1)));
    if (playing) emitter_.play();
}

void ParticleSystem::onEnable() { scene().service<RenderRegistry>().particles.add(this); }

void ParticleSystem::onDisable() {
    if (auto* registry = scene().findService<RenderRegistry>()) registry->particles.remove(this);
}

void ParticleSystem::lateUpdate() {
    // settings() carries the seed field, so the emitter's own seed is put back after the copy:
    // changing the field after awake() does not alter a running emitter.
    const std::uint32_t seedInUse = emitter_.settings.seed;
    emitter_.settings = settings();
    emitter_.settings.seed = seedInUse;
    emitter_.update(Time::deltaTime(), transform().position(), transform().rotation());
}

// Only the position is the caller's; the direction follows the object's rotation. Fields are not
// copied here, so a burst uses the values from the last awake() or late update.
void ParticleSystem::emit(int count, Vec3 position) {
    emitter_.emit(count, position, transform().rotation());
}

void ParticleSystem::reflect(TypeBuilder<ParticleSystem>& t) {
    t.field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("spreadAngle", &ParticleSystem::spreadAngle)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("acceleration", &ParticleSystem::acceleration)
        .field("drag", &ParticleSystem::drag)
        .field("texture", &ParticleSystem::texture)
        .field("blend", &ParticleSystem::blend)
        .field("seed", &ParticleSystem::seed)
        .operation("Play", &ParticleSystem::play)
        .operation("Stop", &ParticleSystem::stop);
}

}  // namespace greenlight
