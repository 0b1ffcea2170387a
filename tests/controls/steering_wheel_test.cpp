// The on-screen steering wheel: how a finger's motion turns it, its limits, the spin
// back after the finger lets go, and the pedal and steering operations of the
// on-screen controls.

#include "controls/steering_wheel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/mobile_controls.hpp"
#include "controls/register_controls.hpp"
#include "controls/steering_wheel_rotate_back.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "vehicle/car_controller.hpp"
#include "wheel_fixture.hpp"

namespace greenlight {
namespace {

using testing::addWheel;
using testing::angleGap;
using testing::fingerAt;

// Tests the wheel from its angle arithmetic up to the operations that scene bindings call. A press
// records where the finger is, each drag event adds the short way round from the last position to
// rotation, and from rotation follow both the image, shown at -rotation, and the static axis,
// rotation / maxAngle * returnValue. Letting go switches on a second component that returns the
// wheel to the centre over the following frames. The first tests call the handlers directly, so a
// press must come before the drags; only the spin back and the axis copy need frames to run.
constexpr float kFrame = 0.02f;  // with 500 °/s, a spin-back step of 10°

class Wheel : public ::testing::Test {
protected:
    // A wheel in a live scene, no finger on it.
    SteeringWheel& build(float maxAngle = 360, float returnValue = 180) {
        // With the defaults the axis is half the rotation; a test that passes 360 and 360 can read
        // the axis as degrees.
        SteeringWheel& w = addWheel(scene, maxAngle, returnValue);
        scene.awakeAll();
        return w;
    }
    // A finger goes down at `from` degrees and drags in steps of `step` degrees, `count` times.
    void drag(SteeringWheel& w, float from, float step, int count) {
        // The angles passed on are absolute, so a step must stay below 180 either way: a longer
        // one would be taken as the shorter turn in the other direction.
        w.OnPointerDown(fingerAt(from));
        for (int i = 1; i <= count; ++i) w.RotateWheel(fingerAt(from + step * static_cast<float>(i)));
    }
    // Runs start as well as update, so a component that was only just enabled gets its start
    // before its first update.
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            Time::beginFrame(dt);
            scene.startPhase();
            scene.updatePhase();
        }
    }
    // The enabled flag of the spin-back component is the whole state: it is on while the wheel
    // returns and switches itself off at the centre.
    bool spinningBack(const SteeringWheel& w) const { return w.backToZeroDegreeRotation->enabled(); }

    Scene scene{"steering wheel"};
};

TEST(WheelStep, FoldsIntoTheShortWayRound) {
    struct Case {
        float delta, step;
    };
    // Results lie above -180 and up to 180: -356 + 360 is 4, -725 + 720 is -5, and an exact half
    // turn comes out as +180 from either side.
    for (Case c : {Case{0, 0}, Case{30, 30}, Case{-30, -30}, Case{-356, 4}, Case{356, -4}, Case{180, 180},
                   Case{-180, 180}, Case{540, 180}, Case{-725, -5}}) {
        EXPECT_NEAR(wrappedStep(c.delta), c.step, 1e-4f) << "delta " << c.delta;
    }
}

TEST(WheelPointer, AngleIsZeroBelowTheCentreAndGrowsClockwiseOnTheScreen) {
    const Vec2 centre{200, 500};
    EXPECT_NEAR(pointerAngle(centre, {200, 600}), 0.0f, 1e-6f);            // below (y grows downward)
    EXPECT_NEAR(pointerAngle(centre, {100, 500}), kPi / 2, 1e-6f);         // left
    // Straight above is the seam where the angle jumps between +π and -π, so only its size is
    // checked.
    EXPECT_NEAR(std::fabs(pointerAngle(centre, {200, 400})), kPi, 1e-6f);  // above
    EXPECT_NEAR(pointerAngle(centre, {300, 500}), -kPi / 2, 1e-6f);        // right
}

// A finger going round once in 30° steps, clockwise (+1) or counter-clockwise (−1).
class FullCircle : public Wheel, public ::testing::WithParamInterface<float> {};

TEST_P(FullCircle, AddsAFullTurnAndASecondCircleHoldsTheWheelAtTheLimit) {
    const float sign = GetParam();
    SteeringWheel& w = build(360, 180);
    // Twelve steps of 30° make exactly 360, the limit, and the axis is then 360 / 360 * 180 = 180.
    drag(w, 0, 30 * sign, 12);
    EXPECT_NEAR(w.rotation, 360 * sign, 1e-3f);
    EXPECT_NEAR(SteeringWheel::axis, 180 * sign, 1e-3f) << "half of rotation with the defaults";

    // Goes on from the last finger position without a new press. The exact comparisons below hold
    // because the limit is assigned, not summed up from steps.
    for (int i = 13; i <= 24; ++i) w.RotateWheel(fingerAt(30 * sign * static_cast<float>(i)));
    EXPECT_EQ(w.rotation, 360 * sign);
    EXPECT_EQ(SteeringWheel::axis, 180 * sign);
    // Angles on the image repeat every 360°, so angleGap is needed to compare them: -360 and 0
    // look the same.
    EXPECT_LT(angleGap(w.wheelAngle(), -360 * sign), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(BothWays, FullCircle, ::testing::Values(1.0f, -1.0f),
                         [](const auto& info) { return info.param > 0 ? "Clockwise" : "CounterClockwise"; });

TEST_F(Wheel, FullCircleShowsTheTurnOnTheImageAtEveryStep) {
    SteeringWheel& w = build(360, 360);
    w.OnPointerDown(fingerAt(0));
    // Ends at 330°, short of the limit, so every step must show in full.
    for (int i = 1; i <= 11; ++i) {
        w.RotateWheel(fingerAt(30.0f * static_cast<float>(i)));
        EXPECT_NEAR(w.rotation, 30.0f * static_cast<float>(i), 1e-3f);
        EXPECT_LT(angleGap(w.wheelAngle(), -w.rotation), 1e-3f) << "shown at −rotation";
        EXPECT_NEAR(SteeringWheel::axis, w.rotation, 1e-3f);
    }
}

// One drag across or near the point where angles wrap round; the expected step is positive for
// clockwise.
struct WrapCase {
    const char* name;
    float wheelAt;     // degrees the wheel shows before the touch
    float fingerFrom;  // degrees round the wheel
    float fingerTo;
    float step;  // the turn the drag adds
};

class WheelWrap : public Wheel, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WheelWrap, CountsTheShortWayRoundAcrossZero) {
    const WrapCase& c = GetParam();
    SteeringWheel& w = build();
    // Turns the image but leaves rotation at 0, so afterwards rotation holds the drag's step
    // alone, while the image must have moved by the same amount from where it was.
    w.transform().setRotation(Quat::angleAxis(c.wheelAt, Vec3::forward()));
    w.OnPointerDown(fingerAt(c.fingerFrom));
    w.RotateWheel(fingerAt(c.fingerTo));
    EXPECT_NEAR(w.rotation, c.step, 1e-3f);
    EXPECT_LT(angleGap(w.wheelAngle(), c.wheelAt - c.step), 1e-3f);
}

// In the first case the finger's angle falls from 178 to -178, a difference of -356 that counts as
// +4, and the image goes from 2° to -2°, which is 358°. The second case is its mirror image.
INSTANTIATE_TEST_SUITE_P(Steps, WheelWrap,
                         ::testing::Values(
                             // The wheel shows 2° and the finger, crossing straight above, asks for 358°.
                             WrapCase{"ClockwisePastZero", 2, 178, -178, 4},
                             WrapCase{"CounterClockwisePastZero", 358, -178, 178, -4},
                             WrapCase{"ClockwiseFromUpright", 0, 0, 30, 30},
                             WrapCase{"CounterClockwiseMidTurn", 100, 90, 60, -30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wheel, ATouchAloneDoesNotTurnTheWheelWhereverItLands) {
    SteeringWheel& w = build();
    for (float at : {0.0f, 45.0f, 90.0f, 179.0f, 200.0f, -60.0f}) {
        SCOPED_TRACE(at);
        // A consistent state for the default wheel: 25° of rotation is an axis of 12.5 and an
        // image at -25°, which is 335°. It is set again in every round, so no round depends on the
        // one before.
        w.rotation = 25;
        SteeringWheel::axis = 12.5f;
        w.transform().setRotation(Quat::euler(20, 0, 335));  // tilted and turned
        w.OnPointerDown(fingerAt(at));
        EXPECT_LT(angleGap(w.wheelAngle(), 335), 1e-3f);
        EXPECT_LT(angleGap(w.transform().eulerAngles().x, 0), 1e-3f) << "the tilt is cleared";
        EXPECT_EQ(w.rotation, 25.0f);
        EXPECT_EQ(SteeringWheel::axis, 12.5f);
        // The first drag after a press is measured from the press, so without motion it must add
        // nothing, wherever the finger landed.
        w.RotateWheel(fingerAt(at));  // a drag event that has not moved
        EXPECT_NEAR(w.rotation, 25.0f, 1e-3f);
    }
}

class WheelLimit : public Wheel, public ::testing::WithParamInterface<float> {};

TEST_P(WheelLimit, HoldsAtTheLimitAndTheFirstReverseEventTurnsBack) {
    const float sign = GetParam();
    SteeringWheel& w = build(90, 1);
    // The finger ends at 160° for the clockwise case, 60° further than the wheel can follow.
    drag(w, 10, 30 * sign, 5);  // 150° of finger motion
    EXPECT_EQ(w.rotation, 90 * sign);
    EXPECT_FLOAT_EQ(SteeringWheel::axis, 1 * sign);
    EXPECT_LT(angleGap(w.wheelAngle(), -90 * sign), 1e-3f);

    // The overshoot is dropped, not stored: 90 - 30 gives 60 at once. Had the full 150° been kept,
    // one step back would leave 120 and the wheel would still sit at the limit.
    w.RotateWheel(fingerAt(10 + 30 * sign * 4));  // one step back
    EXPECT_NEAR(w.rotation, 60 * sign, 1e-3f);
    EXPECT_NEAR(SteeringWheel::axis, 60.0f / 90.0f * sign, 1e-5f);
    EXPECT_LT(angleGap(w.wheelAngle(), -60 * sign), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(BothWays, WheelLimit, ::testing::Values(1.0f, -1.0f),
                         [](const auto& info) { return info.param > 0 ? "Right" : "Left"; });

class SpinBack : public Wheel, public ::testing::WithParamInterface<float> {};

TEST_P(SpinBack, ComesBackTenDegreesAFrameThenSnapsToCentreAndStops) {
    const float sign = GetParam();
    // With maxAngle equal to returnValue the axis is the rotation in degrees, so the expected
    // values below serve both the axis and the image.
    SteeringWheel& w = build(360, 360);  // axis reads as rotation
    drag(w, 0, 45 * sign, 1);
    // Letting go only switches the spin back on; the wheel does not move before the next frame.
    w.OnDragEnd();
    ASSERT_TRUE(spinningBack(w));
    // From 45 at 10° a frame; 15 still lies outside the snap band, so the spin back has to stay on
    // after the third frame.
    for (float expected : {35.0f, 25.0f, 15.0f}) {
        frames(1);
        EXPECT_NEAR(SteeringWheel::axis, expected * sign, 1e-3f);
        EXPECT_LT(angleGap(w.wheelAngle(), -expected * sign), 1e-3f);
        EXPECT_TRUE(spinningBack(w));
    }
    frames(1);  // reaches 5, inside the snap band
    EXPECT_EQ(w.rotation, 0.0f);
    EXPECT_EQ(SteeringWheel::axis, 0.0f);
    EXPECT_LT(angleGap(w.wheelAngle(), 0), 1e-3f);
    EXPECT_FALSE(spinningBack(w));
}

INSTANTIATE_TEST_SUITE_P(BothWays, SpinBack, ::testing::Values(1.0f, -1.0f),
                         [](const auto& info) { return info.param > 0 ? "FromRight" : "FromLeft"; });

// A frame of no length moves nothing, and it must not end the spin back either, or a pause would
// leave the wheel turned for good.
TEST_F(Wheel, SpinBackStandsStillWhileThePauseHoldsFrameTimeAtZero) {
    SteeringWheel& w = build(360, 360);
    drag(w, 0, 45, 1);
    w.OnDragEnd();
    // The time scale is static, so the test has to set it back to 1, which it does before its last
    // frame.
    Time::setTimeScale(0);
    frames(5);
    EXPECT_NEAR(w.rotation, 45, 1e-3f);
    EXPECT_TRUE(spinningBack(w));

    w.rotation = 0;  // even centred, a still frame is no reason to stop
    frames(2);
    EXPECT_TRUE(spinningBack(w));
    Time::setTimeScale(1);
    // The first frame with time in it finds the wheel already centred and switches the spin back
    // off.
    frames(1);
    EXPECT_FALSE(spinningBack(w));
}

TEST_F(Wheel, WithoutSpinBackTheWheelStaysWhereTheFingerLeftIt) {
    SteeringWheel& w = build(360, 180);
    // Read when the finger lets go, so it is set before the drag ends.
    w.spinBackToCenter = false;
    drag(w, 0, 40, 2);
    w.OnDragEnd();
    frames(10);
    EXPECT_FALSE(spinningBack(w));
    // Two steps of 40° are kept, and the axis is 80 / 360 * 180 = 40.
    EXPECT_NEAR(w.rotation, 80, 1e-3f);
    EXPECT_NEAR(SteeringWheel::axis, 40, 1e-3f);
    EXPECT_LT(angleGap(w.wheelAngle(), -80), 1e-3f);
}

TEST_F(Wheel, TouchingDuringASpinBackStopsItAndTheNextDragGoesOnFromThere) {
    SteeringWheel& w = build(360, 360);
    drag(w, 0, 45, 1);
    w.OnDragEnd();
    frames(1);
    ASSERT_NEAR(w.rotation, 35, 1e-3f);

    // Pressed at 200° while the wheel stands at 35°: the place of the touch has no bearing on
    // rotation, and only the motion to 230° adds its 30.
    w.OnPointerDown(fingerAt(200));
    EXPECT_FALSE(spinningBack(w));
    frames(5);
    EXPECT_NEAR(w.rotation, 35, 1e-3f);
    w.RotateWheel(fingerAt(230));
    EXPECT_NEAR(w.rotation, 65, 1e-3f);
    EXPECT_LT(angleGap(w.wheelAngle(), -65), 1e-3f);
}

TEST_F(Wheel, ATapWithoutADragLetsGoOfTheWheelToo) {
    SteeringWheel& w = build(360, 360);
    drag(w, 0, 45, 1);
    w.OnDragEnd();
    frames(1);
    // The UI sends no end of drag for a press that never moved.
    ui::PointerHandler& handler = w;
    // Called through the interface the UI uses, so the path from pointer events to the wheel is
    // covered too.
    handler.onPointerDown(fingerAt(90));
    EXPECT_FALSE(spinningBack(w));
    handler.onPointerUp(fingerAt(90));
    // The press stopped the return at 35°, and the release alone must start it again, or a tap
    // would leave the wheel turned. One more frame then brings it to 25.
    EXPECT_TRUE(spinningBack(w));
    frames(1);
    EXPECT_NEAR(w.rotation, 25, 1e-3f);
}

TEST_F(Wheel, ASpinBackOnAtTheStartCentresTheWheelAndClearsAnOldAxis) {
    // Does not go through build, which wakes the scene: the spin back has to be on and the image
    // turned before anything wakes.
    SteeringWheel& w = addWheel(scene, 180, 1);
    w.backToZeroDegreeRotation->setEnabled(true);
    w.transform().setRotation(Quat::angleAxis(30, Vec3::forward()));
    scene.awakeAll();
    // The axis is static and so carries over from one scene to the next until something writes it.
    // Rotation is still 0 here, inside the snap band, so a single frame clears the axis and
    // straightens the image.
    SteeringWheel::axis = 0.7f;  // left over from the last level
    frames(1);
    EXPECT_EQ(SteeringWheel::axis, 0.0f);
    EXPECT_LT(angleGap(w.wheelAngle(), 0), 1e-3f);
    EXPECT_FALSE(spinningBack(w));
}

TEST_F(Wheel, KeyboardTurnMovesAtMostTheStepWithinTheLimitsAndTakesHold) {
    SteeringWheel& w = build(180, 1);
    w.backToZeroDegreeRotation->setEnabled(true);
    // The target lies past the limit of 180, but the first call may move only its 50°.
    w.turnToward(-400, 50);
    EXPECT_EQ(w.rotation, -50.0f);
    EXPECT_FALSE(spinningBack(w));
    // Together with the first call this asks for 300°; the fourth call reaches the limit and the
    // later ones must hold it there.
    for (int i = 0; i < 5; ++i) w.turnToward(-400, 50);
    EXPECT_EQ(w.rotation, -180.0f);
    EXPECT_FLOAT_EQ(SteeringWheel::axis, -1.0f);
    EXPECT_LT(angleGap(w.wheelAngle(), 180), 1e-3f);
    // A finger that takes over goes on from the keyboard's turn.
    w.OnPointerDown(fingerAt(0));
    // 30° of finger motion added to -180 gives -150, so rotation is shared by keyboard and finger.
    w.RotateWheel(fingerAt(30));
    EXPECT_NEAR(w.rotation, -150, 1e-3f);
}

// The pedal and steering operations, called as the scene's bindings call them.
class OnScreenControls : public ::testing::Test {
protected:
    void SetUp() override {
        registerControlsTypes(ComponentRegistry::global());
        // Cleared before the component wakes as well as in TearDown, since other tests in the same
        // program write these statics too.
        releaseAll();
        controls = &scene.createObject("Mobile_Controls").addComponent<Mobile_Controls>();
        scene.awakeAll();
    }
    void TearDown() override { releaseAll(); }
    static void releaseAll() {
        carController::accelFwd = 0;
        carController::accelBack = 0;
        carController::steerAmount = 0;
        SteeringWheel::axis = 0;
    }
    // Looks the operation up by name in the registry, so a test also fails if its registration is
    // lost or renamed. The ASSERTs leave only this helper, not the test that called it.
    void call(const std::string& operation, OperationArgument argument) {
        const ComponentType* type = ComponentRegistry::global().find("Mobile_Controls");
        ASSERT_NE(type, nullptr);
        const OperationInfo* op = type->findOperation(operation);
        ASSERT_NE(op, nullptr) << operation;
        op->invoke(*controls, argument);
    }

    Scene scene{"on-screen controls"};
    Mobile_Controls* controls = nullptr;
};

TEST_F(OnScreenControls, PedalsWriteTheirAmounts) {
    call("VehicleAccelForward", 1.0f);
    EXPECT_EQ(carController::accelFwd, 1.0f);
    call("VehicleAccelForward", -1.0f);
    EXPECT_EQ(carController::accelFwd, -1.0f);
    // The release of a pedal is the same operation with 0.
    call("VehicleAccelForward", 0.0f);
    EXPECT_EQ(carController::accelFwd, 0.0f);
    // The two operations write separate statics, so accelFwd keeps the 0 it had.
    call("VehicleAccelBack", 0.5f);
    EXPECT_EQ(carController::accelBack, 0.5f);
    EXPECT_EQ(carController::accelFwd, 0.0f);
}

TEST_F(OnScreenControls, SteerTakesTheWheelsAxisWhateverItsArgument) {
    SteeringWheel::axis = -0.4f;
    // An argument unlike the axis shows which of the two is used: 7 must not appear in the
    // steering.
    call("VehicleSteer", 7.0f);
    EXPECT_EQ(carController::steerAmount, -0.4f);
    SteeringWheel::axis = 0.25f;
    call("VehicleSteer", 0.0f);
    EXPECT_EQ(carController::steerAmount, 0.25f);
}

TEST_F(OnScreenControls, HandBrakeChangesNothing) {
    // Four different values, none of them 0, so a reset or a copy from one to another would show.
    carController::accelFwd = 0.6f;
    carController::accelBack = -0.3f;
    carController::steerAmount = 0.2f;
    SteeringWheel::axis = -0.9f;
    call("VehicleHandBrake", true);
    call("VehicleHandBrake", false);
    EXPECT_EQ(carController::accelFwd, 0.6f);
    EXPECT_EQ(carController::accelBack, -0.3f);
    EXPECT_EQ(carController::steerAmount, 0.2f);
    EXPECT_EQ(SteeringWheel::axis, -0.9f);
}

TEST_F(OnScreenControls, EachFrameCopiesTheAxisIntoTheSteering) {
    SteeringWheel::axis = 0.75f;
    Time::beginFrame(kFrame);
    scene.startPhase();
    scene.updatePhase();
    EXPECT_EQ(carController::steerAmount, 0.75f);
    carController::steerAmount = 0;  // a vehicle controller made this frame resets it
    SteeringWheel::axis = -0.1f;
    // A second update with no new time frame: the copy is made on every update and does not depend
    // on the frame time.
    scene.updatePhase();
    EXPECT_EQ(carController::steerAmount, -0.1f);
}

}  // namespace
}  // namespace greenlight
