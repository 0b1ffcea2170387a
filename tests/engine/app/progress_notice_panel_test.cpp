// The progress notice on screen, as it ships: it appears when there is something to
// tell, carries the notice's text, follows the player into the next scene until OK is
// tapped, and a store whose saving fails in the middle of play raises it once.

#include "engine/app/progress_notice_panel.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/engine_types.hpp"
#include "engine/app/frame_loop.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/store/prefs.hpp"
#include "engine/store/progress_notice.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/ui/widget_query.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

// Saves a new coin count every frame, as a level's pick-ups do.
class CoinSaver : public Component {
public:
    // Raised before each save, so every frame writes a value that differs from the last one.
    int coins = 0;
    // Holds the result of the latest save only, so a test reads it after the frames it is
    // interested in.
    bool lastSaved = true;
    void update() override { lastSaved = prefs::writeInt("Total_Coin", ++coins); }
};

// Gives each test an engine on the game's real content with a scene that saves on every frame.
// Tests raise a notice or break the store, run frames, and then look at the scene for the panel.
class ProgressNoticeOnScreen : public ::testing::Test {
protected:
    ProgressNoticeOnScreen() {
        registerEngineTypes(ComponentRegistry::global());
        UiSystem::setScreenSize({1280, 720});
        newScene("menu");
    }

    // The saver pointer moves to the new scene's component, whose coin count starts again from 0.
    void newScene(const std::string& name) {
        auto scene = std::make_unique<Scene>(name);
        saver = &scene->createObject("Saver").addComponent<CoinSaver>();
        engine.setScene(std::move(scene));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) loop.runFrame(1.0 / 60);
    }
    // The panels in the active scene that are not on their way out.
    int panels() {
        int n = 0;
        for (const auto& object : engine.scene().objects())
            n += object->getComponent<ProgressNoticePanel>() != nullptr && !object->destroyPending();
        // The condition adds 1 or 0. An object marked for destruction can still be in the list, so
        // it is left out.
        return n;
    }
    std::string shownText() {
        SceneObject* message = engine.scene().find("Progress_Notice_Message");
        auto* text = message ? message->getComponent<ui::Text>() : nullptr;
        return text ? text->text : "(no message on screen)";
    }
    // Finger down and finger up each get a frame of their own, so the UI sees a press and then a
    // release. The position is found once and used for both.
    void tapOk() {
        auto at = locateWidget(engine.scene(), "@Dismiss");
        // A failure here leaves only this helper; the calling test goes on and fails at its own
        // checks.
        ASSERT_TRUE(at.has_value()) << "an OK button a finger can reach";
        devices.touchDown(1, *at);
        frames(1);
        devices.touchUp(1, *at);
        frames(1);
    }

    // The loop is built from the engine and the devices, so it is declared after both and
    // destroyed before them.
    Engine engine{GREENLIGHT_CONTENT_DIR};
    InputDevices devices;
    FrameLoop loop{engine, devices};
    CoinSaver* saver = nullptr;
};

TEST_F(ProgressNoticeOnScreen, AHealthyStoreShowsNothing) {
    testing::TempDir data;
    auto opening = ProgressStore::open(data / "progress.db");
    ASSERT_EQ(opening.outcome, StoreOpenOutcome::Opened) << opening.message;
    // Declared after the folder and the opened store, so it is destroyed first and the store is no
    // longer in use when they go.
    ScopedProgressStore use(opening.store);
    frames(30);
    EXPECT_TRUE(saver->lastSaved);
    EXPECT_EQ(panels(), 0);
    EXPECT_EQ(progress_notice::pending(), nullptr);
}

TEST_F(ProgressNoticeOnScreen, ANoticeStaysFromSceneToSceneUntilOkIsTapped) {
    progress_notice::raise("The saved progress could not be read. It was kept as progress.db.damaged.");
    frames(1);
    ASSERT_EQ(panels(), 1);
    EXPECT_EQ(shownText(), "The saved progress could not be read. It was kept as progress.db.damaged.");

    // The panel belonged to the old scene, so one has to appear again in the new one because the
    // notice is still pending.
    newScene("level");
    frames(2);
    EXPECT_EQ(panels(), 1) << "not dismissed yet: the next scene shows it too";

    tapOk();
    EXPECT_EQ(panels(), 0);
    EXPECT_EQ(progress_notice::pending(), nullptr);
    // Frames run both in this scene and in the next one, since a panel could come back in either.
    frames(10);
    newScene("menu again");
    frames(10);
    EXPECT_EQ(panels(), 0) << "a dismissed notice does not come back";
}

TEST_F(ProgressNoticeOnScreen, ANewerNoticeReplacesTheTextOnThePanelThere) {
    progress_notice::raise("first");
    frames(1);
    progress_notice::raise("second");
    frames(1);
    EXPECT_EQ(panels(), 1);
    EXPECT_EQ(shownText(), "second");
    tapOk();
    // The single tap must leave nothing pending, so the replaced first notice may not be waiting
    // behind the second.
    EXPECT_EQ(progress_notice::pending(), nullptr) << "OK dismisses the notice it shows";
}

TEST_F(ProgressNoticeOnScreen, TheBoxGrowsToHoldALongNoticeAndKeepsItsSizeForAShortOne) {
    // Twelve repeats make a text of more than 440 characters, far more than the short notices in
    // the table.
    std::string longNotice = "Your saved progress could not be read";
    for (int i = 0; i < 12; ++i) longNotice += ", and another reason why it could not";
    longNotice += ".";
    struct Case {
        std::string text;
        bool grows;
    };
    // Negative means not measured yet. The first case, a short notice, sets it to the box's normal
    // height, and the later cases are compared with that.
    float laidOut = -1;
    for (const Case& c : {Case{"Progress will not be saved this time: the disk is full.", false},
                          Case{longNotice, true}, Case{"short again", false}}) {
        progress_notice::raise(c.text);
        frames(1);
        auto* panel = engine.scene().findComponent<ProgressNoticePanel>();
        ASSERT_NE(panel, nullptr);
        ui::RectTransform* box = panel->box.get();
        ui::RectTransform* messageRect = panel->message->getComponent<ui::RectTransform>();
        ASSERT_TRUE(box && messageRect);
        if (laidOut < 0) laidOut = box->sizeDelta.y;
        // The message's sizeDelta is added to the box's because it is relative to its parent: a
        // box 600 wide with a message at -40 would leave 560 for the text.
        const float width = box->sizeDelta.x + messageRect->sizeDelta.x;
        const float room = box->sizeDelta.y + messageRect->sizeDelta.y;
        // The height offered is practically unlimited, so only the width wraps the text and the
        // result is the height it really needs.
        const float needed = panel->message->layout({width, 1e6f}, 1.0f).size.y;
        ASSERT_GT(needed, 0) << "the font lays the text out";
        // Half a pixel is allowed for rounding in the layout.
        EXPECT_LE(needed, room + 0.5f) << c.text;
        // The last case is short again after the long one, so a box that only ever grew would fail
        // here.
        EXPECT_EQ(box->sizeDelta.y > laidOut, c.grows) << c.text << ": " << box->sizeDelta.y;
    }
}

TEST_F(ProgressNoticeOnScreen, SavingThatFailsInMidPlayRaisesTheNoticeOnce) {
    testing::TempDir data;
    const std::filesystem::path file = data / "progress.db";
    auto opening = ProgressStore::open(file);
    ASSERT_EQ(opening.outcome, StoreOpenOutcome::Opened) << opening.message;
    ScopedProgressStore use(opening.store);
    frames(5);
    ASSERT_EQ(panels(), 0);

    // The file goes while the game runs: every save from here on fails.
    std::filesystem::remove(file);
    // One frame must be enough for the save to fail, the notice to be raised and the panel to
    // appear.
    frames(1);
    ASSERT_FALSE(saver->lastSaved);
    ASSERT_EQ(panels(), 1);
    const ProgressNotice* raised = progress_notice::pending();
    ASSERT_NE(raised, nullptr);
    // The serial is copied, because comparing through the pointer later could compare a notice
    // with itself.
    const auto serial = raised->serial;
    EXPECT_NE(shownText().find("Progress will not be saved this time"), std::string::npos) << shownText();
    EXPECT_NE(shownText().find("deleted or moved"), std::string::npos) << shownText();

    frames(60);
    EXPECT_FALSE(saver->lastSaved);
    EXPECT_EQ(panels(), 1);
    // Sixty more saves have failed by now. A new notice for any of them would have changed the
    // serial, even with a single panel on screen.
    EXPECT_EQ(progress_notice::pending()->serial, serial) << "raised once, not at every failing save";

    tapOk();
    frames(60);
    EXPECT_FALSE(saver->lastSaved);
    EXPECT_EQ(panels(), 0) << "the player was told; saves that go on failing do not tell again";
    // The saver has run 5 + 1 + 60 + 2 + 60 = 128 frames, the 2 being the tap. The store must
    // return that latest count although its file is gone.
    EXPECT_EQ(opening.store.readInt("Total_Coin"), saver->coins) << "the run keeps its progress meanwhile";
}

// Content without the panel (a mod, a broken install): the notice is still logged, once,
// and the game runs on.
TEST(ProgressNoticeWithoutItsPanel, IsLoggedOnceAndTheGameRunsOn) {
    registerEngineTypes(ComponentRegistry::global());
    std::vector<std::string> errors;
    // The sink writes to the local list by reference, so it is taken out again below before that
    // list is destroyed.
    setLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    testing::TempDir content;
    // The content folder is new and empty, so there is no panel to load.
    Engine engine{content.path()};
    engine.setScene(std::make_unique<Scene>("bare"));
    InputDevices devices;
    FrameLoop loop{engine, devices};
    progress_notice::raise("Progress will not be saved this time: the disk is full.");
    // The notice stays pending for all 30 frames, so an error logged on every try would give many
    // entries instead of one.
    for (int i = 0; i < 30; ++i) loop.runFrame(1.0 / 60);
    setLogSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the disk is full"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("progress_notice"), std::string::npos) << errors[0];
    // The failed attempt must not leave a half-built object in the scene.
    EXPECT_EQ(engine.scene().objects().size(), 0u);
}

}  // namespace
}  // namespace greenlight
