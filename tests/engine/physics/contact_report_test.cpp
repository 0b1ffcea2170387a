/*
 * Runs small physics scenes and checks which contact reports the components in them receive. A
 * test builds its objects, calls start, advances with step, and then counts the strings a
 * ContactLog has gathered, such as "enter Ball", "stay Ball", "exit Ball" or "collide Ground". The
 * trigger tests cover a plain pass, sleeping bodies, and volumes or bodies that are disabled or
 * destroyed, also from within a hook while reports are being handed out. The collision tests look
 * at solid contacts, where the details of the hit are checked from both sides.
 */
#include <gtest/gtest.h>

#include "physics_scene.hpp"

namespace greenlight::testing {
namespace {

// A static trigger box at the origin and a ball that can be moved through it.
struct TriggerCourse : PhysicsScene {
    BoxCollider* volume;
    ContactLog* volumeLog;
    RigidBody* ball;
    ContactLog* ballLog;

    // The ball starts 5 units left of the box, clear of it, and without gravity, so it stays there
    // until a test moves it. Calling start last means that the colliders and logs are all in place
    // before the first step.
    TriggerCourse() {
        SceneObject& v = object("Volume");
        volume = &v.addComponent<BoxCollider>();
        volume->size = {2, 2, 2};
        volume->isTrigger = true;
        volumeLog = &v.addComponent<ContactLog>();
        ball = &sphereBody("Ball", {-5, 0, 0}, 0.25f);
        ball->useGravity = false;
        ballLog = &ball->object().addComponent<ContactLog>();
        start();
    }
};

TEST(TriggerReports, EnterOnceStayEveryStepExitOnce) {
    TriggerCourse c;
    c.ball->setVelocity({5, 0, 0});  // 0.1 per step: inside from about x = −1.25 to 1.25
    c.step(100);
    const auto& log = c.volumeLog->events;
    EXPECT_EQ(c.volumeLog->count("enter Ball"), 1);
    EXPECT_EQ(c.volumeLog->count("exit Ball"), 1);
    int stays = c.volumeLog->count("stay Ball");
    // The overlap is about 2.5 units long and the ball covers 0.1 per step, which makes some 25
    // stays; the range leaves room for a few steps more or less at the edges.
    EXPECT_GE(stays, 22);
    EXPECT_LE(stays, 27);
    // Enter comes first (with the stay of its own step), exit last.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "enter Ball");
    EXPECT_EQ(log[1], "stay Ball");
    EXPECT_EQ(log.back(), "exit Ball");
    // Both sides hear about it.
    EXPECT_EQ(c.ballLog->count("enter Volume"), 1);
    EXPECT_EQ(c.ballLog->count("exit Volume"), 1);
    // The two sides must agree exactly, whatever the count turns out to be.
    EXPECT_EQ(c.ballLog->count("stay Volume"), stays);
    EXPECT_EQ(c.ball->velocity().x, 5.0f) << "a trigger does not slow anything down";
}

// A crate left at rest inside a static volume falls asleep; the volume goes on hearing
// it, and hears it leave when the scene moves the volume away, and come back.
TEST(TriggerReports, ABodyAsleepInAStaticVolumeStaysUntilTheVolumeMoves) {
    PhysicsScene s;
    s.ground(0.0f);
    SceneObject& v = s.object("Volume", {0, 1, 0});
    auto& volume = v.addComponent<BoxCollider>();
    volume.size = {3, 2, 3};
    volume.isTrigger = true;
    auto& log = v.addComponent<ContactLog>();
    s.boxBody("Crate", {0, 0.5f, 0});
    s.start();
    s.step(250);  // five seconds: long asleep
    // Taken once the crate sleeps, so that the next 50 steps can be counted by themselves.
    const int staysAsleep = log.count("stay Crate");
    s.step(50);
    EXPECT_EQ(log.count("stay Crate") - staysAsleep, 50) << "a stay every step while it sleeps";
    EXPECT_EQ(log.count("enter Crate"), 1);

    // Three units wide at x = 10, the volume covers 8.5 to 11.5, far from the crate. The crate has
    // not moved, so the change has to be noticed from the volume's side.
    v.transform().setPosition({10, 1, 0});
    s.step(2);
    EXPECT_EQ(log.count("exit Crate"), 1) << "the volume moved off the sleeping crate";
    const int staysAway = log.count("stay Crate");
    s.step(10);
    EXPECT_EQ(log.count("stay Crate"), staysAway);
    v.transform().setPosition({0, 1, 0});
    s.step(2);
    EXPECT_EQ(log.count("enter Crate"), 2) << "and back over it";
}

TEST(TriggerReports, DisabledTriggerReportsNothingMoreNotEvenExit) {
    TriggerCourse c;
    // Placed in the middle with no velocity and no gravity, the ball stays inside: one enter, and
    // a stay for each of the three steps.
    c.ball->transform().setPosition({0, 0, 0});
    c.step(3);
    ASSERT_EQ(c.volumeLog->count("enter Ball"), 1);
    c.volume->setEnabled(false);
    c.step(3);
    // The ball leaves while the volume is off, so neither side is told of an exit.
    c.ball->transform().setPosition({-5, 0, 0});
    c.step(3);
    EXPECT_EQ(c.volumeLog->count("exit Ball"), 0);
    EXPECT_EQ(c.ballLog->count("exit Volume"), 0);
    // The three stays from before the volume was disabled; the six steps since have added none.
    EXPECT_EQ(c.volumeLog->count("stay Ball"), 3);

    c.volume->setEnabled(true);
    c.ball->transform().setPosition({0, 0, 0});
    // One step must be enough for a second enter. Had the old overlap been remembered through the
    // disabling, this would count as a mere stay.
    c.step();
    EXPECT_EQ(c.volumeLog->count("enter Ball"), 2) << "enabled again, the volume reports afresh";
}

TEST(TriggerReports, DestroyedColliderReportsNothingMore) {
    TriggerCourse c;
    c.ball->transform().setPosition({0, 0, 0});
    c.step(2);
    c.scene.destroy(c.ball->object());  // deferred to the end of the frame
    c.step(2);
    EXPECT_EQ(c.volumeLog->count("stay Ball"), 2) << "no reports while its destroy is pending";
    // Carries out the pending destroy, which no one else does here because the test steps physics
    // without running a whole frame. The overlap must then end without an exit.
    c.scene.destroyPhase();
    c.step(2);
    EXPECT_EQ(c.volumeLog->count("exit Ball"), 0);
    EXPECT_EQ(c.volumeLog->count("stay Ball"), 2);
}

// Destroys whatever enters its trigger, like a coin that is picked up.
struct Pickup : Component {
    int picked = 0;
    void onTriggerEnter(Component& other) override {
        // Counts calls, so the test can tell that the hook ran once although the scene goes on for
        // three steps.
        ++picked;
        scene().destroy(other.object());
    }
};

TEST(TriggerReports, DestroyCalledByAHookLetsTheRestOfItsStepReport) {
    PhysicsScene s;
    SceneObject& coin = s.object("Coin");
    auto& volume = coin.addComponent<SphereCollider>();
    volume.isTrigger = true;
    // The pickup is added before the log on the same object, so the log shows what is still
    // delivered after the hook has called destroy.
    auto& pickup = coin.addComponent<Pickup>();
    auto& log = coin.addComponent<ContactLog>();
    SceneObject& gate = s.object("Gate", {0.2f, 0, 0});  // a second volume the car is in
    gate.addComponent<BoxCollider>().isTrigger = true;
    auto& gateLog = gate.addComponent<ContactLog>();
    RigidBody& car = s.sphereBody("Car", {0, 0, 0}, 0.3f);
    car.useGravity = false;
    auto& carLog = car.object().addComponent<ContactLog>();
    s.start();
    s.step(3);
    EXPECT_EQ(pickup.picked, 1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Car", "stay Car"}))
        << "that step's reports, then none";
    // The gate has no part in the destroy, yet it too gets its enter and stay for that step: the
    // reports already due to others are not cut short.
    EXPECT_EQ(gateLog.events, (std::vector<std::string>{"enter Car", "stay Car"}));
    EXPECT_EQ(carLog.count("enter Coin"), 0) << "a destroyed object's own components hear nothing more";
}

// Turns its own volume off when something enters, like a one-shot switch.
struct OneShot : Component {
    // Needs a BoxCollider on the same object, as the pointer that getComponent returns is used
    // directly.
    void onTriggerEnter(Component&) override { getComponent<BoxCollider>()->setEnabled(false); }
};

TEST(TriggerReports, DisablingAVolumeInAHookStopsItsReportsAtOnce) {
    PhysicsScene s;
    SceneObject& v = s.object("Volume");
    v.addComponent<BoxCollider>().isTrigger = true;
    // Added before the log: if the log heard the enter first, it would not be empty at the end.
    v.addComponent<OneShot>();
    auto& log = v.addComponent<ContactLog>();
    RigidBody& car = s.sphereBody("Car", {0, 0, 0}, 0.3f);
    car.useGravity = false;
    s.start();
    s.step(3);
    EXPECT_TRUE(log.events.empty());
}

TEST(TriggerReports, ChildColliderReportsToItsBodysObjectToo) {
    PhysicsScene s;
    SceneObject& v = s.object("Volume");
    auto& volume = v.addComponent<BoxCollider>();
    volume.isTrigger = true;
    RigidBody& car = s.boxBody("Car", {0, 10, 0});
    car.useGravity = false;
    auto& carLog = car.object().addComponent<ContactLog>();
    // The bumper has a collider but no body, so it counts as part of the car's. The car's own box
    // is ten units up, out of reach of the volume, which means the car's enter can only come from
    // the bumper.
    SceneObject& bumper = s.object("Bumper", {0, 0, 0}, &car.transform());  // in the volume, 10 below the car
    bumper.addComponent<SphereCollider>().radius = 0.2f;
    auto& bumperLog = bumper.addComponent<ContactLog>();
    s.start();
    s.step();
    EXPECT_EQ(bumperLog.count("enter Volume"), 1);
    EXPECT_EQ(carLog.count("enter Volume"), 1);
    EXPECT_EQ(bumper.getComponent<SphereCollider>()->attachedRigidBody(), &car);
}

TEST(TriggerReports, TriggerOnAKinematicBodySeesStaticScenery) {
    PhysicsScene s;
    s.ground(0.0f);
    SceneObject& walker = s.object("Walker", {0, 0.5f, 0});
    walker.addComponent<CapsuleCollider>().isTrigger = true;
    // A solid collider on a kinematic body ignores static scenery; it is the trigger that makes
    // this pair count.
    walker.addComponent<RigidBody>().isKinematic = true;
    auto& log = walker.addComponent<ContactLog>();
    s.start();
    s.step(2);
    EXPECT_EQ(log.count("enter Ground"), 1);
}

// A walker's hitbox carries the walker's own limbs, kinematic until it falls: they are
// always inside it and are not reported, while somebody else's limb in the same place is.
TEST(TriggerReports, AHitboxDoesNotHearTheLimbsItCarries) {
    PhysicsScene s;
    SceneObject& own = s.object("Walker", {0, 1, 0});
    own.addComponent<CapsuleCollider>().isTrigger = true;
    own.addComponent<RigidBody>().isKinematic = true;
    auto& log = own.addComponent<ContactLog>();
    SceneObject& arm = s.object("Arm", {0, 1, 0}, &own.transform());
    arm.addComponent<BoxCollider>().size = {0.2f, 0.6f, 0.2f};
    arm.addComponent<RigidBody>().isKinematic = true;
    // Same place, size and kind of body as the first arm. What differs is the parent, so that
    // alone decides which of the two is reported.
    SceneObject& otherArm = s.object("OtherArm", {0, 1, 0});
    otherArm.addComponent<BoxCollider>().size = {0.2f, 0.6f, 0.2f};
    otherArm.addComponent<RigidBody>().isKinematic = true;
    s.start();
    s.step(2);
    EXPECT_EQ(log.count("enter Arm"), 0);
    EXPECT_EQ(log.count("enter OtherArm"), 1);
}

TEST(CollisionReports, FallingBoxReportsItsLandingOnce) {
    PhysicsScene s;
    BoxCollider& ground = s.ground(0.0f);
    auto& groundLog = ground.object().addComponent<ContactLog>();
    RigidBody& box = s.boxBody("Crate", {0, 3, 0});
    auto& boxLog = box.object().addComponent<ContactLog>();
    s.start();
    s.step(200);
    EXPECT_EQ(boxLog.count("collide Ground"), 1);
    EXPECT_EQ(groundLog.count("collide Crate"), 1);
    ASSERT_EQ(boxLog.collisions.size(), 1u);
    const Collision& hit = boxLog.collisions.front();
    EXPECT_EQ(hit.otherCollider, &ground);
    // The ground is a collider without a body, hence null here; the ground's own log gets the
    // box's body.
    EXPECT_EQ(hit.otherBody, nullptr);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f) << "from the ground toward the box";
    EXPECT_NEAR(hit.point.y, 0.0f, 0.1f) << "between the two surfaces, which overlap a little at impact";
    // The velocity is the other side's as seen from the listener. After a drop of about 2.5 units
    // the box lands at roughly √(2 · 9.81 · 2.5) = 7, so the resting ground seems to rise at 7.
    EXPECT_GT(hit.relativeVelocity.y, 5.0f) << "the ground rises toward the falling box";
    ASSERT_EQ(groundLog.collisions.size(), 1u);
    EXPECT_EQ(groundLog.collisions.front().otherBody, &box);
    // Each listener gets the normal pointing toward itself, so the sign flips for the ground.
    EXPECT_NEAR(groundLog.collisions.front().normal.y, -1.0f, 1e-3f);
}

TEST(CollisionReports, BouncyBallLandsAgainAfterEachBounce) {
    PhysicsScene s;
    s.ground(0.0f).material.bounciness = 1.0f;
    RigidBody& ball = s.sphereBody("Ball", {0, 2, 0});
    // Both materials are set to 1, so the bounce does not hinge on how two different values would
    // be combined.
    ball.getComponent<SphereCollider>()->material.bounciness = 1.0f;
    auto& log = ball.object().addComponent<ContactLog>();
    s.start();
    s.step(150);
    // A landing counts again because ball and ground were apart for some steps in between.
    EXPECT_GE(log.count("collide Ground"), 2);
    EXPECT_GT(ball.transform().position().y, 1.0f) << "still bouncing high after three seconds";
}

}  // namespace
}  // namespace greenlight::testing
