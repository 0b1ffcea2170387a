/*
 * Checks what finishing a level saves: the level itself, the highest level finished so far, and
 * the level to offer next. Each case runs on its own in-memory store, so no mark carries over.
 */
#include "game/unlock_mark.hpp"

#include <gtest/gtest.h>

#include "engine/store/prefs.hpp"

namespace greenlight::testing {
namespace {

struct RaiseCase {
    int level;
    int markBefore;  // -1: never written
    int markAfter;
    int levelIndexAfter;
};

class UnlockMarkTest : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(UnlockMarkTest, FinishingALevelRecordsItRaisesTheMarkAndPointsAtTheNext) {
    const RaiseCase c = GetParam();
    ProgressStore store = ProgressStore::inMemory();
    ScopedProgressStore useStore(store);
    // A negative mark is not written, so the code under test meets a missing key and not a stored
    // -1.
    if (c.markBefore >= 0) store.writeInt("Current_Level_number_lock", c.markBefore);

    raiseUnlockMark(c.level);

    EXPECT_EQ(store.readInt("Current_Level_number"), c.level);
    EXPECT_EQ(store.readInt("Current_Level_number_lock"), c.markAfter);
    EXPECT_EQ(store.readInt("Level_index_number"), c.levelIndexAfter);
}

// The next level follows the one just finished, not the mark: finishing 3 with the mark at 7 keeps
// 7 but stores 3 + 1 = 4.
INSTANTIATE_TEST_SUITE_P(Levels, UnlockMarkTest,
                         ::testing::Values(RaiseCase{1, -1, 1, 2},    // fresh store
                                           RaiseCase{3, 7, 7, 4},     // below the mark: never lowered
                                           RaiseCase{7, 6, 7, 8},     // uncovers level 8
                                           RaiseCase{7, 7, 7, 8},     // equal: unchanged
                                           RaiseCase{40, 39, 40, 41}  // 41: level selection starts 1
                                           ));

}  // namespace
}  // namespace greenlight::testing
