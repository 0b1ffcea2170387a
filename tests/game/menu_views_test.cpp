// What the menus show of their own state: which sound switches are in force, which
// level START plays, and the short messages and shakes that answer a refused press.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/level_selection_view.hpp"
#include "game/notice.hpp"
#include "game/sound_halndler.hpp"
#include "game/sound_switch_view.hpp"
#include "game/widget_shake.hpp"
#include "register_game_garage_fixture.hpp"

namespace greenlight::testing {
namespace {

class MenuViews : public GarageTest {
protected:
    // The listener's volume is static and outlives the fixture, so a test that mutes must not
    // leave the next one muted.
    ~MenuViews() override { AudioListener::setVolume(1); }
    ui::Image& image(Scene& scene, const char* name) { return object(scene, name).addComponent<ui::Image>(); }
};

TEST_F(MenuViews, TheSwitchInForceIsLit) {
    auto scene = sceneNumber(0);
    SceneObject& music = object(*scene, "Music");
    music.setTag("music");
    music.addComponent<AudioSource>();
    auto& switches = object(*scene, "Sound switches").addComponent<Sound_Halndler>();
    auto& view = object(*scene, "View").addComponent<SoundSwitchView>();
    view.musicOn = &image(*scene, "Music on");
    view.musicOff = &image(*scene, "Music off");
    view.soundOn = &image(*scene, "Sound on");
    view.soundOff = &image(*scene, "Sound off");
    // The views and switches referenced above stay valid, since adopting moves the pointer to the
    // scene and not its objects.
    adopt(std::move(scene));
    frames();
    EXPECT_EQ(view.musicOn->color, view.litOnColor);
    EXPECT_EQ(view.musicOff->color, view.dimColor);
    EXPECT_EQ(view.soundOn->color, view.litOnColor);

    // Both switches are turned off before a single frame, so the view has to pick up the two
    // changes together from the current state.
    switches.Music_Disable();
    switches.Mute_sound();
    frames();
    EXPECT_EQ(view.musicOn->color, view.dimColor);
    EXPECT_EQ(view.musicOff->color, view.litOffColor);
    EXPECT_EQ(view.soundOn->color, view.dimColor);
    EXPECT_EQ(view.soundOff->color, view.litOffColor);

    // The listener's volume belongs to the run: a scene that starts muted shows it muted.
    switches.Music_enable();
    frames();
    EXPECT_EQ(view.musicOn->color, view.litOnColor);
    // Turning the music back on must leave the muted sound alone: the two switches are
    // independent.
    EXPECT_EQ(view.soundOff->color, view.litOffColor);
}

TEST_F(MenuViews, TheChosenLevelWearsTheRingAndStartSaysWhichItIs) {
    auto scene = sceneNumber(0);
    auto& view = object(*scene, "View").addComponent<LevelSelectionView>();
    // Buttons go in by ascending level, so level n sits at index n - 1; the ring check below
    // depends on that order.
    for (int level = 1; level <= 40; ++level)
        view.Level_buttons.emplace_back(object(*scene, "Level_button_" + std::to_string(level)));
    view.selectedRing = object(*scene, "Ring");
    view.startLabel = &object(*scene, "Start").addComponent<ui::Text>();
    adopt(std::move(scene));
    struct Case {
        int stored;  // Level_index_number; 0 for none
        int shown;
    };
    // The unwritten case has to come first, because the store keeps its value from one case to the
    // next. 41 is one past the last button and falls back to level 1.
    for (Case c : {Case{0, 1}, Case{7, 7}, Case{40, 40}, Case{41, 1}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored) prefs::writeInt(kLevelIndexNumberKey, c.stored);
        frames();
        EXPECT_EQ(view.startLabel->text, "PLAY LEVEL " + std::to_string(c.shown));
        // The ring is moved by making it a child of the chosen button: stored 7 puts it under
        // index 6.
        EXPECT_EQ(view.selectedRing->transform().parent(), &view.Level_buttons[c.shown - 1]->transform());
    }
}

TEST_F(MenuViews, ANoticeShowsForItsTimeEvenInAPausedGame) {
    auto scene = sceneNumber(0);
    // The panel starts hidden and carries the Notice itself, so Show has to work on an inactive
    // object and activate it.
    SceneObject& panel = object(*scene, "Notice", false);
    auto& notice = panel.addComponent<Notice>();
    notice.message = &object(*scene, "Text").addComponent<ui::Text>();
    notice.showSeconds = 1;
    adopt(std::move(scene));
    // With the scale at 0 scaled time stands still, so the notice can only end if it counts real
    // time.
    Time::setTimeScale(0);
    notice.Show("LEVEL 3 IS LOCKED");
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(notice.shownText(), "LEVEL 3 IS LOCKED");
    runFor(0.5f);
    notice.Show("NOT ENOUGH COINS");  // a second message starts the time again
    // Now 1.3 s have passed since the first message but only 0.8 s since the second, so a timer
    // that was not restarted would already have hidden the panel. The next 0.4 s bring the second
    // message to 1.2 s, past its 1 s.
    runFor(0.8f);
    EXPECT_EQ(notice.shownText(), "NOT ENOUGH COINS");
    runFor(0.4f);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(notice.shownText(), "");
}

// The expected values are 10 * sin(2π * 2 * t) * (1 - t). At 0.125 s the sine is 1 and the fade
// 0.875, giving 8.75; at 0.375 s the sine is -1 and the fade 0.625, giving -6.25. Times before the
// start or after the end must give 0, not a continued swing.
TEST(WidgetShakeMotion, SwingsEitherWayAndDiesAwayToRest) {
    struct Case {
        float elapsed, offset;
    };
    // 10 units, 1 s, 2 shakes a second: a sine of 10 fading linearly to 0.
    for (Case c : {Case{0, 0}, Case{0.125f, 10 * 0.875f}, Case{0.375f, -10 * 0.625f}, Case{0.5f, 0},
                   Case{1, 0}, Case{2, 0}, Case{-1, 0}})
        EXPECT_NEAR(WidgetShake::offsetAt(c.elapsed, 10, 1, 2), c.offset, 1e-4f) << "at " << c.elapsed;
}

}  // namespace
}  // namespace greenlight::testing
