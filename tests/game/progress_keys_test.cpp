/*
 * Checks how vehicle ownership and the current vehicle are read from and written to saved
 * integers, using a fresh in-memory store for each test.
 */
#include "game/progress_keys.hpp"

#include <gtest/gtest.h>

#include "engine/store/prefs.hpp"

namespace greenlight::testing {
namespace {

class ProgressKeysTest : public ::testing::Test {
protected:
    // The store is declared before the scope that installs it, so it is built first and destroyed
    // last.
    ProgressStore store = ProgressStore::inMemory();
    ScopedProgressStore useStore{store};
};

TEST_F(ProgressKeysTest, OwnedVehicleKeysAreTheNumberInDecimalAndDistinct) {
    EXPECT_EQ(ownedVehicleKey(0), "PrchasedVehicle0");
    EXPECT_EQ(ownedVehicleKey(10), "PrchasedVehicle10");
    prefs::writeInt(ownedVehicleKey(10), 1);
    EXPECT_TRUE(isVehicleOwned(10));
    // Vehicle 1's key is the beginning of vehicle 10's, so a match by prefix would fail here.
    EXPECT_FALSE(isVehicleOwned(1));
}

TEST_F(ProgressKeysTest, OnlyExactlyOneCountsAsOwned) {
    for (int stored : {0, 2, -1}) {
        prefs::writeInt(ownedVehicleKey(3), stored);
        EXPECT_FALSE(isVehicleOwned(3)) << "stored " << stored;
    }
    setVehicleOwned(3, true);
    EXPECT_EQ(store.readInt("PrchasedVehicle3"), 1);
    setVehicleOwned(3, false);
    EXPECT_EQ(store.readInt("PrchasedVehicle3"), 0);
}

TEST_F(ProgressKeysTest, CurrentVehicleOutsideTheCatalogueReadsAsVehicleZero) {
    struct Case {
        int stored;
        int expected;
    };
    // With a catalogue of 5 the valid numbers are 0 to 4: 4 is kept, while 5 and -1 read as 0.
    for (Case c : {Case{0, 0}, Case{3, 3}, Case{4, 4}, Case{5, 0}, Case{99, 0}, Case{-1, 0}}) {
        prefs::writeInt(kCurrentCarKey, c.stored);
        EXPECT_EQ(currentVehicle(5), c.expected) << "stored " << c.stored;
        EXPECT_EQ(store.readInt("Current_Car"), c.stored) << "the save itself is left alone";
    }
}

TEST_F(ProgressKeysTest, AFreshStoreDrivesVehicleZero) { EXPECT_EQ(currentVehicle(5), 0); }

}  // namespace
}  // namespace greenlight::testing
