/*
 * Drives ParticleEmitter through fixed 60 Hz updates and checks what it leaves in particles().
 * Most tests fill a ParticleSettings, build an emitter, start it with play() and advance it with
 * run(); emit() adds particles directly, without play(). Counts are predicted from rate, lifetime
 * and elapsed time, so settings left at their defaults matter only where a check does not depend
 * on them. The last test goes one step further and reads the quads that appendBillboards() builds.
 */
#include "engine/render/particles.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace greenlight {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Adding 0.5 before the cast rounds to the nearest frame count: 0.5 s gives 30 even if the float
// quotient lands just under 30, where plain truncation would give 29.
void run(ParticleEmitter& e, float seconds, Vec3 position = {}, Quat rotation = Quat::identity()) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) e.update(kFrame, position, rotation);
}

TEST(ParticleEmitter, EmitsAtItsRateOnlyWhilePlaying) {
    ParticleSettings s;
    s.emissionRate = 30;
    // Longer than the 2.5 s this test simulates, so no particle dies and the count equals the
    // births.
    s.lifetime = 10;
    ParticleEmitter smoke(s);
    run(smoke, 0.5f);
    EXPECT_EQ(smoke.particles().size(), 0u) << "an emitter starts stopped";
    smoke.play();
    // A second play() must not add to the rate; doubled emission would give about 60, not 30.
    smoke.play();
    run(smoke, 1.0f);
    EXPECT_NEAR(static_cast<float>(smoke.particles().size()), 30, 1);
    smoke.stop();
    const std::size_t alive = smoke.particles().size();
    run(smoke, 1.0f);
    EXPECT_EQ(smoke.particles().size(), alive) << "stopping keeps the live ones";
}

TEST(ParticleEmitter, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSettings s;
    s.lifetime = 0.5f;
    s.emissionRate = 60;
    ParticleEmitter e(s);
    e.play();
    run(e, 2);
    // A steady state of rate × lifetime.
    EXPECT_NEAR(static_cast<float>(e.particles().size()), 30, 2);
    for (const Particle& p : e.particles()) EXPECT_LT(p.age, 0.5f);
    e.stop();
    // The youngest particle was born just before stop(), so 0.6 s outlasts each 0.5 s lifetime.
    run(e, 0.6f);
    EXPECT_EQ(e.particles().size(), 0u);
}

TEST(ParticleEmitter, LeavesParticlesInsideItsConeAndBehindWhenMoving) {
    ParticleSettings s;
    s.startSpeed = 2;
    s.spreadAngle = 20;
    s.acceleration = {};
    s.drag = 0;
    s.lifetime = 5;
    ParticleEmitter e(s);
    // Pointing along +x (forward turned 90° right).
    const Quat alongX = Quat::angleAxis(90, Vec3::up());
    e.emit(200, {0, 0, 0}, alongX);
    for (const Particle& p : e.particles()) {
        EXPECT_NEAR(p.velocity.length(), 2, 1e-4f);
        EXPECT_LE(angleBetween(p.velocity, Vec3::right()), 20.01f);
    }
    e.clear();
    e.play();
    // The emitter travels from z = 0 to 29.5 in one second. Sideways drift is at most 2 × sin 20°
    // ≈ 0.7 in that time, so the wide z range must come from where particles are born.
    for (int i = 0; i < 60; ++i) e.update(kFrame, {0, 0, static_cast<float>(i) * 0.5f}, alongX);
    float minZ = 1e9f, maxZ = -1e9f;
    for (const Particle& p : e.particles()) {
        minZ = std::min(minZ, p.position.z);
        maxZ = std::max(maxZ, p.position.z);
    }
    EXPECT_LT(minZ, 3.0f);
    EXPECT_GT(maxZ, 26.0f) << "births are spread along the emitter's path";
}

TEST(ParticleEmitter, NeverHoldsMoreThanItsPool) {
    ParticleSettings s;
    // One second asks for 10000 births, far beyond the 64 slots.
    s.emissionRate = 10000;
    s.lifetime = 5;
    ParticleEmitter e(s, 64);
    e.play();
    run(e, 1);
    EXPECT_EQ(e.particles().size(), 64u);
    EXPECT_EQ(e.capacity(), 64u);
}

TEST(ParticleEmitter, SameSeedSameParticles) {
    ParticleSettings s;
    s.seed = 9;
    ParticleEmitter a(s), b(s);
    a.play();
    b.play();
    run(a, 0.5f);
    run(b, 0.5f);
    ASSERT_EQ(a.particles().size(), b.particles().size());
    // Two empty emitters would compare equal without testing anything.
    ASSERT_FALSE(a.particles().empty());
    for (std::size_t i = 0; i < a.particles().size(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    }
}

TEST(ParticleEmitter, BillboardsFaceTheCameraAndGrowAndFadeWithAge) {
    ParticleSettings s;
    s.startSize = 0.2f;
    s.endSize = 1.0f;
    s.startColor = {1, 1, 1, 0.8f};
    s.endColor = {1, 1, 1, 0};
    s.lifetime = 1;
    s.startSpeed = 0;
    s.acceleration = {};
    ParticleEmitter e(s);
    e.emit(1, {0, 0, 0}, Quat::identity());
    // Half of the lifetime: size is 0.2 + 0.5 × 0.8 = 0.6 and alpha 0.8 × 0.5 = 0.4. With no speed
    // or acceleration the particle stays at the origin, so a vertex's length is its corner
    // distance, about 0.424.
    e.update(0.5f, {}, Quat::identity());
    std::vector<EffectVertex> v;
    std::vector<std::uint32_t> idx;
    e.appendBillboards(Vec3::right(), Vec3::up(), v, idx);
    ASSERT_EQ(v.size(), 4u);
    ASSERT_EQ(idx.size(), 6u);
    for (const EffectVertex& vertex : v) {
        EXPECT_NEAR(vertex.position.z, 0, 1e-5f) << "in the camera's right-up plane";
        EXPECT_NEAR(vertex.position.length(), 0.6f * std::sqrt(2.0f) / 2, 1e-4f)
            << "half of size 0.6 to the corner";
        EXPECT_NEAR(vertex.color.a, 0.4f, 1e-4f);
    }
}

}  // namespace
}  // namespace greenlight
