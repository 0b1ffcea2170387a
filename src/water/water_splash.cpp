/*
 * Turns a body's entry into the trigger into one burst of particles and one sound, each optional.
 * onTriggerEnter drops entries without a rigid body, then those too slow, then those near a recent
 * splash; one that passes is stored in `recent_` for later entries to be measured against.
 */
#include "water/water_splash.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/scene/particle_system.hpp"
#include "water/water_pool.hpp"

namespace greenlight {
namespace {

// Entries this close to an earlier splash, in units and seconds, are part of it.
constexpr float kSameSplashDistance = 4.0f;
constexpr float kSameSplashSeconds = 0.6f;

}  // namespace

int WaterSplash::particlesFor(float speed) const {
    if (!(speed >= minimumSpeed)) return 0;
    // With the defaults, 5 units/s gives 15 particles and 40 gives 120, cut to 90. The inner max
    // keeps the upper bound at 1 or more, as std::clamp needs.
    return std::clamp(static_cast<int>(std::lround(speed * particlesPerSpeed)), 1,
                      std::max(maximumParticles, 1));
}

bool WaterSplash::splashedNear(Vec3 point, float now) {
    // Expired splashes go first, so the search below has only distance to test.
    std::erase_if(recent_, [&](const Recent& r) { return now - r.time > kSameSplashSeconds; });
    return std::any_of(recent_.begin(), recent_.end(),
                       [&](const Recent& r) { return distance(r.point, point) < kSameSplashDistance; });
}

void WaterSplash::onTriggerEnter(Component& otherCollider) {
    const auto* collider = dynamic_cast<const Collider*>(&otherCollider);
    const RigidBody* body = collider ? collider->attachedRigidBody() : nullptr;
    if (!body) return;
    const float speed = body->velocity().length();
    const int particles = particlesFor(speed);
    if (particles == 0) return;

    // Where the body crosses the surface: the top of the water box above it.
    const Vec3 at = body->transform().position();
    const WaterPool* pool = getComponent<WaterPool>();
    // A pool whose `_water` is empty yields no box here, and the splash then sits at the body's
    // own height.
    const BoxCollider* box = pool ? pool->_water.get() : getComponent<BoxCollider>();
    const Vec3 point{at.x, box ? box->bounds().max().y : at.y, at.z};
    const float now = Time::time();
    if (splashedNear(point, now)) return;
    // Entries ignored above are not stored and don't prolong the wait: of three at 0, 0.5 and 0.7
    // s in one spot, the first and third splash.
    recent_.push_back({point, now});

    if (ParticleSystem* p = spray.get()) {
        p->transform().setPosition(point);
        p->emit(particles, point);
    }
    if (AudioSource* s = sound.get()) {
        s->transform().setPosition(point);
        // At the default 16, a body at 8 units/s plays at half volume.
        s->setVolume(std::min(1.0f, speed / fullVolumeSpeed));
        s->play();
    }
}

void WaterSplash::reflect(TypeBuilder<WaterSplash>& t) {
    t.field("spray", &WaterSplash::spray)
        .field("sound", &WaterSplash::sound)
        .field("minimumSpeed", &WaterSplash::minimumSpeed)
        .range(ValidRange::between(0, 1000))
        .field("particlesPerSpeed", &WaterSplash::particlesPerSpeed)
        .range(ValidRange::between(0, 1000))
        .field("maximumParticles", &WaterSplash::maximumParticles)
        .range(ValidRange::between(1, 100000))
        .field("fullVolumeSpeed", &WaterSplash::fullVolumeSpeed)
        .range(ValidRange::above(0, 1000));
}

}  // namespace greenlight
