// Code changing colliders, bodies and joints while the world runs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.hpp"
#include "physics_scene.hpp"

namespace greenlight::testing {
namespace {

// Height of the first surface struck within 100 units straight down. A miss gives -1000, lower
// than any hit from the heights used here, so a test for "below 0" also accepts empty space.
float heightBelow(PhysicsScene& s, Vec3 from) {
    RaycastHit hit;
    return s.world().raycast(from, Vec3::down(), 100, hit) ? hit.point.y : -1000.0f;
}

TEST(WorldChanges, ResizedColliderTakesItsNewSizeAtTheNextStep) {
    PhysicsScene s;
    SceneObject& post = s.object("Post");
    auto& ball = post.addComponent<SphereCollider>();
    ball.radius = 1;
    s.start();
    // No step has run yet: start() alone has to make the collider visible to raycasts.
    EXPECT_NEAR(heightBelow(s, {0, 10, 0}), 1.0f, 1e-3f);
    ball.radius = 2;
    s.step();
    EXPECT_NEAR(heightBelow(s, {0, 10, 0}), 2.0f, 1e-3f);
    ball.center = {0, 1, 0};
    s.step();
    EXPECT_NEAR(heightBelow(s, {0, 10, 0}), 3.0f, 1e-3f);
    post.transform().setLocalScale({2, 2, 2});  // radius 4 about a centre 2 up
    s.step();
    EXPECT_NEAR(heightBelow(s, {0, 10, 0}), 6.0f, 1e-3f);
}

TEST(WorldChanges, StaticCollidersMovedByCodeFollowTheirTransforms) {
    PhysicsScene s;
    SceneObject& coin = s.object("Coin", {10, 0, 0});
    coin.addComponent<SphereCollider>().isTrigger = true;
    auto& log = coin.addComponent<ContactLog>();
    RigidBody& ball = s.sphereBody("Ball", {0, 0, 0});
    // Without gravity the ball stays at the origin, so only the coin's move can bring the two
    // together.
    ball.useGravity = false;
    s.start();
    s.step(2);
    EXPECT_TRUE(log.events.empty());
    coin.transform().setPosition({0, 0.2f, 0});
    s.step();
    EXPECT_EQ(log.count("enter Ball"), 1);
}

// Scenery below a parent that code moves, turns or scales: a gate's bar, a sign's board.
TEST(WorldChanges, StaticCollidersFollowWhatMovesAboveThem) {
    // The collider sits two levels below the gate. Its own transform is never touched after the
    // start; each move below is made on an ancestor and has to reach it within one step.
    PhysicsScene s;
    SceneObject& gate = s.object("Gate", {0, 0, 0});
    SceneObject& arm = s.object("Arm", {0, 0, 0}, &gate.transform());
    SceneObject& bar = s.object("Bar", {2, 0, 0}, &arm.transform());
    auto& solid = bar.addComponent<BoxCollider>();
    solid.size = {1, 1, 1};
    solid.center = {1, 0, 0};  // the bar's far half: (3, 0, 0) at first
    s.start();
    EXPECT_NEAR(heightBelow(s, {3, 10, 0}), 0.5f, 1e-3f);
    gate.transform().setPosition({0, 4, 0});
    s.step();
    EXPECT_NEAR(heightBelow(s, {3, 10, 0}), 4.5f, 1e-3f) << "the gate rose";
    arm.transform().setLocalEulerAngles({0, -90, 0});  // the bar now points along +z
    s.step();
    EXPECT_NEAR(heightBelow(s, {0, 10, 3}), 4.5f, 1e-3f) << "the arm turned";
    // Nothing is left at x = 3, so the ray misses and heightBelow gives -1000.
    EXPECT_LT(heightBelow(s, {3, 10, 0}), 0) << "and left where it was";
    // The box's half height doubles from 0.5 to 1 about its centre at y = 4, which puts the top at
    // 5.
    gate.transform().setLocalScale({1, 2, 1});
    s.step();
    EXPECT_NEAR(heightBelow(s, {0, 10, 3}), 5.0f, 1e-3f) << "the gate grew taller";
}

TEST(WorldChanges, BodyDisabledLeavesItsCollidersAsSceneryAndEnabledTakesThemAgain) {
    PhysicsScene s;
    s.ground(0.0f);
    RigidBody& crate = s.boxBody("Crate", {0, 5, 0});
    s.start();
    s.step(10);
    float y = crate.transform().position().y;
    // The crate is still falling at this point. If disabling the body did not stop it, its height
    // would change over the next ten steps.
    crate.setEnabled(false);
    s.step(10);
    EXPECT_FLOAT_EQ(crate.transform().position().y, y);
    EXPECT_EQ(crate.getComponent<BoxCollider>()->attachedRigidBody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(s.world().raycast({0, 10, 0}, Vec3::down(), 20, hit));
    EXPECT_EQ(hit.object.get(), &crate.object()) << "still a solid, now static";

    crate.setEnabled(true);
    s.step(10);
    EXPECT_LT(crate.transform().position().y, y - 0.1f);
    EXPECT_EQ(crate.getComponent<BoxCollider>()->attachedRigidBody(), &crate);
}

TEST(WorldChanges, ColliderAddedToAMovingBodyJoinsIt) {
    PhysicsScene s;
    RigidBody& car = s.boxBody("Car", {0, 0, 0});
    car.useGravity = false;
    s.start();
    car.setVelocity({0, 0, 5});
    s.step(5);
    // The car has moved along z by now, so the roof is placed from its present position, 2 above
    // its centre.
    SceneObject& roof = s.object("Roof", car.transform().position() + Vec3{0, 2, 0}, &car.transform());
    roof.addComponent<BoxCollider>();
    s.step(5);
    RaycastHit hit;
    // Coming from above, the ray meets the roof before the car's own box. The hit names the object
    // that holds the collider and, separately, the body it belongs to, which is found on the
    // parent.
    ASSERT_TRUE(s.world().raycast(car.transform().position() + Vec3{0, 10, 0}, Vec3::down(), 20, hit));
    EXPECT_EQ(hit.object.get(), &roof);
    EXPECT_EQ(hit.rigidBody.get(), &car);
    EXPECT_NEAR(car.velocity().z, 5.0f, 1e-4f) << "the body keeps its motion";
}

TEST(WorldChanges, TriggerFlagChangedAtRunTime) {
    PhysicsScene s;
    BoxCollider& ground = s.ground(0.0f);
    RigidBody& ball = s.sphereBody("Ball", {0, 0.5f, 0});
    s.start();
    s.step(20);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    ground.isTrigger = true;  // the floor gives way
    s.step(20);
    // The ball rested with its centre at 0.5. A centre below 0 means it has sunk through the
    // surface, not just settled a little.
    EXPECT_LT(ball.transform().position().y, 0.0f);
}

TEST(WorldChanges, BodiesAsleepOnAColliderWakeWhenItGoes) {
    // Each way of taking the support away gets a scene of its own, so every one starts with bodies
    // that have come to rest: 0 disables the ground's collider, 1 makes it a trigger, 2 switches
    // off the body under another.
    for (int change = 0; change < 3; ++change) {
        PhysicsScene s;
        BoxCollider& ground = s.ground(0.0f);
        RigidBody& base = s.boxBody("Base", {5, 0.5f, 0}, {2, 1, 2}, 10.0f);  // a body to rest on
        RigidBody& crate = s.boxBody("Crate", {0, 0.5f, 0});
        // The base is 1 high and stands on the ground, so its upper face is at y = 1 and this box
        // rests on it with its centre at 1.5. Falling below 1.2 shows that it woke.
        RigidBody& top = s.boxBody("Top", {5, 1.5f, 0});
        s.start();
        s.step(250);  // five seconds: long asleep
        if (change == 0) ground.setEnabled(false);
        if (change == 1) ground.isTrigger = true;
        if (change == 2) base.object().setActive(false);
        s.step(20);
        if (change == 2) {
            EXPECT_LT(top.transform().position().y, 1.2f) << "the body it rested on went";
        } else {
            EXPECT_LT(crate.transform().position().y, 0.2f) << "ground change " << change;
        }
    }
}

// Several pieces of scenery moved in one step each wake what sleeps on them.
TEST(WorldChanges, SleepingBodiesWakeWhenTheSceneryUnderThemMoves) {
    PhysicsScene s;
    std::vector<BoxCollider*> floors;
    std::vector<RigidBody*> crates;
    for (int i = 0; i < 4; ++i) {
        // Floors 4 wide stand 10 apart, so each crate has its own support and cannot be woken by a
        // neighbour's. Their upper faces are at y = 0.
        const float x = 10.0f * static_cast<float>(i);
        SceneObject& floor = s.object("Floor", {x, -0.5f, 0});
        floors.push_back(&floor.addComponent<BoxCollider>());
        floors.back()->size = {4, 1, 4};
        crates.push_back(&s.boxBody("Crate", {x, 0.5f, 0}));
    }
    s.start();
    s.step(250);
    // All four floors move before the next step, so that one step has to deal with every move. The
    // faces drop from 0 to -2, leaving the crates in the air.
    for (BoxCollider* floor : floors)
        floor->transform().setPosition(floor->transform().position() + Vec3{0, -2, 0});
    s.step(20);
    for (RigidBody* crate : crates) EXPECT_LT(crate->transform().position().y, 0.0f);
}

TEST(WorldChanges, SleepingBodyWakesForAForce) {
    PhysicsScene s;
    s.ground(0.0f);
    RigidBody& crate = s.boxBody("Crate", {0, 0.5f, 0});
    s.start();
    s.step(250);
    // The force is given while the crate sleeps. Its upward speed after a single step shows that
    // the force both woke it and was applied, not dropped.
    crate.addForce({0, 200, 0});
    s.step();
    EXPECT_GT(crate.velocity().y, 1.0f);
}

TEST(WorldChanges, JointWithoutABodySaysSoOnce) {
    std::vector<std::string> messages;
    // The sink holds a reference to the local list, so it has to be taken out again before the
    // list goes. Only errors are kept; other levels would spoil the count.
    setLogSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) messages.emplace_back(text);
    });
    {
        // The scene lives in a block of its own, so that it is gone before the sink is removed and
        // errors logged while it is torn down are counted too.
        PhysicsScene s;
        SceneObject& hinge = s.object("Hinge");
        hinge.addComponent<ConfigurableJoint>();
        s.start();
        // Five steps give a message repeated in each step the chance to show up as more than one
        // entry.
        s.step(5);
    }
    // Reset ahead of the ASSERT below, which leaves the test at once when it fails.
    setLogSink({});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], ::testing::HasSubstr("ConfigurableJoint: no RigidBody on its object"));
    EXPECT_THAT(messages[0], ::testing::HasSubstr("Hinge"));
}

}  // namespace
}  // namespace greenlight::testing
