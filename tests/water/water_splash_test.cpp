// The splash where something enters a pool: spray and sound for a body that comes in
// fast, sized by its speed; nothing for one that eases in; one splash for a vehicle
// whose colliders enter one after the other.

#include "water/water_splash.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/scene/particle_system.hpp"
#include "water/water_world.hpp"

namespace greenlight {
namespace {

using testing::WaterWorld;

// A pool with its splash, and a box that falls into it from above.
class Splash : public ::testing::Test {
protected:
    void SetUp() override {
        AudioDevice::openSilent();
        WaterPool& pool = world.addPool("Pool", 0);
        splash = &pool.object().addComponent<WaterSplash>();
        SceneObject& spray = world.scene().createObject("spray", &pool.transform());
        particles = &spray.addComponent<ParticleSystem>();
        particles->playOnAwake = false;
        particles->lifetime = 5;
        sound = &spray.addComponent<AudioSource>();
        sound->setClip(AudioClip::find("splash"));
        sound->setPlayOnAwake(false);
        splash->spray = particles;
        splash->sound = sound;
    }

    RigidBody& drop(const char* name, Vec3 from, Vec3 velocity) {
        SceneObject& o = world.scene().createObject(name);
        o.transform().setPosition(from);
        o.addComponent<BoxCollider>().size = {1, 0.5f, 1};
        RigidBody& body = o.addComponent<RigidBody>();
        body.useGravity = false;
        body.setVelocity(velocity);
        return body;
    }

    void steps(int count) {
        for (int i = 0; i < count; ++i) world.step();
    }

    WaterWorld world;
    WaterSplash* splash = nullptr;
    ParticleSystem* particles = nullptr;
    AudioSource* sound = nullptr;
};

TEST_F(Splash, AFastEntryThrowsUpSprayAtTheSurfaceAndSoundsIt) {
    drop("Crate", {3, 1, 4}, {0, -10, 0});
    world.start();
    steps(10);
    const auto live = particles->emitter().particles();
    ASSERT_EQ(static_cast<int>(live.size()), splash->particlesFor(10));
    EXPECT_NEAR(live[0].position.x, 3, 0.5f);
    EXPECT_NEAR(live[0].position.y, 0, 0.5f) << "at the surface, where the crate went through";
    EXPECT_NEAR(live[0].position.z, 4, 0.5f);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_NEAR(sound->volume(), 10 / splash->fullVolumeSpeed, 1e-4f);
}

TEST_F(Splash, TheSprayGrowsWithTheSpeedUpToItsMostAndNothingBelowTheLeast) {
    struct Case {
        float speed;
        int particles;
    };
    for (const Case& c : {Case{2.9f, 0}, Case{3, 9}, Case{10, 30}, Case{100, 90}}) {
        EXPECT_EQ(splash->particlesFor(c.speed), c.particles) << c.speed;
    }
    drop("Slow crate", {0, 0.4f, 0}, {0, -2, 0});
    world.start();
    steps(20);
    EXPECT_TRUE(particles->emitter().particles().empty());
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(Splash, CollidersEnteringTogetherMakeOneSplash) {
    // A car's body and wheels: bodies of their own that hit the water side by side.
    drop("Body", {0, 1, 0}, {0, -10, 0});
    drop("Wheel", {1.5f, 1, 0}, {0, -10, 0});
    drop("Far crate", {15, 1, 0}, {0, -10, 0});
    world.start();
    steps(10);
    EXPECT_EQ(static_cast<int>(particles->emitter().particles().size()), 2 * splash->particlesFor(10))
        << "one for the body and wheel, one for the crate far from them";
}

}  // namespace
}  // namespace greenlight
