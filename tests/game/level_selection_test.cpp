/*
 * Checks how the stored unlock mark decides which lock images are hidden, and how a chosen level
 * is remembered and then loaded. menu() builds the selection panel as scene 0 and runs one frame,
 * after which the locks can be read. Choosing and starting are separate steps joined by the store:
 * Select_Level writes the level number, and Lvl_srt shows the loading screen and begins the load.
 */
#include "game/level_selection.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "level_flow_fixture.hpp"
#include "level_objects.hpp"

namespace greenlight::testing {
namespace {

constexpr int kLevels = 40;

// The main menu's level selection panel: one lock image per level, all shown as authored.
class LevelSelectionTest : public LevelFlowTest {
protected:
    Ref<level_selection> selection;

    // Values that the panel is to find in the store must be written before this call. Calling it
    // again builds a new scene over the same store.
    Scene& menu() {
        auto scene = sceneNumber(0);
        SceneObject& panel = scene->createObject("level_selection_panel");
        auto& s = panel.addComponent<level_selection>();
        s.loadingScreen = namedObject(*scene, "loadingScreen");
        s.loadingBar = namedWidget<ui::Slider>(*scene, "loadingBar");
        // Image i stands for level i + 1, so hiding image 0 opens level 1.
        for (int i = 0; i < kLevels; ++i)
            s.Lock_imgs.push_back(namedObject(*scene, "Lock_imgs_" + std::to_string(i), true));
        selection = Ref<level_selection>(s);
        Scene& adopted = adopt(std::move(scene));
        frames(1);
        return adopted;
    }
    std::vector<int> hiddenLocks() {
        std::vector<int> hidden;
        for (int i = 0; i < kLevels; ++i)
            if (!active().findAny("Lock_imgs_" + std::to_string(i))->activeSelf()) hidden.push_back(i);
        return hidden;
    }
    // Includes last: upTo(7) gives 0 to 7, the eight images of levels 1 to 8.
    static std::vector<int> upTo(int last) {
        std::vector<int> v;
        for (int i = 0; i <= last; ++i) v.push_back(i);
        return v;
    }
};

TEST_F(LevelSelectionTest, LockImagesUpToTheUnlockMarkAreHidden) {
    struct Case {
        int mark;  // -100: never written
        std::vector<int> hidden;
    };
    // The unwritten case must stay first, because the store is kept from one case to the next and
    // a mark once written remains. Marks out of range act like the nearest end: 55 hides images 0
    // to 39 just as 39 does, and -3 hides image 0 as 0 does.
    const std::vector<Case> cases{
        {-100, {0}},                     // fresh store: level 1 open
        {0, {0}},       {7, upTo(7)},    // levels 1 to 8 open
        {39, upTo(39)}, {40, upTo(39)},  // every lock
        {55, upTo(39)}, {-3, {0}},       // an edited save still opens level 1
    };
    for (const Case& c : cases) {
        if (c.mark != -100) prefs::writeInt(kUnlockMarkKey, c.mark);
        menu();
        EXPECT_EQ(hiddenLocks(), c.hidden) << "mark " << c.mark;
    }
}

TEST_F(LevelSelectionTest, SelectingALevelOnlyRemembersIt) {
    menu();
    selection->Select_Level(7);
    frames(3);
    EXPECT_EQ(store.readInt("Level_index_number"), 7);
    EXPECT_FALSE(shown("loadingScreen"));
    // No handle means that no load was begun, which three frames in an unchanged scene would not
    // prove by themselves.
    EXPECT_FALSE(selection->loadHandle().has_value());
}

TEST_F(LevelSelectionTest, SelectThenStartLoadsThatLevel) {
    Scene& old = menu();
    selection->Select_Level(7);
    selection->Lvl_srt();
    EXPECT_TRUE(shown("loadingScreen")) << "at once, with no wait";
    EXPECT_TRUE(selection->loadHandle().has_value());
    ASSERT_TRUE(runUntilSceneReplaced(old));
    EXPECT_EQ(active().buildIndex(), 7);
}

struct StartCase {
    int stored;  // "Level_index_number"; -100: never written
    int level;
};

class StartingAGame : public LevelSelectionTest, public ::testing::WithParamInterface<StartCase> {};

// A stored number from 1 to 40 is taken as it is, while 0, 41, -5 and a missing one all lead to
// level 1. Build index 0 is the main menu, so using a stored 0 directly would not start a level.
TEST_P(StartingAGame, StartsTheRememberedLevelOrTheFirst) {
    if (GetParam().stored != -100) prefs::writeInt(kLevelIndexNumberKey, GetParam().stored);
    Scene& old = menu();
    selection->Lvl_srt();
    ASSERT_TRUE(runUntilSceneReplaced(old));
    EXPECT_EQ(active().buildIndex(), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(StoredLevels, StartingAGame,
                         ::testing::Values(StartCase{-100, 1},  // fresh store
                                           StartCase{0, 1}, StartCase{1, 1}, StartCase{23, 23},
                                           StartCase{40, 40},
                                           StartCase{41, 1},  // after finishing the last level
                                           StartCase{-5, 1}   // an edited save
                                           ));

}  // namespace
}  // namespace greenlight::testing
