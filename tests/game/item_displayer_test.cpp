/*
 * Checks that the coin counter's text follows the balance saved under kTotalCoinKey. The store
 * holds the true value: the counter picks up outside changes as frames run, and AddItem() saves
 * the new sum and updates the text within the call.
 */
#include "game/item_displayer.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "collecting_effect_controller_fixture.hpp"

namespace greenlight::testing {
namespace {

using ItemDisplayerTest = CoinLevelTest;

std::string shownText(Scene& scene) { return scene.findAny("_itemDisplay")->getComponent<ui::Text>()->text; }

TEST_F(ItemDisplayerTest, ShowsTheSavedBalanceFromTheStartAndFollowsIt) {
    prefs::writeInt(kTotalCoinKey, 120);
    level({});
    EXPECT_EQ(shownText(active()), "120");
    prefs::writeInt(kTotalCoinKey, 70);  // a purchase elsewhere
    frames();
    EXPECT_EQ(shownText(active()), "70");
    EXPECT_EQ(counter->itemQuantity(), 70);
}

TEST_F(ItemDisplayerTest, AddItemAddsToTheBalanceReadAtThatMoment) {
    level({});
    prefs::writeInt(kTotalCoinKey, 30);  // not yet seen by the counter
    counter->AddItem(50);
    // 30 + 50: a balance remembered from before the write would miss the 30.
    EXPECT_EQ(prefs::readInt(kTotalCoinKey), 80);
    EXPECT_EQ(shownText(active()), "80");
}

TEST_F(ItemDisplayerTest, ABalanceAtTheTopOfTheRangeStaysThere) {
    level({});
    // Ten below the maximum, so adding 50 would pass it by 40; the sum is held at the limit and
    // does not wrap to a negative number.
    prefs::writeInt(kTotalCoinKey, std::numeric_limits<std::int32_t>::max() - 10);
    counter->AddItem(50);
    EXPECT_EQ(prefs::readInt(kTotalCoinKey), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace greenlight::testing
