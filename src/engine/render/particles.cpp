/*
 * Simulates short-lived particles and turns them into quads. Births come from emit or from the
 * rate that update accumulates, and both go through spawn, which fills the next free pool slot.
 * update moves the live particles before adding births, so a newborn is not advanced twice. The
 * live ones stay packed at the front of the pool, and the random draws share one generator state,
 * so the order of calls affects the result.
 */
#include "engine/render/particles.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/color_math.hpp"

namespace greenlight {

ParticleEmitter::ParticleEmitter(ParticleSettings s, std::size_t capacity)
    : settings(std::move(s)),
      pool_(std::max<std::size_t>(capacity, 1)),
      rngState_(0x853c49e6748fea9bull ^ (static_cast<std::uint64_t>(settings.seed) * 0x9e3779b97f4a7c15ull)) {
}

float ParticleEmitter::random01() {
    // PCG32: small, fast, and the same on every platform.
    const std::uint64_t old = rngState_;
    rngState_ = old * 6364136223846793005ull + 1442695040888963407ull;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, which is undefined, into a shift by 0 when rot is 0.
    const std::uint32_t r = (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
    // Keeps 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(r >> 8) / 16777216.0f;
}

void ParticleEmitter::spawn(Vec3 position, Quat rotation, float age) {
    // Returns before any random draw, so a skipped birth does not advance the sequence.
    if (alive_ == pool_.size()) return;
    // Uniform over the spherical cap around forward.
    const float cosSpread = std::cos(std::clamp(settings.spreadAngle, 0.0f, 180.0f) * kDegToRad);
    const float cosTheta = lerp(1.0f, cosSpread, random01());
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = random01() * 2 * kPi;
    const Vec3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
    Particle& p = pool_[alive_++];
    p.velocity = rotation * local * settings.startSpeed;
    p.position = position + p.velocity * age;
    p.age = age;
    p.spin = random01() * 2 * kPi;
}

void ParticleEmitter::emit(int count, Vec3 position, Quat rotation) {
    for (int i = 0; i < count; ++i) spawn(position, rotation, 0);
}

void ParticleEmitter::update(float dt, Vec3 position, Quat rotation) {
    dt = std::max(dt, 0.0f);
    // Stays above 0 for any step: drag 1.5 with dt 2 gives 0.25, where 1 - drag * dt would give -2
    // and reverse the motion.
    const float damping = 1.0f / (1.0f + std::max(settings.drag, 0.0f) * dt);
    for (std::size_t i = 0; i < alive_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= settings.lifetime) {
            // Swap-remove: order does not matter for unsorted billboards.
            p = pool_[--alive_];
            // i stays put because the particle just moved into this slot has not been advanced
            // yet.
            continue;
        }
        p.velocity = (p.velocity + settings.acceleration * dt) * damping;
        p.position += p.velocity * dt;
        ++i;
    }

    const Vec3 from = hasLastPosition_ ? lastPosition_ : position;
    // Recorded even while stopped, so births after a later play() do not trail from an old
    // position.
    lastPosition_ = position;
    hasLastPosition_ = true;
    if (!playing_) {
        pending_ = 0;
        return;
    }
    pending_ += std::max(settings.emissionRate, 0.0f) * dt;
    // At 25 per second and dt 0.1, the count of 2.5 gives two births, aged 0.05 and 0, and carries
    // 0.5 over.
    const int births = static_cast<int>(pending_);
    pending_ -= static_cast<float>(births);
    for (int b = 0; b < births; ++b) {
        // Spread over the frame: the k-th birth happened (1 − f) · dt ago, on the way here.
        const float f = static_cast<float>(b + 1) / static_cast<float>(births);
        spawn(lerp(from, position, f), rotation, (1 - f) * dt);
    }
}

void ParticleEmitter::appendBillboards(Vec3 cameraRight, Vec3 cameraUp, std::vector<EffectVertex>& vertices,
                                       std::vector<std::uint32_t>& indices) const {
    const float lifetime = std::max(settings.lifetime, 1e-4f);
    for (std::size_t i = 0; i < alive_; ++i) {
        const Particle& p = pool_[i];
        // The age can exceed the lifetime if the setting was shortened since the last update.
        const float t = std::clamp(p.age / lifetime, 0.0f, 1.0f);
        const float half = lerp(settings.startSize, settings.endSize, t) * 0.5f;
        const Color color = lerp(settings.startColor, settings.endColor, t);
        const float c = std::cos(p.spin) * half, s = std::sin(p.spin) * half;
        const Vec3 right = cameraRight * c + cameraUp * s;
        const Vec3 up = cameraUp * c - cameraRight * s;
        // Indices are offset by the vertices already present, so several emitters can append to
        // the same vectors.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({p.position - right - up, {0, 0}, color});
        vertices.push_back({p.position + right - up, {1, 0}, color});
        vertices.push_back({p.position + right + up, {1, 1}, color});
        vertices.push_back({p.position - right + up, {0, 1}, color});
        indices.insert(indices.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
}

}  // namespace greenlight
