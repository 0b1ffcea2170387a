// The drive decisions as numbers: how many pushes, which twists, how much grip and
// drag, for every pedal, key and motion case the controller distinguishes.

#include "vehicle/drive_rules.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "vehicle/drive_tables.hpp"

namespace greenlight {
namespace {

using namespace drive;

class DrivePushes : public ::testing::TestWithParam<testing::DriveCase> {};

// The expected counts come from kDriveCases, so a new pedal and key case is added in that table
// and not here.
TEST_P(DrivePushes, OnePushPerPassingTest) {
    const testing::DriveCase& c = GetParam();
    EXPECT_EQ(drivePushCount(c.accelFwd, c.moveV), c.pushes);
}

INSTANTIATE_TEST_SUITE_P(PedalAndKey, DrivePushes, ::testing::ValuesIn(testing::kDriveCases),
                         testing::caseName<testing::DriveCase>);

class SteeringTorques : public ::testing::TestWithParam<testing::TurnCase> {};

TEST_P(SteeringTorques, TwistsInTestOrder) {
    const testing::TurnCase& c = GetParam();
    SteeringTwists t = steeringTwists(c.vz, c.moveV, c.accelFwd);
    // Only the first count entries of signs are meaningful, so just those are compared, in order.
    std::vector<int> got(t.signs.begin(), t.signs.begin() + t.count);
    EXPECT_EQ(got, c.twists);
    // Checked apart from the list, because sum() has to agree with the net twist of the table.
    EXPECT_EQ(t.sum(), c.net());
}

INSTANTIATE_TEST_SUITE_P(MotionAndPedal, SteeringTorques, ::testing::ValuesIn(testing::kTurnCases),
                         testing::caseName<testing::TurnCase>);

TEST(SideGrip, TiltFactorFadesToZeroOnTheSideAndFlipsUpsideDown) {
    EXPECT_FLOAT_EQ(frictionTiltFactor(tiltDegrees(Vec3::up())), 1.0f);
    EXPECT_NEAR(frictionTiltFactor(tiltDegrees(Quat::euler(0, 0, 90).up())), 0.0f, 1e-5f);
    // Past 90 degrees the factor turns negative instead of stopping at zero, so grip changes
    // direction on an overturned body.
    EXPECT_NEAR(frictionTiltFactor(tiltDegrees(Quat::euler(0, 0, 180).up())), -1.0f, 1e-5f);
    EXPECT_NEAR(tiltDegrees(Quat::euler(45, 0, 0).up()), 45.0f, 1e-3f);
}

TEST(SideGrip, TiltOfADegenerateAxisIsZero) {
    EXPECT_EQ(tiltDegrees(Vec3::zero()), 0.0f);
    // Not exactly zero, yet too short to give a direction. It counts as 0 degrees, the same as
    // upright.
    EXPECT_EQ(tiltDegrees(Vec3{0, 0, 1e-16f}), 0.0f);
}

TEST(SideGrip, SlideShareIsTheSidePartOfTheDirection) {
    // The vector has length 5, and its x part gives 3 / 5 = 0.6. The sign follows x, and a zero
    // vector gives 0 where a plain division would fail.
    EXPECT_FLOAT_EQ(slideShare({3, 0, 4}), 0.6f);
    EXPECT_FLOAT_EQ(slideShare({-30, 0, 40}), -0.6f);
    EXPECT_EQ(slideShare(Vec3::zero()), 0.0f);
}

TEST(SideGrip, OnlyAboveOneUnitPerSecond) {
    // Exactly 1 does not grip; the limit is exclusive.
    EXPECT_FALSE(gripsAt(1.0f));
    EXPECT_TRUE(gripsAt(1.0001f));
    EXPECT_FALSE(gripsAt(0.0f));
}

TEST(Brake, ActsAgainstTravelOnlyAboveOneUnitPerSecond) {
    EXPECT_EQ(brakeSign(5), -1);
    EXPECT_EQ(brakeSign(-5), +1);
    // The limit is exclusive in both directions of travel, so the brake lets go at 1 and cannot
    // push a nearly stopped body backwards.
    EXPECT_EQ(brakeSign(1), 0);
    EXPECT_EQ(brakeSign(-1), 0);
    EXPECT_EQ(brakeSign(0), 0);
}

TEST(Drag, GroundHoldsACrawlingBody) {
    EXPECT_EQ(groundLinearDrag(0), 5.0f);
    EXPECT_EQ(groundLinearDrag(0.999f), 5.0f);
    // Here a speed of exactly 1 already counts as moving, unlike the grip and brake limits above.
    EXPECT_EQ(groundLinearDrag(1), 0.1f);
    EXPECT_EQ(groundLinearDrag(30), 0.1f);
}

TEST(Drag, FlyingCoastsWithDragOne) {
    // Below 1 the drag matches the ground value; only the coasting value differs, 1 instead of
    // 0.1.
    EXPECT_EQ(flyingLinearDrag(0.5f), 5.0f);
    EXPECT_EQ(flyingLinearDrag(1), 1.0f);
    EXPECT_EQ(flyingLinearDrag(10), 1.0f);
}

TEST(Flying, SGivesHalfTheThrustOfW) {
    EXPECT_EQ(flyingThrustShare(testing::kW), 1.0f);
    EXPECT_EQ(flyingThrustShare(testing::kS), 0.5f);
    EXPECT_EQ(flyingThrustShare(0), 0.0f);
    // Small key values of either sign give no thrust at all, not a proportional share.
    EXPECT_EQ(flyingThrustShare(0.1f), 0.0f);
    EXPECT_EQ(flyingThrustShare(-0.1f), 0.0f);
}

TEST(Flying, FullLiftWithoutGainCancelsGravityWhateverTheStep) {
    // With gain 0 the result must stay at 9.81 for each step length, so the gravity part is not
    // scaled by dt.
    for (float dt : {0.02f, 0.01f, 0.05f}) {
        Vec3 lift = flyingLift(0, -9.81f, dt, Vec3::up(), 1);
        EXPECT_NEAR(lift.y, 9.81f, 1e-4f) << "dt " << dt;
        EXPECT_EQ(lift.x, 0.0f);
        EXPECT_EQ(lift.z, 0.0f);
    }
    EXPECT_NEAR(flyingLift(0, -9.81f, 0.02f, Vec3::up(), -1).y, -9.81f, 1e-4f);
    EXPECT_EQ(flyingLift(50, -9.81f, 0.02f, Vec3::up(), 0), Vec3::zero());
    // The gain adds UpForce × dt along the body's own up axis.
    Vec3 tilted = Quat::euler(0, 0, 90).up();
    Vec3 lift = flyingLift(50, -9.81f, 0.02f, tilted, 1);
    // 50 × 0.02 + 9.81 = 10.81. The gravity part also points along the tilted axis, so a body on
    // its side is pushed sideways.
    EXPECT_NEAR(lift.length(), 50 * 0.02f + 9.81f, 1e-4f);
    EXPECT_NEAR(dot(lift.normalized(), tilted), 1.0f, 1e-5f);
}

TEST(Flying, FlattenDropsTheVerticalPartWithoutRenormalising) {
    EXPECT_EQ(flatten({0, -1, 0}), Vec3::zero());
    Vec3 pitched = Quat::euler(30, 0, 0).forward();
    Vec3 flat = flatten(pitched);
    EXPECT_EQ(flat.y, 0.0f);
    // At 30 degrees of pitch about 0.866 of the length is left, so a pitched body gets a shorter
    // vector instead of a unit one.
    EXPECT_NEAR(flat.length(), std::cos(30 * kDegToRad), 1e-5f);
}

}  // namespace
}  // namespace greenlight
