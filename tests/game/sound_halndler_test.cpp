/*
 * Presses the sound operations by name and checks what each one silences. The music switches act
 * on the source of the object tagged music, while muting sets the listener volume, which belongs
 * to no scene and so outlives a scene change. A test calls menu before press, because menu binds
 * the references that press and the checks use.
 */
#include "game/sound_halndler.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "register_game_garage_fixture.hpp"

namespace greenlight::testing {
namespace {

class SoundHalndlerTest : public GarageTest {
protected:
    Ref<Sound_Halndler> buttons;
    Ref<AudioSource> music;
    Ref<AudioSource> horn;  // a source on an untagged object

    // The volume is process-wide, so a test that ends muted would silence the next one.
    ~SoundHalndlerTest() override { AudioListener::setVolume(1); }

    // The frame at the end lets the looping source begin to play. Without music, the `music`
    // reference is not bound to anything in the new scene.
    void menu(bool withMusic = true) {
        auto scene = sceneNumber(0);
        if (withMusic) {
            SceneObject& m = object(*scene, "Music");
            m.setTag("music");
            auto& source = m.addComponent<AudioSource>();
            source.setClip(AudioClip::find("music"));
            source.setLoop(true);
            music = source;
        }
        horn = object(*scene, "Horn").addComponent<AudioSource>();
        buttons = object(*scene, "Sound buttons").addComponent<Sound_Halndler>();
        adopt(std::move(scene));
        frames();
    }
    // Goes through the reflected type instead of calling the method, so the registered name is
    // tested too.
    void press(const char* operation) { buttons->type()->findOperation(operation)->invoke(*buttons, {}); }
};

TEST_F(SoundHalndlerTest, TheMusicSwitchesTurnTheMusicSourceOffAndOn) {
    menu();
    ASSERT_TRUE(music->isPlaying());
    press("Music_Disable");
    EXPECT_FALSE(music->enabled());
    EXPECT_FALSE(music->isPlaying());
    press("Music_enable");
    EXPECT_TRUE(music->enabled());
    EXPECT_TRUE(music->isPlaying()) << "an enabled music source starts again";
}

TEST_F(SoundHalndlerTest, MutingHoldsAcrossSceneLoadsUntilUnmuted) {
    menu();
    press("Mute_sound");
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    adopt(sceneNumber(4));
    frames();
    EXPECT_EQ(AudioListener::volume(), 0.0f) << "every level stays silent";
    // Scene 4 has no sound buttons, so the menu is built again to have something to press.
    menu();
    press("Un_Mute_sound");
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(SoundHalndlerTest, TheMusicSwitchTouchesOnlyTheMusicObject) {
    // In the second round no object has the tag, and the switch must not fall back on the horn's
    // source.
    for (bool withMusic : {true, false}) {
        menu(withMusic);
        press("Music_Disable");
        frames();
        EXPECT_TRUE(horn->enabled()) << withMusic;
        EXPECT_EQ(AudioListener::volume(), 1.0f) << withMusic;
    }
}

}  // namespace
}  // namespace greenlight::testing
