/*
 * Checks the in-level menu by its effects: the panels shown, the time scale, the stored progress
 * and the scene that ends up active. level() builds a scene in code, gives it to the engine and
 * runs one frame; a test then calls the menu's operations directly, or raises the static
 * Gameover_var and lets the next frame pick it up. The time scale and Gameover_var live outside
 * the scene, so a test that changes them has to mind the levels it builds afterwards. Tests that
 * leave a level remember the old scene and run frames until the engine holds another.
 */
#include "game/game_over_handler.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/time.hpp"
#include "level_flow_fixture.hpp"
#include "level_objects.hpp"

namespace greenlight::testing {
namespace {

class GameOverHandlerTest : public LevelFlowTest {
protected:
    Ref<Game_over_handler> menu;

    // Can be called again within a test: it replaces the active scene and points menu at the new
    // handler. The claim position is given coordinates of its own so that a vehicle placed there
    // can be recognised by its x of -4. The label and panels are ready to check only after the
    // frame run here.
    Scene& level(int number) {
        auto scene = sceneNumber(number);
        Game_over_handler& g = addInLevelMenu(*scene, claimModels());
        g.Car_claim_position->transform().setPosition({-4, 1, 2});
        menu = Ref<Game_over_handler>(g);
        Scene& s = adopt(std::move(scene));
        frames(1);
        return s;
    }
};

TEST_F(GameOverHandlerTest, TheLabelShowsTheLevelNumber) {
    for (int number : {1, 7, 12, 40}) {
        level(number);
        EXPECT_EQ(menu->Level_number->text, "LEVEL " + std::to_string(number));
    }
}

TEST_F(GameOverHandlerTest, ALevelStartsWithThePausePanelHiddenAndNoCrashLeftOver) {
    // Set before level() so that the value is already there when the menu starts; if start-up did
    // not clear it, one of the frames that follow would open the game over.
    Game_over_handler::Gameover_var = 1;  // a crash from the scene before
    level(3);
    frames(2);
    EXPECT_FALSE(shown("Pause_panel"));
    EXPECT_FALSE(shown("Gameover_panel"));
    EXPECT_TRUE(shown("ControlPanel"));
}

TEST_F(GameOverHandlerTest, TheFlagOpensTheGameOverAtTheNextFrameWithoutPausing) {
    level(3);
    Game_over_handler::Gameover_var = 1;
    frames(1);
    // The menu puts the flag back as it takes it, so one crash opens one game over.
    EXPECT_EQ(Game_over_handler::Gameover_var, 0);
    EXPECT_TRUE(shown("Gameover_panel"));
    EXPECT_TRUE(shown("Skip_retry_panel"));
    EXPECT_TRUE(shown("After_Finish_camera_1"));
    EXPECT_TRUE(shown("Particle_1"));
    EXPECT_FALSE(shown("ControlPanel"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameOverHandlerTest, PauseAndResume) {
    level(3);
    menu->Pause_game();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(shown("Pause_panel"));
    menu->Resume_game();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(shown("Pause_panel"));
}

struct LeaveCase {
    const char* operation;
    int target;
    float delay;  // the chain's delay stage, before the loading screen shows
};

class LeavingWhilePaused : public GameOverHandlerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingWhilePaused, RestoresTheTimeScaleThenLeaves) {
    // Every way out, even those a result panel offers: a chain started at time scale 0
    // would wait for ever (seen: pause opened under the game over, then the claim).
    Scene& old = level(17);
    Time::setTimeScale(0);  // as the pause panel leaves it
    runFor(1.0f);

    // The operation is looked up by name in the type's reflection data and invoked with an empty
    // argument, which lets one test body serve every row of the table.
    menu->type()->findOperation(GetParam().operation)->invoke(*menu, std::monostate{});

    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(shown("Pause_panel"));
    // Each delay is a whole number of 0.1 s frames (0.2 is 2, 0.5 is 5, 2.0 is 20), and the
    // loading screen has to be up by the last of them.
    runFor(GetParam().delay);
    EXPECT_TRUE(shown("Loading_panel"));
    ASSERT_TRUE(runUntilSceneReplaced(old));
    EXPECT_EQ(active().buildIndex(), GetParam().target);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The level left is 17, so a target of 17 reloads it, 18 is the next level and 0 the main menu.
// The operation also names the test, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Operations, LeavingWhilePaused,
                         ::testing::Values(LeaveCase{"Home", 0, 0.2f}, LeaveCase{"Mainmenu", 0, 0.2f},
                                           LeaveCase{"Restart", 17, 0.2f}, LeaveCase{"Loose", 17, 0.2f},
                                           LeaveCase{"Skip_level", 18, 0.5f},
                                           LeaveCase{"claim_panel", 17, 2.0f}),
                         [](const auto& info) { return std::string(info.param.operation); });

TEST_F(GameOverHandlerTest, PauseOnlyPausesALevelThatIsBeingDriven) {
    struct Case {
        const char* state;
        std::function<void(Game_over_handler&)> enter;
    };
    const Case cases[] = {
        {"game over", [](Game_over_handler& m) { m.Game_Over(); }},
        {"vehicle offer", [](Game_over_handler& m) { m.Retry(); }},
        {"vehicle claimed", [](Game_over_handler& m) { m.claim_panel(); }},
        {"finished: the controls hidden", [](Game_over_handler& m) { m.ControlPanel->setActive(false); }},
        {"leaving", [](Game_over_handler& m) { m.Restart(); }},
        {"held offline", [](Game_over_handler&) { Time::setTimeScale(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        level(4);
        c.enter(*menu);
        // Read after entering the state, because the offline case has already set the scale to 0;
        // Pause_game must leave whatever it finds.
        const float scale = Time::timeScale();
        menu->Pause_game();
        EXPECT_EQ(Time::timeScale(), scale);
        EXPECT_FALSE(shown("Pause_panel"));
        // The last case leaves the scale at 0. If that carried over, the check after the loop
        // would find 0 whether or not the menu had paused.
        Time::setTimeScale(1);
    }
    level(4);
    menu->Pause_game();
    EXPECT_EQ(Time::timeScale(), 0.0f) << "while driving it pauses";
}

TEST_F(GameOverHandlerTest, SkippingTheLastLevelUnlocksItAndPlaysTheFirst) {
    Scene& old = level(40);
    menu->Skip_level();
    EXPECT_EQ(AdsManager::adcounter, 1);
    EXPECT_EQ(store.readInt("Current_Level_number"), 40);
    EXPECT_EQ(store.readInt("Current_Level_number_lock"), 40);
    // One past the last level of the build list, so the scene loaded next is level 1 and not the
    // stored number.
    EXPECT_EQ(store.readInt("Level_index_number"), 41);
    ASSERT_TRUE(runUntilSceneReplaced(old));
    EXPECT_EQ(active().buildIndex(), 1);
}

TEST_F(GameOverHandlerTest, RetryWithEveryVehicleOwnedOffersTheLast) {
    own({0, 1, 2, 3, 4});
    prefs::writeInt(kCurrentCarKey, 1);
    level(5);
    Game_over_handler::Gameover_var = 1;
    frames(1);

    menu->Retry();

    EXPECT_FALSE(shown("After_Finish_camera_1"));
    EXPECT_TRUE(shown("After_Finish_camera_2"));
    EXPECT_TRUE(shown("Car_claim_position"));
    EXPECT_FALSE(shown("Particle_1"));
    EXPECT_TRUE(shown("Particle_2"));
    EXPECT_FALSE(shown("Skip_retry_panel"));
    EXPECT_TRUE(shown("vehicle_available_panel"));
    // All five were owned at the start. Once the offer is up only vehicle 0 still is, yet
    // Current_Car stays 1 although that vehicle is no longer owned.
    EXPECT_EQ(ownedVehicles(), std::vector<int>{0});
    SceneObject* model = active().find(modelName(4));
    ASSERT_NE(model, nullptr);
    EXPECT_NEAR(model->transform().position().x, -4, 1e-4);
    EXPECT_EQ(store.readInt("Current_Car"), 1);
}

TEST_F(GameOverHandlerTest, ClaimingTheOfferReloadsTheLevelWithIt) {
    // With 0 and 1 owned, vehicle 2 is the lowest one still to be had.
    own({0, 1});
    level(9);
    menu->Retry();  // offers vehicle 2
    ASSERT_NE(active().find(modelName(2)), nullptr);
    // The reload ends at build index 9 again, so the index alone could not show that a load took
    // place; the change of scene object does.
    Scene& old = active();

    menu->claim_panel();

    EXPECT_EQ(AdsManager::adcounter, 1);
    EXPECT_TRUE(shown("vehicle_unlock_panel"));
    EXPECT_FALSE(shown("vehicle_available_panel"));
    EXPECT_TRUE(shown("Particle_3"));
    EXPECT_EQ(store.readInt("Current_Car"), 2);
    EXPECT_EQ(store.readInt("PrchasedVehicle2"), 1);
    ASSERT_TRUE(runUntilSceneReplaced(old));
    EXPECT_EQ(active().buildIndex(), 9);
}

TEST_F(GameOverHandlerTest, ExitGameQuits) {
    level(2);
    EXPECT_FALSE(engine->quitRequested());
    menu->Exit_Game();
    EXPECT_TRUE(engine->quitRequested());
}

}  // namespace
}  // namespace greenlight::testing
