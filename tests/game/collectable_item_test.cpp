/*
 * Checks flat trigger areas first and then the pickup that relies on them. The first group moves
 * one area over another and reads the names logged on both sides; the second moves the player onto
 * an item and looks at what is left of the item, where the icons start and how many there are.
 * Positions are written directly into transforms, so an overlap is noticed only when frames() next
 * runs the engine.
 */
#include "game/collectable_item.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collecting_effect_controller_fixture.hpp"
#include "game/collectable_item_trigger.hpp"
#include "platform/collect/main_camera.hpp"

namespace greenlight::testing {
namespace {

// Notes every 2D enter its object hears, by the other area's object name.
struct EnterLog : Component {
    // Repeated enters are appended, so the size counts enters and not distinct neighbours.
    std::vector<std::string> entered;
    void onTriggerEnter2D(Component& other) override { entered.push_back(other.object().name()); }
};

class TriggerArea2DTest : public GarageTest {
protected:
    Ref<SceneObject> gem, player;
    Ref<EnterLog> gemLog, playerLog;

    // The gem's area reaches 1 from its centre and the player's 0.5, so on one axis they overlap
    // while the centres are less than 1.5 apart. At x = 10 the player starts well clear, and the
    // frame run here logs nothing.
    void build() {
        auto scene = sceneNumber(2);
        SceneObject& g = object(*scene, "Gem");
        g.addComponent<TriggerArea2D>().size = {2, 2};
        gemLog = &g.addComponent<EnterLog>();
        SceneObject& p = object(*scene, "Player");
        p.transform().setPosition({10, 0, 0});
        p.addComponent<TriggerArea2D>().size = {1, 1};
        playerLog = &p.addComponent<EnterLog>();
        gem = g;
        player = p;
        adopt(std::move(scene));
        frames();
    }
};

TEST_F(TriggerArea2DTest, BothSidesHearTheStartOfAnOverlapOnce) {
    build();
    player->transform().setPosition({1.4f, 0.5f, 3});  // edges 1 and 0.9 apart: overlapping; z plays no part
    frames(10);
    EXPECT_EQ(gemLog->entered, std::vector<std::string>{"Player"});
    EXPECT_EQ(playerLog->entered, std::vector<std::string>{"Gem"});

    player->transform().setPosition({5, 0, 0});
    // This frame lets the areas be seen apart. Without it the player would jump from one
    // overlapping place to another and no second enter would follow.
    frames();
    player->transform().setPosition({0, 0, 0});
    frames();
    EXPECT_EQ(gemLog->entered.size(), 2u) << "leaving and coming back is a new enter";
}

TEST_F(TriggerArea2DTest, AreasApartOrSwitchedOffHearNothing) {
    build();
    player->transform().setPosition({1.6f, 0, 0});  // 0.1 apart
    frames(5);
    EXPECT_TRUE(gemLog->entered.empty());
    // Only the gem's area is off; the player's stays on and must still hear nothing, even with
    // both centres in the same place.
    gem->getComponent<TriggerArea2D>()->setEnabled(false);
    player->transform().setPosition({0, 0, 0});
    frames(5);
    EXPECT_TRUE(gemLog->entered.empty());
    EXPECT_TRUE(playerLog->entered.empty());
}

TEST_F(TriggerArea2DTest, ThePausedGameReportsNothing) {
    build();
    Time::setTimeScale(0);
    player->transform().setPosition({0, 0, 0});
    frames(5);
    EXPECT_TRUE(gemLog->entered.empty());
    Time::setTimeScale(1);
    // The overlap began during the pause and is still there, so the first running frame reports
    // it, once.
    frames();
    EXPECT_EQ(gemLog->entered.size(), 1u);
}

TEST_F(TriggerArea2DTest, ScaleGrowsTheArea) {
    build();
    // The player's near edge is at 2.5 - 0.5 = 2 and the gem's far edge at 1, which leaves a gap
    // of 1.
    player->transform().setPosition({2.5f, 0, 0});
    frames();
    ASSERT_TRUE(gemLog->entered.empty());
    gem->transform().setLocalScale({2, 2, 2});  // half width 2 reaches the player's edge at 2
    frames();
    EXPECT_EQ(gemLog->entered.size(), 1u);
}

// A 2D pickup in a level with the collect effect; the player's area is moved onto it.
class CollectableItemTest : public CoinLevelTest {
protected:
    // A Ref turns false once its object is destroyed, which is how the tests see that the item is
    // gone.
    Ref<SceneObject> item;
    Ref<SceneObject> player;

    void build(Vec3 itemAt, int quantity) {
        // The level has no coins of its own, so any icon that appears comes from the item.
        level({});
        SceneObject& i = active().createObject("Gem");
        i.transform().setPosition(itemAt);
        i.addComponent<TriggerArea2D>();
        i.addComponent<CollectableItem>()._quantity = quantity;
        SceneObject& p = active().createObject("Player");
        p.transform().setPosition({itemAt.x + 50, itemAt.y, itemAt.z});
        p.addComponent<TriggerArea2D>();
        item = i;
        player = p;
        frames();
    }
    // Reads the item's position, so it can be called only while the item still exists.
    void pickUp() {
        player->transform().setPosition(item->transform().position());
        frames();
    }
    Vec3 popPosition() { return active().findAny("_popPosition")->transform().position(); }
};

TEST_F(CollectableItemTest, PopsItsIconsWhereTheCameraSeesItAndVanishes) {
    CameraView view;  // at the origin looking along +z
    view.viewport = {800, 600};
    ScopedMainCamera main(view);
    build({0, 0, 10}, 2);
    pickUp();
    EXPECT_FALSE(item) << "the item is gone";
    // The item lies straight ahead on the view axis, so it lands in the middle of the 800 by 600
    // viewport, at (400, 300). Its depth of 10 is not carried over: z is 0.
    EXPECT_NEAR(popPosition().x, 400, 0.01f);
    EXPECT_NEAR(popPosition().y, 300, 0.01f);
    EXPECT_EQ(popPosition().z, 0.0f);
    // The size check is needed because allLanded() is also true while no icon is in flight, for
    // instance before the second one has started. Two icons at 50 each make the 100 below.
    ASSERT_TRUE(runUntil([&] { return effect->itemList().size() == 2 && allLanded(); }));
    EXPECT_EQ(prefs::readInt(kTotalCoinKey), 100);
}

TEST_F(CollectableItemTest, WithoutACameraTheIconsStartAtTheEditorsPopPosition) {
    build({0, 0, 10}, 1);
    pickUp();
    EXPECT_FALSE(item);
    EXPECT_EQ(popPosition(), kPopAt);
    EXPECT_EQ(effect->itemList().size(), 1u);
}

TEST_F(CollectableItemTest, WithNoControllerTheItemStillVanishes) {
    build({0, 0, 10}, 1);
    active().destroy(effect->object());
    // The controller is gone only after this frame, and effect must not be used from here on.
    frames();
    ASSERT_EQ(CollectingEffectController::_instance.get(), nullptr);
    pickUp();
    EXPECT_FALSE(item);
}

}  // namespace
}  // namespace greenlight::testing
