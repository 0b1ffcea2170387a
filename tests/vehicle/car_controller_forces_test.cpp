// What a controller applies to its body in one physics step, measured in a real
// physics world: drive pushes and steering twists for every row of the tables, grip by
// tilt, the brake and drag edges, and the airborne step.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "vehicle/drive_tables.hpp"
#include "vehicle/hovering_body.hpp"

namespace greenlight {
namespace {

using testing::HoveringBody;

// Runs single physics steps on a HoveringBody and compares the measured force, torque and drag
// with hand-worked values. A test makes the body, sets pedal, steering and keys, then calls
// stepFrom() with a starting velocity and reads what was applied. Pedal and steering are static
// members of carController, shared by all cars, and creating a controller resets them to 0, so
// they must be set after the body is made. The table-driven tests come first, then grip, brake,
// air, creation and flying.
constexpr float kPush = 20;     // N: one drive push at accelFwd 1 (speed 1 × 20)
constexpr float kTwist = 20;    // N·m: one steering twist at steerAmount 1 (turn 1 × 20)
constexpr float kGrip = 1;      // N: full side grip (friction 0.01 × 100)
constexpr float kBrake = 0.2f;  // N: brake 0.01 × 20

// Holds the keys that give moveV; only whole key values can be made with keys.
void holdMoveV(InputDevices& input, float moveV) {
    if (moveV > 0) input.keyDown(Key::W);
    if (moveV < 0) input.keyDown(Key::S);
}

// Keeps the rows whose moveV is exactly 0, kW or kS; values in between cannot be played through
// the keyboard, so those rows are left out of the world tests.
template <class Case>
std::vector<Case> keyCases(const std::vector<Case>& cases) {
    std::vector<Case> out;
    std::copy_if(cases.begin(), cases.end(), std::back_inserter(out), [](const Case& c) {
        return c.moveV == 0 || c.moveV == testing::kW || c.moveV == testing::kS;
    });
    return out;
}

class DrivePushesInWorld : public ::testing::TestWithParam<testing::DriveCase> {};

TEST_P(DrivePushesInWorld, ForceAlongForwardIsPushesTimesSpeedValue) {
    const testing::DriveCase& c = GetParam();
    HoveringBody car;
    carController::accelFwd = c.accelFwd;
    holdMoveV(car.input, c.moveV);

    HoveringBody::Applied a = car.stepFrom(Vec3::zero());
    // A row with 2 pushes at pedal 0.5 would expect 2 × 0.5 × 20 = 20 N. Starting at rest keeps
    // grip and brake out of the sum.
    EXPECT_NEAR(a.force.z, c.pushes * c.accelFwd * kPush, 1e-3f);
    EXPECT_NEAR(a.force.x, 0.0f, 1e-3f);
    EXPECT_NEAR(a.force.y, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(PedalAndKey, DrivePushesInWorld, ::testing::ValuesIn(keyCases(testing::kDriveCases)),
                         testing::caseName<testing::DriveCase>);

class SteeringInWorld : public ::testing::TestWithParam<testing::TurnCase> {};

TEST_P(SteeringInWorld, YawTorqueIsNetTwistsTimesTurnValue) {
    const testing::TurnCase& c = GetParam();
    HoveringBody car;
    carController::accelFwd = c.accelFwd;
    // At full steering one twist is exactly kTwist, so the torque divided by 20 gives the net
    // number of twists.
    carController::steerAmount = 1;
    holdMoveV(car.input, c.moveV);

    HoveringBody::Applied a = car.stepFrom({0, 0, c.vz});
    EXPECT_NEAR(a.torque.y, c.net() * kTwist, 0.02f * kTwist);
}

INSTANTIATE_TEST_SUITE_P(MotionAndPedal, SteeringInWorld, ::testing::ValuesIn(keyCases(testing::kTurnCases)),
                         testing::caseName<testing::TurnCase>);

// A plain TEST can share this name with the TEST_P fixture because the parameterized suite runs
// under its prefix, as MotionAndPedal/SteeringInWorld.
TEST(SteeringInWorld, TwistFollowsTheSteeringSide) {
    HoveringBody car;
    carController::steerAmount = -0.5f;
    HoveringBody::Applied a = car.stepFrom({0, 0, 5});
    EXPECT_NEAR(a.torque.y, -0.5f * kTwist, 0.02f * kTwist);
}

TEST(SteeringInWorld, KeyboardSteeringAloneGivesNoTorque) {
    HoveringBody car;
    carController::steerAmount = 0;
    carController::accelFwd = 1;
    // The car moves under power with D held, yet no torque comes: the twist is taken from
    // steerAmount, not from the steering key.
    car.input.keyDown(Key::D);
    HoveringBody::Applied a = car.stepFrom({0, 0, 5});
    EXPECT_NEAR(a.torque.y, 0.0f, 1e-3f);
}

struct GripCase {
    const char* name;
    float rollDeg;
    float alongSlide;  // force along the direction of travel, in units of full grip
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const GripCase& c, std::ostream* os) { *os << c.name; }

class SideGripByTilt : public ::testing::TestWithParam<GripCase> {};

TEST_P(SideGripByTilt, FadesOnTheSideAndPushesAlongTheSlideUpsideDown) {
    const GripCase& c = GetParam();
    HoveringBody::Options options;
    options.rotation = Quat::euler(0, 0, c.rollDeg);
    HoveringBody car(options);
    // The car's own right after the roll, so the motion has no forward part at any tilt.
    const Vec3 slide = car.transform().right();  // a pure side slide, vx > 0

    HoveringBody::Applied a = car.stepFrom(slide * 2.0f);
    EXPECT_TRUE(car.controller->grounded) << "the ray must find the shell around the body";
    EXPECT_NEAR(dot(a.force, slide), c.alongSlide * kGrip, 2e-3f);
    // Takes away the part along the slide; what is left must vanish, so no force points another
    // way.
    EXPECT_NEAR((a.force - slide * dot(a.force, slide)).length(), 0.0f, 2e-3f);
}

// At 45 degrees half the grip is left, so the fade is not a plain cosine, which would give 0.71.
// Upside down the sign turns and the force drives the slide on.
INSTANTIATE_TEST_SUITE_P(Roll, SideGripByTilt,
                         ::testing::Values(GripCase{"Upright", 0, -1}, GripCase{"Leaning45", 45, -0.5f},
                                           GripCase{"OnItsSide", 90, 0}, GripCase{"UpsideDown", 180, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SideGrip, GripSizeFollowsTheSideShareOfTheDirectionNotTheSideSpeed) {
    HoveringBody car;
    // vx ÷ |v| = 0.6 at either speed.
    EXPECT_NEAR(car.stepFrom({3, 0, 4}).force.x, -0.6f * kGrip, 2e-3f);
    // 30 ÷ 50 is again 0.6: ten times the speed, the same 0.6 N.
    EXPECT_NEAR(car.stepFrom({30, 0, 40}).force.x, -0.6f * kGrip, 2e-3f);
}

TEST(SideGrip, NoneAtExactlyOneUnitPerSecondWhereTheDragIsRolling) {
    HoveringBody car;
    HoveringBody::Applied a = car.stepFrom({1, 0, 0});
    EXPECT_NEAR(a.force.x, 0.0f, 1e-4f);
    EXPECT_EQ(car.body->drag, 0.1f);

    a = car.stepFrom({1.5f, 0, 0});
    EXPECT_NEAR(a.force.x, -kGrip, 2e-3f);
}

struct BrakeCase {
    const char* name;
    float vz;
    float force;  // along F, N
    float drag;
};

void PrintTo(const BrakeCase& c, std::ostream* os) { *os << c.name; }

class BrakeWithSpace : public ::testing::TestWithParam<BrakeCase> {};

// At exactly 1 or -1 the brake is still off although the drag is already 0.1; at rest the drag is
// 5.
TEST_P(BrakeWithSpace, ActsAgainstTravelAboveOneUnitPerSecond) {
    const BrakeCase& c = GetParam();
    HoveringBody car;
    car.input.keyDown(Key::Space);
    HoveringBody::Applied a = car.stepFrom({0, 0, c.vz});
    EXPECT_NEAR(a.force.z, c.force, 1e-3f);
    EXPECT_EQ(car.body->drag, c.drag);
}

INSTANTIATE_TEST_SUITE_P(ForwardSpeed, BrakeWithSpace,
                         ::testing::Values(BrakeCase{"RollingForward", 2, -kBrake, 0.1f},
                                           BrakeCase{"RollingBackward", -2, kBrake, 0.1f},
                                           BrakeCase{"ExactlyOneForward", 1, 0, 0.1f},
                                           BrakeCase{"ExactlyOneBackward", -1, 0, 0.1f},
                                           BrakeCase{"Standing", 0, 0, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BrakeWithSpace, ReleasedBrakeGivesNoForceButTheDragRuleStillHolds) {
    HoveringBody car;
    HoveringBody::Applied a = car.stepFrom({0, 0, 2});
    EXPECT_NEAR(a.force.z, 0.0f, 1e-3f);
    EXPECT_EQ(car.body->drag, 0.1f);
    car.stepFrom({0, 0, 0.5f});
    EXPECT_EQ(car.body->drag, 5.0f);
}

TEST(GroundedStep, AngularDragFollowsTheDriftCurveAndTheCentreOfMassIsTheOrigin) {
    HoveringBody car;
    car.controller->dragAmount = 4;
    // The curve runs from 0.5 at 0 to 1.5 at 1. At rest the angular drag is 4 × 0.5 = 2; at side
    // speed 35 the curve is read at 0.5 and gives 1.0, so the drag is 4.
    car.controller->driftCurve = ResponseCurve::linear(0, 0.5f, 1, 1.5f);
    car.stepFrom(Vec3::zero());
    EXPECT_FLOAT_EQ(car.body->angularDrag, 4 * 0.5f);
    EXPECT_TRUE(car.controller->grounded);
    EXPECT_EQ(car.body->centerOfMass(), Vec3::zero());

    car.stepFrom({35, 0, 0});  // side speed ÷ 70 = 0.5
    EXPECT_FLOAT_EQ(car.body->angularDrag, 4 * 1.0f);
}

TEST(AirborneStep, AppliesNothingAndMovesTheCentreOfMass) {
    HoveringBody::Options options;
    options.groundBelow = false;
    HoveringBody car(options);
    // Pedal, steering, W and Space are all active and the speed is 5, so zero force and torque
    // mean the airborne step ignores them, not that there was nothing to apply.
    carController::accelFwd = 1;
    carController::steerAmount = 1;
    car.input.keyDown(Key::W);
    car.input.keyDown(Key::Space);

    HoveringBody::Applied a = car.stepFrom({3, 0, 4});
    EXPECT_FALSE(car.controller->grounded);
    EXPECT_NEAR(a.force.length(), 0.0f, 1e-3f);
    EXPECT_NEAR(a.torque.y, 0.0f, 1e-3f);
    EXPECT_EQ(car.body->drag, 0.1f);
    EXPECT_EQ(car.body->angularDrag, 0.1f);
    EXPECT_EQ(car.body->centerOfMass(), HoveringBody::kCentreOfMassInAir);
}

TEST(AirborneStep, CentreOfMassReturnsToTheOriginOnTheNextStepWithGround) {
    HoveringBody car;
    // The short ray makes the car count as airborne without moving it.
    car.controller->maxRayLength = 0.1f;  // the ground is 0.5 below groundCheck
    car.stepFrom(Vec3::zero());
    EXPECT_FALSE(car.controller->grounded);
    EXPECT_EQ(car.body->centerOfMass(), HoveringBody::kCentreOfMassInAir);

    car.controller->maxRayLength = 3;
    car.stepFrom(Vec3::zero());
    EXPECT_TRUE(car.controller->grounded);
    EXPECT_EQ(car.body->centerOfMass(), Vec3::zero());
}

TEST(AirborneStep, AirDragKeepsTheLastGroundAngularDrag) {
    HoveringBody::Options options;
    options.airDrag = true;
    HoveringBody car(options);
    car.controller->dragAmount = 2;
    car.stepFrom(Vec3::zero());
    // With airDrag set, the air step below must keep this 2 instead of writing the 0.1 of the
    // plain airborne step.
    ASSERT_EQ(car.body->angularDrag, 2.0f);

    car.controller->maxRayLength = 0.1f;
    car.stepFrom(Vec3::zero());
    EXPECT_FALSE(car.controller->grounded);
    EXPECT_EQ(car.body->angularDrag, 2.0f);
    EXPECT_EQ(car.body->drag, 0.1f);
}

TEST(Creation, ResetsPedalAndSteeringButNotAccelBack) {
    carController::accelFwd = 0.7f;
    carController::steerAmount = 0.3f;
    carController::accelBack = 0.5f;
    HoveringBody car;
    EXPECT_EQ(carController::accelFwd, 0.0f);
    EXPECT_EQ(carController::steerAmount, 0.0f);
    EXPECT_EQ(carController::accelBack, 0.5f);
    EXPECT_FALSE(car.controller->grounded);
    EXPECT_EQ(car.body->centerOfMass(), HoveringBody::kCentreOfMassInAir);
    carController::accelBack = 0;
}

TEST(Creation, ReenabledControllerReadsTheKeysAgain) {
    HoveringBody car;
    car.input.keyDown(Key::W);
    // W goes down before the controller is disabled and stays down, so the re-enabled controller
    // has to pick up a key that is already held. One push at pedal 0.05 is then 0.05 × 20 = 1 N.
    car.controller->setEnabled(false);
    car.controller->setEnabled(true);
    // Enabled again: the actions are live again, so W alone still decides a push.
    carController::accelFwd = 0.05f;
    EXPECT_NEAR(car.stepFrom(Vec3::zero()).force.z, 0.05f * kPush, 1e-3f);
}

#ifndef NDEBUG
// Built only without NDEBUG, the macro that also compiles out standard asserts. The threadsafe
// style starts the test binary afresh for the child process.
TEST(CarControllerDeathTest, NonFiniteForceIsCaught) {
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    // The block runs in the child process, so the infinite speed and the pedal value do not reach
    // later tests.
    EXPECT_DEATH(
        {
            HoveringBody car;
            car.controller->speed = std::numeric_limits<float>::infinity();
            carController::accelFwd = 1;
            car.stepFrom(Vec3::zero());
        },
        "not finite");
}
#endif

// ---- flying ----

HoveringBody::Options flying() {
    // Leaves groundBelow at its default, so these bodies have ground under them unless a test
    // turns it off.
    HoveringBody::Options options;
    options.flying = true;
    return options;
}

// The ray does hit, so staying ungrounded is a rule of flying, not a missed ray.
TEST(FlyingVehicle, NeverGroundedEvenOnTheGround) {
    HoveringBody car(flying());
    for (int i = 0; i < 5; ++i) car.stepFrom(Vec3::zero());
    EXPECT_FALSE(car.controller->grounded);
    EXPECT_TRUE(car.controller->hit.collider) << "the ray is still cast";
    EXPECT_FALSE(car.body->useGravity);
    EXPECT_EQ(car.body->centerOfMass(), HoveringBody::kCentreOfMassInAir);
}

TEST(FlyingVehicle, KeepsItsHeightWithNoInput) {
    HoveringBody car(flying());
    // Switched on here so that the controller has to turn it off itself.
    car.body->useGravity = true;
    const float startY = car.transform().position().y;
    // Steps the scene directly, because stepFrom() starts each step from a given velocity and
    // would hide a slow drift.
    for (int i = 0; i < 50; ++i) car.scene().fixedPhase(HoveringBody::kDt);
    EXPECT_NEAR(car.transform().position().y, startY, 1e-3f);
    EXPECT_NEAR(car.body->velocity().length(), 0.0f, 1e-3f);
}

TEST(FlyingVehicle, LeftButtonLiftsByGravityWhateverTheGain) {
    HoveringBody car(flying());
    car.input.mouseButtonDown(MouseButton::Left);
    HoveringBody::Applied a = car.stepFrom(Vec3::zero());
    EXPECT_NEAR(a.force.y, 9.81f, 1e-2f);

    // Left is released first, so the second step measures Right alone.
    car.input.mouseButtonUp(MouseButton::Left);
    car.input.mouseButtonDown(MouseButton::Right);
    a = car.stepFrom(Vec3::zero());
    EXPECT_NEAR(a.force.y, -9.81f, 1e-2f);
}

TEST(FlyingVehicle, SThrustsForwardAtHalfTheStrengthOfW) {
    HoveringBody car(flying());
    carController::accelFwd = 1;
    car.input.keyDown(Key::W);
    EXPECT_NEAR(car.stepFrom(Vec3::zero()).force.z, kPush, 1e-2f);
    car.input.keyUp(Key::W);
    car.input.keyDown(Key::S);
    // S gives +10 N, forward like W's 20 N and not backward.
    EXPECT_NEAR(car.stepFrom(Vec3::zero()).force.z, 0.5f * kPush, 1e-2f);
    car.input.keyUp(Key::S);
    EXPECT_NEAR(car.stepFrom(Vec3::zero()).force.z, 0.0f, 1e-3f) << "the pedal alone gives no thrust";
}

TEST(FlyingVehicle, PitchedStraightDownHasNoThrustOrBrake) {
    HoveringBody::Options options = flying();
    options.rotation = Quat::euler(90, 0, 0);
    options.groundBelow = false;  // standing on its nose the box would reach into the ground
    HoveringBody car(options);
    carController::accelFwd = 1;
    car.input.keyDown(Key::W);
    car.input.keyDown(Key::Space);
    const Vec3 nose = car.transform().forward();
    // With y at -1 the forward direction has no horizontal part. An ASSERT, since zero force at
    // another pitch would say nothing about this case.
    ASSERT_NEAR(nose.y, -1.0f, 1e-5f);
    HoveringBody::Applied a = car.stepFrom(nose * 2.0f);  // vz = 2: the brake would act
    EXPECT_NEAR(a.force.length(), 0.0f, 1e-3f);
}

TEST(FlyingVehicle, SpinsAboutTheVerticalAtRest) {
    HoveringBody car(flying());
    carController::steerAmount = 1;
    HoveringBody::Applied a = car.stepFrom(Vec3::zero());
    EXPECT_NEAR(a.torque.y, kTwist, 0.02f * kTwist);
}

// Drag is 5 below speed 1 and 1 from there up, where the grounded car has 0.1; grip still needs
// more than 1.
TEST(FlyingVehicle, DragIsOneWhenMovingAndNoGripAtExactlyOne) {
    HoveringBody car(flying());
    HoveringBody::Applied a = car.stepFrom({1, 0, 0});
    EXPECT_NEAR(a.force.x, 0.0f, 1e-4f);
    EXPECT_EQ(car.body->drag, 1.0f);
    a = car.stepFrom({2, 0, 0});
    EXPECT_NEAR(a.force.x, -kGrip, 2e-3f);
    car.stepFrom({0.5f, 0, 0});
    EXPECT_EQ(car.body->drag, 5.0f);
}

}  // namespace
}  // namespace greenlight
