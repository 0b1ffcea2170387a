/*
 * Builds small scenes, steps them and checks how a rigid body's centre of mass is worked out,
 * moved and used. The centre is set in the body's own coordinates, and worldCenterOfMass() carries
 * it through the body's current pose. Moving it may change how the body turns under spin or force,
 * but must not shift the object, its solids, its joints or its straight motion. Bodies that should
 * stay put have gravity switched off, so any drift comes from the change itself.
 */
#include <gtest/gtest.h>

#include "physics_scene.hpp"

namespace greenlight::testing {
namespace {

// Compares each axis on its own, so the tolerance bounds the error per component and not the
// distance between the points.
void expectNear(Vec3 a, Vec3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// The nose has no body of its own, so its collider counts toward the parent: (1 * 0 + 7 * 4) / 8 =
// 3.5.
TEST(CenterOfMass, StartsWhereTheSolidsPutItWeightedByVolume) {
    PhysicsScene s;
    RigidBody& body = s.boxBody("Body", {0, 0, 0}, {1, 1, 1});
    // A second box of seven times the volume, 4 units ahead: the centre sits at 3.5.
    SceneObject& nose = s.object("Nose", {0, 0, 4}, &body.transform());
    nose.addComponent<BoxCollider>().size = {1, 1, 7};
    s.start();
    s.step();
    expectNear(body.centerOfMass(), {0, 0, 3.5f}, 1e-4f, "volume-weighted centre");
}

TEST(CenterOfMass, MovingItMovesNothingInTheWorld) {
    PhysicsScene s;
    RigidBody& body = s.boxBody("Body", {1, 2, 3}, {2, 1, 4});
    body.useGravity = false;
    // The turn makes local and world axes differ, so a centre that was offset without the rotation
    // would be caught.
    body.transform().setRotation(Quat::angleAxis(30, Vec3::up()));
    s.start();
    s.step();
    Pose before{body.transform().position(), body.transform().rotation()};

    body.setCenterOfMass({0, -0.5f, 1});
    expectNear(body.worldCenterOfMass(), before.position + before.rotation * Vec3{0, -0.5f, 1}, 1e-5f,
               "world centre follows the local one");
    s.step(20);
    expectNear(body.transform().position(), before.position, 1e-5f, "the object did not move");
    EXPECT_LT(angleBetween(body.transform().rotation(), before.rotation), 1e-3f);

    // The box is 1 high and centred at y = 2, which puts its top at 2.5. Had the collider shifted
    // along with the centre, by 0.5 in y, the ray would hit at a clearly different height.
    RaycastHit hit;
    ASSERT_TRUE(s.world().raycast({1, 10, 3}, {0, -1, 0}, 20, hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f) << "the solid stayed where it was";
}

TEST(CenterOfMass, BodySpinsAboutTheChosenCentre) {
    PhysicsScene s;
    RigidBody& body = s.boxBody("Body", {0, 0, 0}, {1, 1, 1});
    body.useGravity = false;
    // Without drag the spin keeps its rate. In 50 steps of 0.02 s the body turns by 1 radian, so
    // its origin moves along a circle of radius 2 and ends about 1.9 units from where it began.
    body.angularDrag = 0;
    s.start();
    body.setCenterOfMass({0, 0, 2});
    body.setAngularVelocity({0, 1, 0});
    s.step(50);
    expectNear(body.worldCenterOfMass(), {0, 0, 2}, 1e-3f, "the centre stays put");
    EXPECT_GT(distance(body.transform().position(), Vec3::zero()), 0.5f) << "the origin swings around it";
    EXPECT_NEAR(distance(body.transform().position(), {0, 0, 2}), 2.0f, 1e-3f);
}

TEST(CenterOfMass, SwitchingItEveryStepLeavesTheMotionAlone) {
    // The vehicle moves its centre between two places as it lands and takes off.
    PhysicsScene s;
    RigidBody& body = s.boxBody("Car", {0, 0, 0}, {2, 1, 4});
    body.useGravity = false;
    s.start();
    body.setVelocity({0, 0, 10});
    // The body doesn't spin, so every point of it has the same velocity and a change of centre
    // must not alter that. Even steps use the origin, odd steps the lowered point.
    for (int i = 0; i < 50; ++i) {
        body.setCenterOfMass(i % 2 ? Vec3{0, -0.4f, 0.3f} : Vec3::zero());
        body.setCenterOfMass(body.centerOfMass());  // the same value again costs nothing
        s.step();
    }
    expectNear(body.transform().position(), {0, 0, 10 * kStep * 50}, 1e-3f, "straight on at 10 units/s");
    EXPECT_LT(body.angularVelocity().length(), 1e-5f);
}

TEST(CenterOfMass, ForceThroughTheNewCentreDoesNotTurnTheBody) {
    PhysicsScene s;
    RigidBody& body = s.boxBody("Body", {0, 0, 0}, {2, 1, 4});
    body.useGravity = false;
    s.start();
    s.step();
    // A force through the centre has no lever arm and adds no spin. If either call still used the
    // old centre, 1.5 units away, a force of 5 would produce a torque of 7.5.
    body.setCenterOfMass({0, 0, 1.5f});
    body.addForceAtPosition({5, 0, 0}, body.worldCenterOfMass());
    s.step();
    EXPECT_GT(body.velocity().x, 0.0f);
    EXPECT_LT(body.angularVelocity().length(), 1e-6f);
    body.addForce({5, 0, 0});
    s.step();
    EXPECT_LT(body.angularVelocity().length(), 1e-6f);
}

TEST(CenterOfMass, JointsKeepTheirAnchorsWhenEitherBodysCentreMoves) {
    PhysicsScene s;
    RigidBody& base = s.boxBody("Base", {0, 0, 0}, {2, 1, 2});
    base.useGravity = false;
    RigidBody& arm = s.boxBody("Arm", {0, 0, 3}, {0.5f, 0.5f, 2});
    arm.useGravity = false;
    auto& joint = arm.object().addComponent<ConfigurableJoint>();
    joint.connectedBody = &base;
    // Puts the anchor at z = 3 - 1.5 = 1.5 in the world, between the two boxes. With all six
    // motions locked the joint acts as a weld.
    joint.anchor = {0, 0, -1.5f};
    for (JointMotion* m : {&joint.xMotion, &joint.yMotion, &joint.zMotion, &joint.angularXMotion,
                           &joint.angularYMotion, &joint.angularZMotion})
        *m = JointMotion::Locked;
    s.start();
    s.step(5);
    Vec3 basePos = base.transform().position(), armPos = arm.transform().position();

    // Both centres move, in different directions. Anchors are tied to the objects, so a joint that
    // measured them from the centres without adjusting would drag the pair out of place by the
    // difference.
    base.setCenterOfMass({0.7f, 0, -0.5f});
    arm.setCenterOfMass({0, 0.3f, 0.8f});
    s.step(50);
    expectNear(base.transform().position(), basePos, 1e-4f, "base");
    expectNear(arm.transform().position(), armPos, 1e-4f, "arm");

    // The force acts for one step only, 40 * 0.02 = 0.8, although ten steps run. Shared evenly,
    // that is 0.4 for each body, hence the bound of 0.3 for the arm.
    base.addForce({0, 0, 40});  // 0.8 N·s for the pair of 1 kg bodies
    s.step(10);
    EXPECT_NEAR(base.velocity().z + arm.velocity().z, 0.8f, 1e-3f) << "momentum shared through the joint";
    EXPECT_GT(arm.velocity().z, 0.3f);
    // The push goes through a centre that lies off to one side, so the pair may turn. The arm's
    // place is therefore measured in the base's own space.
    expectNear(base.transform().inverseTransformPoint(arm.transform().position()), {0, 0, 3}, 1e-2f,
               "the arm keeps its place on the base");
}

}  // namespace
}  // namespace greenlight::testing
