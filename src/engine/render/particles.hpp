#pragma once

// A particle emitter simulated on the CPU and drawn as camera-facing billboards: tyre
// smoke, dust, sparks. Particles live in world space, so a moving emitter leaves them
// behind. The pool is fixed when the emitter is made; nothing is allocated afterwards.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/effect_geometry.hpp"
#include "engine/render/texture.hpp"

namespace greenlight {

struct ParticleSettings {
    float emissionRate = 25.0f;  // particles per second while playing
    float lifetime = 1.2f;       // seconds
    float startSpeed = 1.0f;     // metres per second, into a cone around the emitter's forward axis
    float spreadAngle = 25.0f;   // degrees, the cone's half-angle; 180 for every direction
    float startSize = 0.3f;      // metres, billboard edge at birth
    float endSize = 1.0f;        // metres, at the end of its life
    Color startColor{0.85f, 0.85f, 0.85f, 0.45f};
    Color endColor{0.9f, 0.9f, 0.9f, 0.0f};
    Vec3 acceleration{0, 0.5f, 0};  // metres per second², world axes; smoke rises a little
    float drag = 1.5f;              // per second: v ← v / (1 + drag · dt)
    TextureHandle texture;          // null draws plain squares
    EffectBlend blend = EffectBlend::Alpha;
    std::uint32_t seed = 1;  // the same seed and inputs give the same particles
};

struct Particle {
    Vec3 position;   // world, metres
    Vec3 velocity;   // metres per second
    float age = 0;   // seconds
    float spin = 0;  // billboard roll, radians
};

class ParticleEmitter {
public:
    static constexpr std::size_t kDefaultCapacity = 256;

    // `capacity` is the most particles alive at once; births beyond it are skipped.
    explicit ParticleEmitter(ParticleSettings settings = {}, std::size_t capacity = kDefaultCapacity);

    // May be changed at any time except `seed`, which is read once, here.
    ParticleSettings settings;

    // Start and stop emitting at emissionRate. Stopping lets the live particles finish
    // their lives; play() while already playing changes nothing.
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Removes every live particle at once.
    void clear() { alive_ = 0; }

    // Births `count` particles now at `position`, heading along `rotation`'s forward axis.
    void emit(int count, Vec3 position, Quat rotation);
    // Advances `dt` seconds with the emitter now at `position`: ages and moves the
    // particles, retires those past their lifetime and, while playing, births new ones
    // spread along the way from the previous position.
    void update(float dt, Vec3 position, Quat rotation);

    std::size_t capacity() const { return pool_.size(); }
    std::span<const Particle> particles() const { return {pool_.data(), alive_}; }

    // Appends one quad (two triangles) per particle facing the camera whose right and
    // up axes are given; colour and size by age. Never shrinks the vectors.
    void appendBillboards(Vec3 cameraRight, Vec3 cameraUp, std::vector<EffectVertex>& vertices,
                          std::vector<std::uint32_t>& indices) const;

private:
    void spawn(Vec3 position, Quat rotation, float age);
    float random01();

    std::vector<Particle> pool_;
    std::size_t alive_ = 0;  // pool_[0, alive_) are alive
    std::uint64_t rngState_;
    float pending_ = 0;  // fractional births carried to the next update
    Vec3 lastPosition_{};
    bool hasLastPosition_ = false;
    bool playing_ = false;
};

}  // namespace greenlight
