/*
 * Runs bodies in a real physics world and compares their poses and velocities with figures worked
 * out by hand. A typical test builds its objects, calls start() to wake the scene, then sets
 * velocities, adds forces or moves transforms between calls to step(). A force acts in the next
 * step only, so a steady push has to be added again before each one. Each test has a scene of its
 * own, but gravity is set through static calls on PhysicsWorld, so a test that changes it has to
 * put it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_scene.hpp"

namespace greenlight::testing {
namespace {

// The fall test relies on the world's default gravity having this size and pointing down y.
constexpr float kG = 9.81f;

TEST(RigidBodyMotion, FallsTheDistanceOfTheFixedStepIntegration) {
    PhysicsScene s;
    RigidBody& ball = s.sphereBody("Ball", {0, 100, 0});
    ball.angularDrag = 0;
    s.start();
    const int steps = 50;
    s.step(steps);
    // Velocity first, then position, each step: drop = g·dt²·n(n+1)/2.
    float expectedDrop = kG * kStep * kStep * steps * (steps + 1) / 2.0f;
    // At a step of 0.02 s the sum gives 9.81 * 0.0004 * 1275 = 5.003, while the smooth formula
    // g·t²/2 gives 4.905. The tolerance is far smaller than that gap, so swapping the order of the
    // velocity and position updates fails here.
    EXPECT_NEAR(100.0f - ball.transform().position().y, expectedDrop, 2e-3f);
    EXPECT_NEAR(ball.velocity().y, -kG * kStep * steps, 1e-3f);
    EXPECT_NEAR(ball.velocity().x, 0.0f, 1e-6f);
}

TEST(RigidBodyMotion, GravityCanBeSwitchedOffPerBodyAndChangedForAll) {
    PhysicsScene s;
    RigidBody& floating = s.sphereBody("Floating", {0, 10, 0});
    floating.useGravity = false;
    RigidBody& falling = s.sphereBody("Falling", {5, 10, 0});
    s.start();
    s.step(10);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 10.0f);
    EXPECT_LT(falling.transform().position().y, 10.0f);

    Vec3 saved = PhysicsWorld::gravity();
    PhysicsWorld::setGravity({0, 0, 5});
    // The ball is already falling by now, so the checks compare the change over one step and not
    // the velocity itself.
    Vec3 before = falling.velocity();
    s.step();
    EXPECT_NEAR(falling.velocity().z - before.z, 5 * kStep, 1e-4f);
    EXPECT_NEAR(falling.velocity().y, before.y, 1e-4f);
    // The checks above are EXPECTs, which let the test run on to this line after a failure. An
    // ASSERT between the change and here would return early and leave the new gravity to later
    // tests.
    PhysicsWorld::setGravity(saved);
}

TEST(RigidBodyMotion, DragBringsAConstantPushToTheTerminalSpeed) {
    PhysicsScene s;
    RigidBody& body = s.sphereBody("Body", {0, 0, 0}, 0.5f, 2.0f);
    body.useGravity = false;
    body.drag = 2.0f;
    s.start();
    for (int i = 0; i < 500; ++i) {
        body.addForce({10, 0, 0});  // 5 units/s² on 2 kg
        s.step();
    }
    // The push gives 10 / 2 = 5 units/s², and divided by the drag of 2 that settles at 2.5.
    EXPECT_NEAR(body.velocity().x, 5.0f / 2.0f, 1e-3f);

    body.drag = 5.0f;  // a setting changed between steps counts from the next step
    for (int i = 0; i < 500; ++i) {
        body.addForce({10, 0, 0});
        s.step();
    }
    // 5 / 5 = 1, reached from above this time, as the body comes in at 2.5 and has to slow down.
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-3f);
}

TEST(RigidBodyMotion, AngularDragFollowsTheSameLaw) {
    PhysicsScene s;
    RigidBody& body = s.sphereBody("Spinner", {0, 0, 0});
    body.useGravity = false;
    body.angularDrag = 4.0f;
    s.start();
    body.setAngularVelocity({0, 2, 0});
    s.step();
    EXPECT_NEAR(body.angularVelocity().y, 2.0f / (1.0f + 4.0f * kStep), 1e-5f);
}

TEST(RigidBodyMotion, RestsOnAGroundBoxWithoutDrifting) {
    PhysicsScene s;
    s.ground(0.0f);
    RigidBody& box = s.boxBody("Crate", {0, 1.5f, 0});
    s.start();
    s.step(150);
    // The first run lets the crate drop and come to rest with its centre half a side above the
    // ground. The later pose is compared with this one, so the second run measures creep alone.
    Vec3 settled = box.transform().position();
    EXPECT_NEAR(settled.y, 0.5f, 0.02f);
    EXPECT_LT(box.velocity().length(), 0.01f);
    s.step(250);
    Vec3 later = box.transform().position();
    EXPECT_NEAR(later.y, settled.y, 1e-3f);
    EXPECT_NEAR(later.x, settled.x, 1e-3f);
    EXPECT_NEAR(later.z, settled.z, 1e-3f);
    EXPECT_LT(angleBetween(box.transform().rotation(), Quat::identity()), 0.5f);
}

TEST(RigidBodyForces, OffCentrePushMovesAndTurnsTheBody) {
    PhysicsScene s;
    RigidBody& body = s.boxBody("Body", {0, 0, 0}, {2, 1, 4}, 3.0f);
    body.useGravity = false;
    body.angularDrag = 0;
    s.start();
    s.step();  // joined the world, at rest

    // Forward push on the right side: the nose turns left (toward −x).
    body.addForceAtPosition({0, 0, 6}, {1, 0, 0});
    s.step();
    EXPECT_NEAR(body.velocity().z, 6.0f / 3.0f * kStep, 1e-5f);
    // This comes to 3 * 20 / 12 = 5. The arm (1, 0, 0) crossed with the force (0, 0, 6) gives a
    // torque of -6 about y, hence the minus sign below. Angular drag is zero, so the figure needs
    // no correction for it.
    float inertiaY = 3.0f * (2 * 2 + 4 * 4) / 12.0f;  // box about its up axis
    EXPECT_NEAR(body.angularVelocity().y, -6.0f / inertiaY * kStep, 1e-5f);
    EXPECT_NEAR(body.angularVelocity().x, 0.0f, 1e-6f);
    EXPECT_NEAR(body.angularVelocity().z, 0.0f, 1e-6f);
}

TEST(RigidBodyForces, PositiveTorqueAboutUpTurnsForwardTowardRight) {
    PhysicsScene s;
    RigidBody& body = s.boxBody("Car", {0, 0, 0}, {2, 1, 4});
    body.useGravity = false;
    s.start();
    for (int i = 0; i < 10; ++i) {
        body.addTorque({0, 5, 0});
        s.step();
    }
    Vec3 forward = body.transform().forward();
    // The inertia about y is 20 / 12, so the torque of 5 gives 3 rad/s². Ten steps of 0.02 s turn
    // the body by about 0.066 rad before drag, just over this bound.
    EXPECT_GT(forward.x, 0.05f);
    EXPECT_GT(forward.z, 0.9f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
}

TEST(RigidBodyForces, RelativeForcesAndTorquesUseTheBodysAxes) {
    PhysicsScene s;
    RigidBody& body = s.boxBody("Body", {0, 0, 0});
    body.useGravity = false;
    body.transform().setRotation(Quat::angleAxis(90, Vec3::up()));  // forward is +x
    s.start();
    body.addRelativeForce({0, 0, 1});
    body.addRelativeTorque({1, 0, 0});  // about the body's right axis, which is world −z
    s.step();
    EXPECT_NEAR(body.velocity().x, kStep, 1e-5f);
    EXPECT_NEAR(body.velocity().z, 0.0f, 1e-5f);
    EXPECT_LT(body.angularVelocity().z, 0.0f);
    EXPECT_NEAR(body.angularVelocity().x, 0.0f, 1e-5f);
}

TEST(RigidBodyForces, ForcesLastOneStepAndMassChangesCountAtOnce) {
    PhysicsScene s;
    RigidBody& body = s.sphereBody("Body", {0, 0, 0}, 0.5f, 1.0f);
    body.useGravity = false;
    s.start();
    body.addForce({1, 0, 0});
    s.step();
    // The velocity from one step at mass 1 is the yardstick: the same force at mass 4 must later
    // add a quarter of it.
    float once = body.velocity().x;
    s.step();
    EXPECT_FLOAT_EQ(body.velocity().x, once) << "a force acts in the next step only";

    body.mass = 4.0f;
    body.addForce({1, 0, 0});
    s.step();
    EXPECT_NEAR(body.velocity().x - once, once / 4.0f, 1e-6f);
}

TEST(RigidBodyPoses, CodeThatMovesADynamicBodyTeleportsItKeepingItsVelocity) {
    PhysicsScene s;
    RigidBody& body = s.sphereBody("Body", {0, 0, 0});
    body.useGravity = false;
    s.start();
    body.setVelocity({5, 0, 0});
    s.step(3);
    body.transform().setPosition({100, 7, 0});
    s.step();
    // The step after the move starts from x = 100 and still carries the body on by its kept
    // velocity, 5 * kStep.
    EXPECT_NEAR(body.transform().position().x, 100 + 5 * kStep, 1e-4f);
    EXPECT_NEAR(body.transform().position().y, 7.0f, 1e-5f);
    EXPECT_NEAR(body.velocity().x, 5.0f, 1e-5f);
}

TEST(RigidBodyPoses, KinematicBodyFollowsItsTransformAndPushesOthers) {
    PhysicsScene s;
    RigidBody& pusher = s.boxBody("Pusher", {0, 0.5f, 0});
    pusher.isKinematic = true;
    RigidBody& crate = s.boxBody("Crate", {3, 0.5f, 0});
    crate.useGravity = false;
    s.start();
    for (int i = 0; i < 100; ++i) {
        // The pusher's front face starts at x = 0.5 and the crate's near face is at 2.5, so they
        // touch once the pusher's centre is at 2, at i = 40. The remaining steps push the crate.
        pusher.transform().setPosition({0.05f * i, 0.5f, 0});  // 2.5 units/s
        s.step();
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.05f * 99, 1e-5f)
        << "a kinematic body stays where code puts it";
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-6f) << "gravity does not move it";
    EXPECT_NEAR(pusher.velocity().x, 2.5f, 1e-2f);
    EXPECT_GT(crate.transform().position().x, 3.5f) << "the crate was pushed along";
}

// A walker's limb: led about with its solid switched off, then solid where it has got to,
// and led on; rays and falling bodies meet it wherever it is once it is solid.
TEST(RigidBodyPoses, ABodyLedAboutWithNothingSolidIsMetWhereItIsOnceItsSolidIsOn) {
    PhysicsScene s;
    RigidBody& limb = s.boxBody("Limb", {0, 0, 0}, {2, 1, 2});
    limb.isKinematic = true;
    auto& solid = *limb.getComponent<BoxCollider>();
    solid.setEnabled(false);
    s.start();
    // Moves the limb, then runs one step so that the world takes up the new pose. Called again
    // with the same x, it just lets time pass with the limb held in place.
    auto leadTo = [&](float x) {
        limb.transform().setPosition({x, 0, 0});
        s.step();
    };
    for (int i = 1; i <= 20; ++i) leadTo(0.5f * i);
    RaycastHit hit;
    EXPECT_FALSE(s.world().raycast({10, 5, 0}, Vec3::down(), 10, hit)) << "nothing solid yet";

    solid.setEnabled(true);
    // The twenty moves above ended at x = 10, so this step changes nothing but the solid being on.
    leadTo(10);
    ASSERT_TRUE(s.world().raycast({10, 5, 0}, Vec3::down(), 10, hit));
    EXPECT_EQ(hit.rigidBody.get(), &limb);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(s.world().raycast({0, 5, 0}, Vec3::down(), 10, hit)) << "not where it was switched off";

    for (int i = 1; i <= 10; ++i) leadTo(10 + 0.5f * i);
    // The ball joins a scene that is already running, above the spot the limb has been led to. It
    // should rest with its centre at 0.5 for the limb's top face plus 0.5 for its own radius.
    RigidBody& ball = s.sphereBody("Ball", {15, 2, 0});
    for (int i = 0; i < 100; ++i) leadTo(15);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f) << "the ball rests on it where it was led";
}

TEST(RigidBodyPoses, KinematicBodyBecomesDynamicWhenTheFlagDrops) {
    PhysicsScene s;
    RigidBody& limb = s.boxBody("Limb", {0, 5, 0});
    limb.isKinematic = true;
    s.start();
    s.step(10);
    EXPECT_FLOAT_EQ(limb.transform().position().y, 5.0f);
    limb.isKinematic = false;
    s.step(10);
    // Ten steps of free fall at 0.02 s drop the limb by about 0.22, clear of this bound.
    EXPECT_LT(limb.transform().position().y, 4.9f);
}

TEST(RigidBodyPoses, InterpolatedPoseLiesBetweenTheLastTwoSteps) {
    PhysicsScene s;
    RigidBody& body = s.sphereBody("Body", {0, 0, 0});
    body.useGravity = false;
    body.interpolation = true;
    s.start();
    body.setVelocity({10, 0, 0});
    s.step(2);
    float x = body.transform().position().x;
    EXPECT_NEAR(body.interpolatedPose(1.0f).position.x, x, 1e-5f);
    // Fraction 0 is the pose one step back and fraction 1 the latest, so at 10 units/s they lie 10
    // * kStep apart.
    EXPECT_NEAR(body.interpolatedPose(0.0f).position.x, x - 10 * kStep, 1e-4f);
    EXPECT_NEAR(body.interpolatedPose(0.5f).position.x, x - 5 * kStep, 1e-4f);

    body.interpolation = false;
    EXPECT_FLOAT_EQ(body.interpolatedPose(0.0f).position.x, x);
    body.interpolation = true;
    // No step follows the move, so the pose from the last step is out of date. Blending with it
    // would draw the body somewhere between its old place and the new one.
    body.transform().setPosition({50, 0, 0});
    EXPECT_FLOAT_EQ(body.interpolatedPose(0.0f).position.x, 50.0f) << "a moved object is drawn where it is";
}

// A pile of bodies knocked about: every number must come out the same each run.
std::vector<float> runPile() {
    // A fresh scene for each run keeps contacts and velocities of one run from reaching the next.
    PhysicsScene s;
    s.ground(0.0f);
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 6; ++i) {
        // The centres are 1.1 apart for boxes of side 1, and each is shifted sideways from the one
        // below, so the stack lands unevenly and topples into many contacts.
        bodies.push_back(&s.boxBody("Box" + std::to_string(i), {0.3f * i, 0.6f + 1.1f * i, 0.1f * i}));
        bodies.push_back(&s.sphereBody("Ball" + std::to_string(i), {2.0f, 0.6f + 1.1f * i, 0.2f * i}, 0.4f));
    }
    s.start();
    for (int step = 0; step < 200; ++step) {
        // Boxes and balls alternate in the list, and the remainder walks through all twelve in
        // turn. The point of the push is fixed in the world, so its leverage changes as the bodies
        // move.
        bodies[step % bodies.size()]->addForceAtPosition({3, 0, -2}, {0.1f, 1.0f, 0.0f});
        s.step();
    }
    std::vector<float> out;
    for (RigidBody* b : bodies) {
        Vec3 p = b->transform().position();
        Quat q = b->transform().rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

TEST(RigidBodyMotion, SameInputsGiveTheSameResultsEveryRun) {
    std::vector<float> first = runPile();
    std::vector<float> second = runPile();
    // This has to stop the test on a mismatch, because the loop reads the second list by the first
    // one's length.
    ASSERT_EQ(first.size(), second.size());
    // The values are compared exactly, without a tolerance, so even a difference in the last bit
    // counts as a different run.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "value " << i;
}

}  // namespace
}  // namespace greenlight::testing
