/*
 * Checks that a pickup disappears once the player's area reaches it, and where the icons of the
 * collect effect start. A test calls build() first, which fills the item and player references,
 * then pickUp(), and afterwards reads the scene, the effect's list or the stored coins.
 */
#include "game/collectable_item.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collecting_effect_controller_fixture.hpp"
#include "engine/physics/trigger_area_2d.hpp"
#include "engine/render/scene/main_camera.hpp"

namespace greenlight::testing {
namespace {

// A 2D pickup in a level with the collect effect; the player's area is moved onto it.
class CollectableItemTest : public CoinLevelTest {
protected:
    Ref<SceneObject> item;
    Ref<SceneObject> player;

    void build(Vec3 itemAt, int quantity) {
        level({});
        SceneObject& i = active().createObject("Gem");
        i.transform().setPosition(itemAt);
        i.addComponent<TriggerArea2D>();
        i.addComponent<CollectableItem>()._quantity = quantity;
        SceneObject& p = active().createObject("Player");
        // Fifty units to the side, so the areas stay apart until pickUp() moves the player.
        p.transform().setPosition({itemAt.x + 50, itemAt.y, itemAt.z});
        p.addComponent<TriggerArea2D>();
        item = i;
        player = p;
        frames();
    }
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
    // The item lies on the camera's axis and so lands in the middle of the viewport: 800 / 2 = 400
    // and 600 / 2 = 300.
    EXPECT_NEAR(popPosition().x, 400, 0.01f);
    EXPECT_NEAR(popPosition().y, 300, 0.01f);
    EXPECT_EQ(popPosition().z, 0.0f);
    // allLanded() also holds for an empty list, so the size is checked with it.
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
    // Lets the destruction take effect before the instance is checked.
    frames();
    ASSERT_EQ(CollectingEffectController::_instance.get(), nullptr);
    pickUp();
    EXPECT_FALSE(item);
}

}  // namespace
}  // namespace greenlight::testing
