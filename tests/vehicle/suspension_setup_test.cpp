// The edit-time suspension setup: the controller's spring, damper and limit reach every
// wheel joint with the joints' other settings kept, the ground ray ends 0.05 below the
// front wheel, and a vehicle that lacks a wheel joint or front wheel is told about by
// name while the rest is still set up.

#include "vehicle/suspension_setup.hpp"

#include <gtest/gtest.h>

#include <string>

#include "vehicle/feedback_car.hpp"

namespace greenlight {
namespace {

using testing::FeedbackCar;

// Runs setUpSuspension on a FeedbackCar whose settings or parts have been altered, then checks
// both the result it returns and what it wrote to the controller and joints. The result carries
// the joints set up, the problems found and whether the ray length was set. Joints are reached
// through TireMeshes and the front wheel through TurnTires[0], so either half can fail while the
// other still succeeds.
TEST(SuspensionSetup, WritesTheControllersSuspensionIntoEveryWheelJoint) {
    FeedbackCar car;
    car.controller->suspensionForce = 41000;
    car.controller->suspensionDamper = 1800;
    car.controller->SuspensionDistance = 0.27f;
    for (const FeedbackCar::Wheel& wheel : car.wheels) {
        auto* joint = wheel.body->getComponent<ConfigurableJoint>();
        // The starting values differ from the controller's, so an overwritten field and a kept one
        // can be told apart: 5 and 6 must become 41000 and 1800, while 7000 must survive.
        joint->yDrive = {5, 6, 7000};
        joint->linearLimit = {0.1f, 0.3f, 0.02f};
        joint->xDrive = {11, 12, 13};
    }

    const SuspensionSetup setup = setUpSuspension(*car.controller);
    EXPECT_TRUE(setup.problems.empty());
    ASSERT_EQ(setup.joints.size(), 4u);
    for (const FeedbackCar::Wheel& wheel : car.wheels) {
        SCOPED_TRACE(wheel.body->object().name());
        const auto* joint = wheel.body->getComponent<ConfigurableJoint>();
        EXPECT_EQ(joint->yDrive, (JointDrive{41000, 1800, 7000})) << "the maximum force is kept";
        EXPECT_EQ(joint->linearLimit, (SoftJointLimit{0.27f, 0.3f, 0.02f}))
            << "bounciness and contact distance kept";
        EXPECT_EQ(joint->xDrive, (JointDrive{11, 12, 13})) << "only the vertical drive";
    }
}

// The length is the wheel radius plus 0.05 plus the height of the ground check above the axle,
// where the axle's height is containerY + wheelY. RaisedContainer: the axle is at 0.2 − 0.6 =
// −0.4, the check 0.4 above it, so 0.4 + 0.05 + 0.4 = 0.85.
struct RayCase {
    const char* name;
    float wheelRadius;
    float groundCheckY, containerY, wheelY;  // local heights
    float rayLength;
};

class GroundRayLength : public ::testing::TestWithParam<RayCase> {};

// Checks the same numbers twice: through the plain function, then through a car posed to match,
// which shows that the setup reads the heights from the right transforms.
TEST_P(GroundRayLength, EndsJustBelowTheFrontWheelAtRest) {
    const RayCase& c = GetParam();
    EXPECT_NEAR(groundRayLength(c.wheelRadius, c.groundCheckY, c.containerY, c.wheelY), c.rayLength, 1e-6f);

    FeedbackCar::Options options;
    options.wheelRadius = c.wheelRadius;
    FeedbackCar car(options);
    car.controller->groundCheck->setLocalPosition({0, c.groundCheckY, 0});
    Transform& front = car.wheels[0].body->transform();
    // The wheel hangs in a container, so its height is split over two local positions that the
    // setup has to add up.
    front.parent()->setLocalPosition({0, c.containerY, 0});
    front.setLocalPosition({-0.85f, c.wheelY, 1.35f});
    car.wheels[2].body->transform().setLocalPosition({0, -5, 0});  // only the front wheel counts

    const SuspensionSetup setup = setUpSuspension(*car.controller);
    EXPECT_TRUE(setup.rayLengthSet);
    EXPECT_NEAR(car.controller->maxRayLength, c.rayLength, 1e-6f);
}

// In CheckBelowTheAxle the height difference is negative and shortens the ray: 0.3 + 0.05 − 0.1 =
// 0.25.
INSTANTIATE_TEST_SUITE_P(
    Geometry, GroundRayLength,
    ::testing::Values(RayCase{"ArcadeCar", 0.35f, -0.25f, 0, -0.45f, 0.6f},  // 0.35 + 0.05 + 0.2
                      RayCase{"CheckAtWheelHeight", 0.5f, -0.3f, 0, -0.3f, 0.55f},
                      RayCase{"RaisedContainer", 0.4f, 0, 0.2f, -0.6f, 0.85f},  // 0.45 + 0.4
                      RayCase{"CheckBelowTheAxle", 0.3f, -0.5f, 0, -0.4f, 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SuspensionSetup, AWheelWithoutAJointIsNamedAndTheOthersAreSetUp) {
    FeedbackCar car;
    car.controller->suspensionForce = 12345;
    SceneObject& rearLeft = car.wheels[2].body->object();
    car.scene().destroy(*rearLeft.getComponent<ConfigurableJoint>());
    // The destroy phase runs before the setup, so the wheel no longer has its joint when the setup
    // looks for it.
    car.scene().destroyPhase();

    const SuspensionSetup setup = setUpSuspension(*car.controller);
    ASSERT_EQ(setup.problems.size(), 1u);
    // The problem must give both the list entry and the scene path, so that the wheel can be found
    // from the message alone.
    EXPECT_NE(setup.problems[0].find("TireMeshes[2]"), std::string::npos) << setup.problems[0];
    EXPECT_NE(setup.problems[0].find(rearLeft.path()), std::string::npos) << setup.problems[0];
    EXPECT_NE(setup.problems[0].find("ConfigurableJoint"), std::string::npos) << setup.problems[0];
    EXPECT_EQ(setup.joints.size(), 3u);
    for (std::size_t i : {0u, 1u, 3u})
        EXPECT_EQ(car.wheels[i].body->getComponent<ConfigurableJoint>()->yDrive.positionSpring, 12345);
    // Only a rear wheel lost its joint; the ray is measured from the front wheel and does not
    // depend on it.
    EXPECT_TRUE(setup.rayLengthSet);
}

TEST(SuspensionSetup, WithoutAFrontWheelTheRayLengthIsLeftAsItWas) {
    FeedbackCar car;
    car.controller->TurnTires.clear();
    car.controller->maxRayLength = 0.77f;
    const SuspensionSetup setup = setUpSuspension(*car.controller);
    EXPECT_FALSE(setup.rayLengthSet);
    // Compared exactly, because the field must not be written at all, not even with a default.
    EXPECT_EQ(car.controller->maxRayLength, 0.77f);
    ASSERT_EQ(setup.problems.size(), 1u);
    EXPECT_NE(setup.problems[0].find("TurnTires[0]"), std::string::npos) << setup.problems[0];
    EXPECT_EQ(setup.joints.size(), 4u) << "the joints are still set up";
}

TEST(SuspensionSetup, AVehicleWithNoWheelBodiesHasNothingToSetUp) {
    FeedbackCar car;
    car.controller->maxRayLength = 0.85f;
    // With every wheel body gone, the missing joints and front wheel are no longer problems,
    // unlike in the two tests above, where wheels remain.
    for (const FeedbackCar::Wheel& wheel : car.wheels) car.scene().destroy(wheel.body->object());
    car.scene().destroyPhase();
    // What the controller still names (a propeller, an outboard) are no wheels.
    car.controller->TireMeshes = {car.controller->fricAt.get()};
    car.controller->TurnTires = {car.controller->fricAt.get()};

    const SuspensionSetup setup = setUpSuspension(*car.controller);
    EXPECT_TRUE(setup.problems.empty()) << (setup.problems.empty() ? "" : setup.problems.front());
    EXPECT_TRUE(setup.joints.empty());
    EXPECT_FALSE(setup.rayLengthSet);
    // The ray length set by hand survives, as there is no wheel to derive one from.
    EXPECT_EQ(car.controller->maxRayLength, 0.85f);
}

TEST(SuspensionSetup, AMeshNotTwoLevelsBelowAWheelIsNamed) {
    FeedbackCar car;
    car.controller->TireMeshes.push_back(&car.controller->transform());  // the body: no grandparent
    const SuspensionSetup setup = setUpSuspension(*car.controller);
    ASSERT_EQ(setup.problems.size(), 1u);
    // The four wheels fill entries 0 to 3, so the pushed transform is reported as entry 4.
    EXPECT_NE(setup.problems[0].find("TireMeshes[4]"), std::string::npos) << setup.problems[0];
    EXPECT_EQ(setup.joints.size(), 4u);
}

}  // namespace
}  // namespace greenlight
