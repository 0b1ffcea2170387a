// The registry of pools: registration order, once-only listing, the choice of the
// water box, the error for a pool without one, and the in-pool test.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "water/water_world.hpp"

namespace greenlight {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::listedPools;
using testing::WaterWorld;

TEST(PoolRegistry, PoolsAreListedInTheOrderTheyRegisterAndEachOnce) {
    WaterWorld world;
    WaterPool& a = world.addPool("A", 0);
    world.addPool("B", 0, {100, 0, 0});
    world.start();
    EXPECT_THAT(listedPools(), ElementsAre("A", "B"));

    a.addPool();  // registering again while listed
    EXPECT_THAT(listedPools(), ElementsAre("A", "B"));

    // Disabling takes it out; enabling again puts it at the end.
    a.setEnabled(false);
    EXPECT_THAT(listedPools(), ElementsAre("B"));
    a.setEnabled(true);
    EXPECT_THAT(listedPools(), ElementsAre("B", "A"));

    // A destroyed pool leaves the list, and removing it again changes nothing.
    world.scene().destroy(a.object());
    world.scene().destroyPhase();
    EXPECT_THAT(listedPools(), ElementsAre("B"));
}

TEST(PoolRegistry, TheWaterIsTheFirstTriggerBoxWhicheverComesFirst) {
    for (bool triggerFirst : {false, true}) {
        SCOPED_TRACE(triggerFirst ? "trigger first" : "solid first");
        WaterWorld world;
        SceneObject& o = world.scene().createObject("Pool");
        BoxCollider& first = o.addComponent<BoxCollider>();
        BoxCollider& second = o.addComponent<BoxCollider>();
        first.isTrigger = triggerFirst;
        second.isTrigger = !triggerFirst;
        BoxCollider& trigger = triggerFirst ? first : second;
        WaterPool& pool = o.addComponent<WaterPool>();
        world.start();
        EXPECT_EQ(pool._water.get(), &trigger);
        EXPECT_THAT(listedPools(), ElementsAre("Pool"));
        EXPECT_TRUE(world.errors.empty());
    }
}

TEST(PoolRegistry, APoolWithoutATriggerBoxLogsTheErrorEachTimeAndStaysOut) {
    WaterWorld world;
    WaterPool& pool = world.addPool("Dry pool", 0, {}, {10, 2, 10}, /*trigger=*/false);
    world.start();
    EXPECT_TRUE(listedPools().empty());
    ASSERT_EQ(world.errors.size(), 1u);
    EXPECT_THAT(world.errors[0], HasSubstr(std::string(WaterPool::kNoWaterBoxError)));
    EXPECT_THAT(world.errors[0], HasSubstr("Dry pool"));  // the pool's object as context

    pool.setEnabled(false);
    pool.setEnabled(true);
    EXPECT_TRUE(listedPools().empty());
    EXPECT_EQ(world.errors.size(), 2u);
}

TEST(PoolRegistry, AWaterBoxSetInTheSceneServesAPoolWithNoTriggerOfItsOwn) {
    WaterWorld world;
    SceneObject& water = world.scene().createObject("Water box");
    water.transform().setPosition({0, -1, 0});
    BoxCollider& box = water.addComponent<BoxCollider>();
    box.size = {10, 2, 10};
    box.isTrigger = true;
    SceneObject& o = world.scene().createObject("Pool");
    WaterPool& pool = o.addComponent<WaterPool>();
    pool._water = &box;
    world.start();
    EXPECT_THAT(listedPools(), ElementsAre("Pool"));
    EXPECT_TRUE(pool.positionIsInside({0, -0.5f, 0}));

    // Once that box is gone, the pool has no water when it registers again.
    world.scene().destroy(water);
    world.scene().destroyPhase();
    pool.setEnabled(false);
    pool.setEnabled(true);
    EXPECT_TRUE(listedPools().empty());
    EXPECT_EQ(world.errors.size(), 1u);
}

TEST(PoolRegistry, PositionIsInsideTestsTheWorldBoxAroundTheWater) {
    WaterWorld world;
    WaterPool& pool = world.addPool("Pool", 0, {5, 0, 0}, {10, 4, 6});  // x 0..10, y -4..0, z -3..3
    // Turned by 45 degrees the box's world bounds grow to about 11.3 along x and z.
    WaterPool& turned = world.addPool("Turned", 0, {50, 0, 0}, {8, 4, 8});
    turned.transform().setRotation(Quat::euler(0, 45, 0));
    world.start();
    struct Case {
        const WaterPool* pool;
        Vec3 point;
        bool inside;
    };
    for (const Case& c :
         {Case{&pool, {5, -2, 0}, true}, Case{&pool, {9.9f, -3.9f, 2.9f}, true},
          Case{&pool, {5, 0.1f, 0}, false}, Case{&pool, {10.5f, -2, 0}, false},
          Case{&pool, {5, -2, 3.5f}, false}, Case{&turned, {50 + 5.5f, -1, 0}, true},
          Case{&turned, {50 + 5.5f, -1, 5.5f}, true}, Case{&turned, {50 + 6, -1, 0}, false}}) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{c.point.x, c.point.y, c.point.z}));
        EXPECT_EQ(c.pool->positionIsInside(c.point), c.inside);
    }
}

TEST(PoolRegistry, APointInADisabledPoolIsInNoPool) {
    WaterWorld world;
    WaterPool& pool = world.addPool("Pool", 0);
    world.addBody({0, -0.5f, 0});
    world.start();
    pool.setEnabled(false);
    EXPECT_EQ(world.forceFrom({}), Vec3::zero());
}

TEST(PoolRegistry, AfterASceneIsGoneTheListHoldsOnlyTheNextScenesPools) {
    {
        WaterWorld first;
        first.addPool("Old", 0);
        first.start();
        EXPECT_THAT(listedPools(), ElementsAre("Old"));
    }
    EXPECT_TRUE(listedPools().empty());
    WaterWorld next;
    next.addPool("New", 0);
    next.start();
    EXPECT_THAT(listedPools(), ElementsAre("New"));
}

}  // namespace
}  // namespace greenlight
