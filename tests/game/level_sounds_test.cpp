// The level's sound events, played on the real levels: a crash crashes, the finish
// sounds its fanfare, a claimed car jingles, and a car over the edge splashes into the
// sea on its way down.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "game/finish_script.hpp"
#include "game/game_over_handler.hpp"
#include "level_session.hpp"

namespace greenlight::testing {
namespace {

bool playing(const SceneObject* object) {
    const AudioSource* source = object ? object->getComponent<AudioSource>() : nullptr;
    return source && source->isPlaying();
}

TEST(LevelSounds, ACrashCrashes) {
    LevelSession s(2);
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

TEST(LevelSounds, ACarOverTheEdgeSplashesIntoTheSea) {
    LevelSession s(1);
    SceneObject* spray = s.scene().findAny("Sea_spray");
    ASSERT_NE(spray, nullptr);
    s.devices.keyDown(Key::Down);  // backwards off the start of the road
    EXPECT_TRUE(s.runUntil([&] { return playing(spray); }, 6)) << "no splash";
}

}  // namespace
}  // namespace greenlight::testing
