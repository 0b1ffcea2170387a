/*
 * Checks which vehicle the scan offers for a given owned set and current vehicle, and what
 * claiming an offer writes. Each test sets up an in-memory store, runs the scan or the claim, then
 * reads back the store and, for scans, the fixture's counter and index. The scan goes up from
 * vehicle 0 and adds the owned ones to the counter; when the count meets the number of vehicles, 1
 * to 4 are given up. The counter lives outside the scan, so earlier scans change the result of
 * later ones.
 */
#include "game/vehicle_offer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/store/prefs.hpp"
#include "game/progress_keys.hpp"

namespace greenlight::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr int kVehicles = 5;

class VehicleOfferTest : public ::testing::Test {
protected:
    ProgressStore store = ProgressStore::inMemory();
    // Declared after the store it refers to, so it is destroyed first and the store outlives its
    // use.
    ScopedProgressStore useStore{store};
    int counter = 0;
    int index = 0;

    // Hands over the fixture's own counter and index, so the tests can read what a scan left in
    // them. A second scan starts again at vehicle 0 but keeps the count.
    OfferScan scan() { return {kVehicles, counter, index}; }
    static void own(const std::vector<int>& vehicles) {
        for (int v : vehicles) setVehicleOwned(v, true);
    }
    static std::vector<int> owned() {
        std::vector<int> out;
        for (int v = 0; v < kVehicles; ++v)
            if (isVehicleOwned(v)) out.push_back(v);
        return out;
    }
};

struct ScanCase {
    const char* what;
    std::vector<int> ownedBefore;
    int current;
    int offered;
    std::vector<int> ownedAfter;
};

class OfferScanCases : public VehicleOfferTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(OfferScanCases, OffersTheVehicleTheRulesPick) {
    const ScanCase& c = GetParam();
    own(c.ownedBefore);
    prefs::writeInt(kCurrentCarKey, c.current);

    ASSERT_TRUE(scanForOffer(scan()));

    EXPECT_EQ(index, c.offered);
    EXPECT_THAT(owned(), ElementsAreArray(c.ownedAfter));
    // Read by its literal name, so a change to the text of the stored key fails here too.
    EXPECT_EQ(store.readInt("Current_Car"), c.current) << "the scan never changes the current vehicle";
}

// In the second case the count reaches 5 at vehicle 4, ownership of 1 to 4 is dropped, and 4 is
// then free to be offered. With the last vehicle current, 0 is offered whether it is owned or not.
INSTANTIATE_TEST_SUITE_P(
    FiveVehicles, OfferScanCases,
    ::testing::Values(
        ScanCase{"first not owned", {0, 1, 2}, 1, 3, {0, 1, 2}},
        ScanCase{"all owned: 1 to 4 lose ownership, the last is offered", {0, 1, 2, 3, 4}, 2, 4, {0}},
        ScanCase{"current is the last: vehicle 0 although owned", {0, 2, 4}, 4, 0, {0, 2, 4}},
        ScanCase{"current is the last, vehicle 0 not owned", {4}, 4, 0, {4}},
        ScanCase{"fresh store: vehicle 0's key was never written", {}, 0, 0, {}},
        ScanCase{"gap below owned vehicles", {0, 2, 3}, 3, 1, {0, 2, 3}}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(VehicleOfferTest, TheCounterCarriesOverSoALaterScanCanRunOutWithoutAnOffer) {
    own({0, 1, 2, 3, 4});
    prefs::writeInt(kCurrentCarKey, 2);
    ASSERT_TRUE(scanForOffer(scan()));
    EXPECT_EQ(counter, 5);
    EXPECT_EQ(index, 4);

    // Everything owned again: the count goes past 5 without meeting it, so no reset.
    own({1, 2, 3, 4});
    EXPECT_FALSE(scanForOffer(scan()));
    EXPECT_EQ(index, kVehicles);
    EXPECT_EQ(counter, 10);
    EXPECT_THAT(owned(), ElementsAre(0, 1, 2, 3, 4));
}

TEST_F(VehicleOfferTest, ASecondScanStartsFromTheFirstOnesCount) {
    own({0, 1, 2});
    prefs::writeInt(kCurrentCarKey, 1);
    ASSERT_TRUE(scanForOffer(scan()));
    ASSERT_EQ(index, 3);
    // 3 counted already: vehicles 0 and 1 bring it to 5, which resets 1 to 4.
    ASSERT_TRUE(scanForOffer(scan()));
    EXPECT_EQ(index, 1);
    EXPECT_THAT(owned(), ElementsAre(0));
}

TEST_F(VehicleOfferTest, ClaimMakesTheOfferCurrentAndOwned) {
    claimOffer(3, kVehicles);
    EXPECT_EQ(store.readInt("Current_Car"), 3);
    EXPECT_EQ(store.readInt("PrchasedVehicle3"), 1);
}

TEST_F(VehicleOfferTest, ClaimAfterAScanThatRanOutTakesTheLastVehicle) {
    // An index equal to the list size is what a scan without an offer leaves behind; 5 of 5
    // becomes 4.
    claimOffer(kVehicles, kVehicles);
    EXPECT_EQ(store.readInt("Current_Car"), 4);
    EXPECT_EQ(store.readInt("PrchasedVehicle4"), 1);
}

TEST_F(VehicleOfferTest, ClaimWithAnEmptyListWritesNoVehicleOutsideTheCatalogue) {
    prefs::writeInt(kCurrentCarKey, 2);
    // With no vehicles the last index would be 0 - 1 = -1, so neither the current vehicle nor an
    // ownership key may be written.
    claimOffer(0, 0);
    EXPECT_EQ(store.readInt("Current_Car"), 2);
    EXPECT_EQ(store.entries().count("PrchasedVehicle-1"), 0u);
}

}  // namespace
}  // namespace greenlight::testing
