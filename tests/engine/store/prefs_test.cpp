/*
 * Checks which store the prefs functions reach: the innermost one installed, the earlier one once
 * that scope ends, and one in memory when none is installed.
 */
#include "engine/store/prefs.hpp"

#include <gtest/gtest.h>

namespace greenlight {
namespace {

TEST(Prefs, GameReadsAndWritesTheInstalledStoreAndTheOneBeforeComesBack) {
    ProgressStore outer = ProgressStore::inMemory();
    ProgressStore inner = ProgressStore::inMemory();
    ScopedProgressStore installOuter(outer);
    prefs::writeInt("Total_Coin", 10);
    {
        ScopedProgressStore installInner(inner);
        EXPECT_EQ(&currentProgressStore(), &inner);
        // The outer store holds 10 for this key, so 0 proves the read went to the inner one.
        EXPECT_EQ(prefs::readInt("Total_Coin"), 0);
        EXPECT_TRUE(prefs::writeInt("Total_Coin", 20));
    }
    EXPECT_EQ(&currentProgressStore(), &outer);
    EXPECT_EQ(prefs::readInt("Total_Coin"), 10);
    EXPECT_EQ(inner.readInt("Total_Coin"), 20);
}

TEST(Prefs, WithNoStoreInstalledAStandInInMemoryIsUsed) {
    setCurrentProgressStore(nullptr);
    EXPECT_TRUE(currentProgressStore().file().empty());
    prefs::writeInt("Current_Car", 4);
    EXPECT_EQ(prefs::readInt("Current_Car"), 4);
}

}  // namespace
}  // namespace greenlight
