// What the controller shows and plays once per frame: the front wheels' shown steering
// angle pulled by keyboard and on-screen steering, the wheel spin with forward speed,
// the skid sound's mute edge and the engine pitch.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "vehicle/feedback_car.hpp"
#include "vehicle/feedback_rules.hpp"

namespace greenlight {
namespace {

using testing::FeedbackCar;

// Yaw of a rotation in degrees, in (−180, 180].
float yawOf(Quat q) {
    // A yaw of 350 comes back as −10, so steering to the left can be compared with a negative
    // expected angle; 180 itself stays as it is.
    const float y = q.eulerAngles().y;
    return y > 180 ? y - 360 : y;
}

// ---- shown steering angle ----

struct SteeringCase {
    // One steering input held still until the angle settles. The two keys and steerAmount are
    // separate inputs and may oppose each other.
    const char* name;
    float turnAngle, slerpTime;
    bool keyRight, keyLeft;  // D, A: moveH
    float steerAmount;
};

// Both roads pull in turn every frame; held still, the angle settles where the two
// pulls balance: A × ((1 − t) × h + s) ÷ (2 − t).
float settledAngle(const SteeringCase& c) {
    // Both keys together cancel to zero, the same as neither.
    const float h = (c.keyRight ? 1.0f : 0.0f) - (c.keyLeft ? 1.0f : 0.0f);
    const float t = c.slerpTime;
    // The keyboard pull comes first in a frame, so the on-screen pull after it weakens it by 1 −
    // t. For KeyLeftOnScreenHalfRight this is 30 × (0.8 × −1 + 0.5) ÷ 1.8 = −5: the key wins, but
    // only just. When both ask for full lock the fraction is 1 and the angle is the whole A.
    return c.turnAngle * ((1 - t) * h + c.steerAmount) / (2 - t);
}

class ShownSteering : public ::testing::TestWithParam<SteeringCase> {};

TEST_P(ShownSteering, SettlesWhereBothPullsBalance) {
    const SteeringCase& c = GetParam();
    FeedbackCar car;
    car.controller->TurnAngle = c.turnAngle;
    car.controller->slerpTime = c.slerpTime;
    carController::steerAmount = c.steerAmount;
    if (c.keyRight) car.input.keyDown(Key::D);
    if (c.keyLeft) car.input.keyDown(Key::A);

    // Long enough for the slowest row: with t = 0.05 each frame keeps 0.95² ≈ 0.90 of the
    // remaining error, which after 300 frames is far below the tolerance.
    car.frames(300);
    // Wheels 0 and 1 are the front pair and must reach the settled angle; 2 and 3 are the rear
    // pair.
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(yawOf(car.wheels[i].pivot->localRotation()), settledAngle(c), 0.01f)
            << "front wheel " << i;
    for (std::size_t i = 2; i < 4; ++i)
        EXPECT_NEAR(yawOf(car.wheels[i].pivot->localRotation()), 0.0f, 1e-4f) << "rear wheels do not steer";
    // This static outlives the car, so it is put back to zero before the next test.
    carController::steerAmount = 0;
}

INSTANTIATE_TEST_SUITE_P(
    KeysAndWheel, ShownSteering,
    ::testing::Values(SteeringCase{"BothFullRight", 30, 0.2f, true, false, 1},  // A
                      SteeringCase{"OnScreenOnly", 30, 0.2f, false, false, 1},  // A ÷ 1.8
                      SteeringCase{"KeyOnly", 30, 0.2f, true, false, 0},        // A × 0.8 ÷ 1.8
                      SteeringCase{"KeyLeftOnScreenHalfRight", 30, 0.2f, false, true, 0.5f},
                      SteeringCase{"OnScreenLeft", 40, 0.5f, false, false, -1},
                      SteeringCase{"BothLeftSlowPull", 25, 0.05f, false, true, -1},
                      SteeringCase{"Released", 30, 0.2f, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// With no input both pulls aim at zero, and each keeps 1 − t of the angle, hence the square. At t
// = 0.2 a frame keeps 0.64, so 16.67 degrees becomes about 10.67 and then 6.83.
TEST(ShownSteering, ReleasedDecaysByOneMinusTSquaredPerFrame) {
    FeedbackCar car;
    carController::steerAmount = 1;
    car.frames(300);
    carController::steerAmount = 0;
    const float t = car.controller->slerpTime;
    float expected = yawOf(car.wheels[0].pivot->localRotation());
    // The decay needs a real angle to start from; from zero every later comparison would pass
    // without testing anything.
    ASSERT_GT(expected, 10.0f);
    for (int frame = 0; frame < 5; ++frame) {
        car.frame();
        expected *= (1 - t) * (1 - t);
        EXPECT_NEAR(yawOf(car.wheels[0].pivot->localRotation()), expected, 1e-3f) << "frame " << frame;
    }
}

// Steering may replace only the yaw of the pivot. The 300 frames would also bring out a small loss
// of camber that adds up frame by frame.
TEST(ShownSteering, KeepsThePivotsOwnTiltAndCamber) {
    FeedbackCar car;
    Transform& pivot = *car.wheels[1].pivot;
    pivot.setLocalRotation(Quat::euler(0, 0, 6));  // camber
    carController::steerAmount = 1;
    car.frames(300);
    carController::steerAmount = 0;
    const Vec3 e = pivot.localRotation().eulerAngles();
    EXPECT_NEAR(e.z, 6.0f, 1e-3f);
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    // Only the on-screen pull acts, so the yaw settles at 30 ÷ 1.8, about 16.67 degrees, as in the
    // OnScreenOnly row.
    EXPECT_NEAR(yawOf(pivot.localRotation()), 30.0f / 1.8f, 0.01f);
}

// ---- wheel spin ----

struct SpinCase {
    // A negative dip sign means the mesh's forward axis ends below the horizontal, as when rolling
    // forward. Zero means there is no turn and so no sign to check.
    const char* name;
    float forwardSpeed;  // units/s, body axes
    float frontDipSign;  // sign of the mesh's forward axis' height after the frame
};

class WheelSpin : public ::testing::TestWithParam<SpinCase> {};

// A speed of 30 turns the wheel 10 degrees and −12 turns it 4 degrees the other way. The amount is
// per frame and not per second.
TEST_P(WheelSpin, TurnsAThirdOfForwardSpeedInDegreesEachFrame) {
    const SpinCase& c = GetParam();
    FeedbackCar car;
    car.controller->carVelocity = {0, 0, c.forwardSpeed};
    // The frame has to bring the mesh back to its pivot, which the position check at the end of
    // the loop confirms.
    car.wheels[3].mesh->setLocalPosition({0.01f, -0.02f, 0});  // knocked off its pivot
    car.frame();
    const float degrees = std::fabs(c.forwardSpeed) / 3;
    for (const FeedbackCar::Wheel& wheel : car.wheels) {
        const Vec3 forward = wheel.mesh->forward();
        // The angle between two directions has no sign, so this checks the amount only; the height
        // of the forward axis below tells which way the wheel turned.
        EXPECT_NEAR(angleBetween(forward, Vec3::forward()), degrees, 1e-3f);
        EXPECT_NEAR(forward.x, 0.0f, 1e-5f) << "turns about its right axis only";
        // Skipped for a standing wheel, whose forward height is zero and whose sign bit would mean
        // nothing.
        if (c.frontDipSign != 0) {
            EXPECT_EQ(std::signbit(forward.y), c.frontDipSign < 0);
        }
        EXPECT_EQ(wheel.mesh->localPosition(), Vec3::zero());
    }
}

INSTANTIATE_TEST_SUITE_P(ForwardAndBack, WheelSpin,
                         ::testing::Values(SpinCase{"Forward30", 30, -1},  // the front of the tyre rolls down
                                           SpinCase{"Reversing12", -12, +1}, SpinCase{"Standing", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Six frames of 15 ÷ 3 = 5 degrees must add up to 30. The mesh's rotation is read relative to its
// pivot, so the 20 degrees of steering do not count towards it.
TEST(WheelSpin, AddsUpFrameByFrameAboutTheSteeredPivot) {
    FeedbackCar car;
    car.wheels[0].pivot->setLocalRotation(Quat::euler(0, 20, 0));
    car.controller->TurnTires.clear();         // hold the pivot's angle still
    car.controller->carVelocity = {0, 0, 15};  // 5 degrees a frame
    car.frames(6);
    const Transform& mesh = *car.wheels[0].mesh;
    EXPECT_NEAR(angleBetween(mesh.localRotation(), Quat::identity()), 30.0f, 1e-3f);
    // A turn about the axle leaves the axle's own direction unchanged, so the right axes of mesh
    // and pivot must still coincide.
    EXPECT_NEAR(dot(mesh.right(), car.wheels[0].pivot->right()), 1.0f, 1e-5f)
        << "spins about the steered axle";
}

// ---- skid sound ----

struct SkidSoundCase {
    const char* name;
    bool grounded;
    float sideSpeed;  // units/s, body axes
    bool muted;
};

constexpr float kSkidEnable = 20;
// Built from the same margin constant as the rule, so the edge rows follow if that margin changes.
const float kSoundEdge = kSkidEnable - feedback::kSkidSoundMargin;
// The next float above the edge, the smallest step that must let the sound play. Together with the
// row exactly at the edge it pins a strict comparison.
const float kAboveSoundEdge = std::nextafter(kSoundEdge, std::numeric_limits<float>::infinity());

class SkidSound : public ::testing::TestWithParam<SkidSoundCase> {};

// Side speed counts by size, so sliding left behaves like sliding right, and being airborne mutes
// the sound even at 80.
TEST_P(SkidSound, PlaysOnlyOnTheGroundAboveSkidEnableLessATenth) {
    const SkidSoundCase& c = GetParam();
    FeedbackCar car;
    car.controller->SkidEnable = kSkidEnable;
    car.controller->grounded = c.grounded;
    car.controller->carVelocity = {c.sideSpeed, 0, 10};
    // Starts at the opposite of the expected state, so the row passes only if the frame really
    // sets it. The odd pitch on the next line does the same for the pitch.
    car.sounds[1]->setMute(!c.muted);
    car.sounds[1]->setPitch(1.7f);
    car.frame();
    EXPECT_EQ(car.sounds[1]->mute(), c.muted);
    EXPECT_EQ(car.sounds[1]->pitch(), 1.0f);
    EXPECT_FALSE(car.sounds[0]->mute()) << "the engine is never muted";
}

INSTANTIATE_TEST_SUITE_P(Edges, SkidSound,
                         ::testing::Values(SkidSoundCase{"Standing", true, 0, true},
                                           SkidSoundCase{"ExactlyAtTheEdge", true, kSoundEdge, true},
                                           SkidSoundCase{"JustAboveTheEdge", true, kAboveSoundEdge, false},
                                           SkidSoundCase{"SlidingLeft", true, -kAboveSoundEdge, false},
                                           SkidSoundCase{"ExactlyAtTheEdgeLeft", true, -kSoundEdge, true},
                                           SkidSoundCase{"AtSkidEnable", true, kSkidEnable, false},
                                           SkidSoundCase{"AirborneSliding", false, 80, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- engine pitch ----

struct PitchCase {
    // The expected pitch is twice the curve value, so 0.5 plays the sound as recorded and 1.0 at
    // double pitch.
    const char* name;
    int sounds;
    float curveValue;
    float pitch;  // of the engine sounds
};

// Differs from every pitch the rows expect, so an entry that was set cannot be mistaken for one
// left alone.
constexpr float kUntouched = 0.9f;  // a pitch nothing of the vehicle sets

class EnginePitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(EnginePitch, IsTwiceTheEngineCurve) {
    const PitchCase& c = GetParam();
    FeedbackCar::Options options;
    options.sounds = c.sounds;
    options.engineCurveValue = c.curveValue;
    FeedbackCar car(options);
    for (AudioSource* sound : car.sounds) sound->setPitch(kUntouched);
    car.frame();
    EXPECT_FLOAT_EQ(car.sounds[0]->pitch(), c.pitch);
    EXPECT_EQ(car.sounds[1]->pitch(), 1.0f) << "the skid sound plays at its own pitch";
    // Entry 0 and, where there is one, entry 2 are engine sounds and share the same pitch; entry 1
    // between them is the skid sound.
    if (c.sounds > 2) {
        EXPECT_FLOAT_EQ(car.sounds[2]->pitch(), c.pitch);
    }
    // Only the row with four sounds gets into this loop.
    for (std::size_t i = 3; i < car.sounds.size(); ++i)
        EXPECT_EQ(car.sounds[i]->pitch(), kUntouched) << "only the first three entries are the vehicle's";
}

INSTANTIATE_TEST_SUITE_P(Curves, EnginePitch,
                         ::testing::Values(PitchCase{"HalfIsAsRecorded", 2, 0.5f, 1.0f},
                                           PitchCase{"TopOfTheCurve", 2, 1.0f, 2.0f},
                                           PitchCase{"SecondEngineFollows", 3, 0.7f, 1.4f},
                                           PitchCase{"FourthEntryUntouched", 4, 0.6f, 1.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnginePitch, AnUnsetEngineSoundIsSkipped) {
    FeedbackCar::Options options;
    options.sounds = 3;
    options.engineCurveValue = 0.8f;
    FeedbackCar car(options);
    // Only the controller's reference is cleared; the source stays in car.sounds, so its pitch can
    // still be read. The second engine must still get 2 × 0.8 = 1.6.
    car.controller->engineSounds[0] = nullptr;
    car.sounds[0]->setPitch(kUntouched);
    car.frame();
    EXPECT_FLOAT_EQ(car.sounds[2]->pitch(), 1.6f);
    EXPECT_EQ(car.sounds[0]->pitch(), kUntouched);
}

}  // namespace
}  // namespace greenlight
