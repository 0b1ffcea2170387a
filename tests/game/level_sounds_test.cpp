// The level's sound events, played on the real levels: a crash crashes, the finish
// sounds its fanfare, a claimed car jingles, and a car that falls into the water
// splashes.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/finish_script.hpp"
#include "game/game_over_handler.hpp"
#include "level_session.hpp"
#include "vehicle/car_controller.hpp"
#include "water/water_splash.hpp"

namespace greenlight::testing {
namespace {

bool playing(const SceneObject* object) {
    const AudioSource* source = object ? object->getComponent<AudioSource>() : nullptr;
    return source && source->isPlaying();
}

TEST(LevelSounds, ACrashCrashes) {
    LevelSession s(kCrashingLevel);
    auto* menu = s.scene().findComponent<Game_over_handler>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(playing(menu->Particle_1.get()));
    s.devices.keyDown(Key::Up);
    ASSERT_TRUE(s.runUntil([&] { return s.shown("Gameover_panel"); }, 20));
    EXPECT_TRUE(playing(menu->Particle_1.get())) << "the crash sound comes with the game over";
}

TEST(LevelSounds, TheFinishSoundsItsFanfareAndAClaimedCarItsJingle) {
    LevelSession s(1);
    auto* finish = s.scene().findComponent<finishScript>();
    ASSERT_NE(finish, nullptr);
    s.devices.keyDown(Key::Up);
    ASSERT_TRUE(s.runUntil([&] { return finish->Particle_1->activeInHierarchy(); }, 40));
    EXPECT_TRUE(playing(finish->Particle_1.get())) << "at the line";
    s.devices.keyUp(Key::Up);
    ASSERT_TRUE(s.runUntil([&] { return s.shown("Coin_panel"); }, 10));
    s.run(2.0f);  // the finish's interstitial may be closed now
    if (s.shown("Interstitial_close")) s.tap(*s.scene().findAny("Interstitial_close"));
    s.tap(*s.scene().findAny("Claim_cars_button"));
    s.run(3.5f);
    s.tap(*s.scene().findAny("Claim_car_button"));
    s.run(0.1f);
    EXPECT_TRUE(playing(finish->Car_Unlocked_panel.get()));
}

TEST(LevelSounds, ACarThatFallsIntoTheHarbourSplashes) {
    LevelSession s(18);
    s.run(0.5f);  // the chosen car is in place
    SceneObject* water = s.scene().findAny("Water_0_water");
    auto* splash = water ? water->getComponent<WaterSplash>() : nullptr;
    auto* car = s.scene().findComponent<carController>();
    ASSERT_NE(water, nullptr);
    ASSERT_TRUE(splash && splash->sound);
    ASSERT_NE(car, nullptr);
    SceneObject* spray = &splash->sound->object();
    EXPECT_FALSE(playing(spray));
    // Dropped from a few units over the water, as off the edge of the quay.
    car->transform().setPositionAndRotation(water->transform().position() + Vec3{0, 9, 0}, Quat::identity());
    for (RigidBody* part : car->object().getComponentsInChildren<RigidBody>(true))
        part->setVelocity(Vec3::zero());
    EXPECT_TRUE(s.runUntil([&] { return playing(spray); }, 3)) << "no splash";
}

}  // namespace
}  // namespace greenlight::testing
