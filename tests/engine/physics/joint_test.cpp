/*
 * Simulates bodies held by ConfigurableJoint and checks where they come to rest. The suspension
 * tests use a ready-made car whose body stands on four sprung wheels; the others join one or two
 * boxes and set the joint up before start. Most of them run long enough for the motion to settle
 * and then compare positions with values worked out by hand, within a small tolerance.
 */
#include <gtest/gtest.h>

#include "physics_scene.hpp"
#include "suspended_car.hpp"

namespace greenlight::testing {
namespace {

TEST(Suspension, WheelSpringsCarryTheBodyAtASteadyHeight) {
    SuspendedCar car;
    car.step(250);
    // Each spring holds a quarter of the body: it sinks by m·g / (4k).
    float sag = SuspendedCar::kBodyMass * 9.81f / (4 * SuspendedCar::kSpring);
    // Unloaded, the body's origin sits half a unit above the wheel centres, which are one radius
    // above the ground; the load then lowers it by the sag.
    float expected = SuspendedCar::kRadius + 0.5f - sag;
    float settled = car.body->transform().position().y;
    EXPECT_NEAR(settled, expected, 0.01f);
    // If the sag came near the travel, the stop would carry part of the weight and the height
    // would no longer show that the springs do.
    EXPECT_LT(sag, SuspendedCar::kTravel - 0.05f) << "test set-up: the body must not need the stop";
    EXPECT_LT(car.body->velocity().length(), 0.01f);
    for (RigidBody* w : car.wheels) EXPECT_NEAR(w->transform().position().y, SuspendedCar::kRadius, 0.01f);

    car.step(100);
    EXPECT_NEAR(car.body->transform().position().y, settled, 1e-3f) << "and stays there";
    EXPECT_LT(angleBetween(car.body->transform().rotation(), Quat::identity()), 0.5f);
}

TEST(Suspension, SoftSpringRestsOnItsStop) {
    SuspendedCar car(1000);  // would sink 2.45 units; the limit stops it at 0.2
    car.step(250);
    EXPECT_NEAR(car.body->transform().position().y, SuspendedCar::kRadius + 0.5f - SuspendedCar::kTravel,
                0.02f);
}

TEST(Suspension, BodyPushedAlongCarriesItsWheels) {
    SuspendedCar car;
    car.step(100);
    for (int i = 0; i < 50; ++i) {
        // The push is given anew for each step. Fifty steps make one second.
        car.body->addForce({0, 0, 20000});
        car.step();
    }
    EXPECT_GT(car.body->velocity().z, 17.0f) << "fast enough for the wheels to be swept";
    for (RigidBody* w : car.wheels) {
        // Measured in the body's own axes, so the distance the car has covered drops out. The
        // absolute values let one check serve all four corners.
        Vec3 local = car.body->transform().inverseTransformPoint(w->transform().position());
        EXPECT_NEAR(std::fabs(local.z), 1.5f, 0.02f) << "x and z are locked";
        EXPECT_NEAR(std::fabs(local.x), 1.0f, 0.02f);
    }
}

TEST(Joint, JoinedBodiesDoNotCollide) {
    for (bool joined : {true, false}) {
        PhysicsScene s;
        RigidBody& a = s.boxBody("A", {0, 0, 0});
        RigidBody& b = s.boxBody("B", {0.5f, 0, 0});  // overlapping by half
        a.useGravity = b.useGravity = false;
        // With every axis free the joint exerts no hold, so the missing push can only come from
        // the two bodies being joined.
        if (joined) b.object().addComponent<ConfigurableJoint>().connectedBody = &a;  // every axis free
        s.start();
        s.step(30);
        float gap = b.transform().position().x - a.transform().position().x;
        if (joined)
            EXPECT_NEAR(gap, 0.5f, 1e-4f) << "joined: left overlapping";
        else
            EXPECT_GT(gap, 0.9f) << "not joined: pushed apart";
    }
}

TEST(Joint, LockedJointHoldsABodyToTheWorld) {
    PhysicsScene s;
    RigidBody& lamp = s.boxBody("Lamp", {0, 5, 0});
    auto& joint = lamp.object().addComponent<ConfigurableJoint>();
    // No connected body is set, which ties the lamp to the world. Its anchor is half a unit above
    // the centre, so the world point is 5 + 0.5 = 5.5.
    lockAll(joint);
    joint.anchor = {0, 0.5f, 0};
    s.start();
    s.step(100);
    EXPECT_NEAR(lamp.transform().position().y, 5.0f, 0.01f);
    EXPECT_EQ(joint.connectedAnchor, (Vec3{0, 5.5f, 0})) << "worked out from where the anchor started";
}

TEST(Joint, AngularLimitStopsTheSwing) {
    PhysicsScene s;
    RigidBody& door = s.boxBody("Door", {0, 0, 0.5f}, {0.1f, 2, 1});
    door.useGravity = false;
    auto& hinge = door.object().addComponent<ConfigurableJoint>();
    lockAll(hinge);
    // The door's centre is at z = 0.5, so its hinge edge, at −0.5 in its own axes, lies on the
    // world origin, where the last check expects it to stay.
    hinge.anchor = {0, 0, -0.5f};
    hinge.axis = Vec3::up();  // joint x along the door's vertical edge
    hinge.secondaryAxis = Vec3::forward();
    hinge.angularXMotion = JointMotion::Limited;
    hinge.lowAngularXLimit.limit = -20;
    hinge.highAngularXLimit.limit = 20;
    s.start();
    for (int i = 0; i < 100; ++i) {
        // Keeps pushing against the stop. The bounds below allow some give around 20 degrees, and
        // show that the door did swing.
        door.addTorque({0, 3, 0});
        s.step();
    }
    float angle = angleBetween(door.transform().rotation(), Quat::identity());
    EXPECT_GT(angle, 15.0f);
    EXPECT_LT(angle, 23.0f);
    EXPECT_NEAR(distance(door.transform().transformPoint({0, 0, -0.5f}), Vec3::zero()), 0.0f, 0.01f)
        << "the hinge edge stays on the anchor";
}

TEST(Joint, DriveTargetIsWhereTheConnectedAnchorSitsInJointAxes) {
    PhysicsScene s;
    RigidBody& slider = s.boxBody("Slider", {0, 0, 0});
    slider.useGravity = false;
    auto& joint = slider.object().addComponent<ConfigurableJoint>();
    lockAll(joint);
    // The other axes stay locked, so the drive can move the slider along y and nowhere else.
    joint.yMotion = JointMotion::Free;
    joint.yDrive = {500, 100};
    joint.targetPosition = {0, 0.3f, 0};
    s.start();
    s.step(200);
    // The world anchor 0.3 above this body's anchor: the body sits 0.3 lower.
    EXPECT_NEAR(slider.transform().position().y, -0.3f, 0.01f);
}

TEST(Joint, LosingItsConnectedBodyLetsGo) {
    PhysicsScene s;
    RigidBody& hook = s.boxBody("Hook", {0, 5, 0});
    // Kinematic, so the hook stays up without support and the load hangs from it.
    hook.isKinematic = true;
    RigidBody& load = s.boxBody("Load", {0, 3, 0});
    auto& rope = load.object().addComponent<ConfigurableJoint>();
    lockAll(rope);
    rope.connectedBody = &hook;
    s.start();
    s.step(20);
    EXPECT_NEAR(load.transform().position().y, 3.0f, 0.01f);
    s.scene.destroy(hook.object());
    s.scene.destroyPhase();
    s.step(20);
    // Twenty steps are 0.4 seconds, and a free fall of ½ · 9.81 · 0.4² is about 0.8, so the load
    // should be near 2.2 by now.
    EXPECT_LT(load.transform().position().y, 2.5f) << "falls instead of hanging from the world";
}

}  // namespace
}  // namespace greenlight::testing
