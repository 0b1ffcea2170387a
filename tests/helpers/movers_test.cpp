// Sine movers and rotators, and the constant rotator: where they put their objects over
// time, that a pause holds them, that hazards with bodies move with the physics, and
// that their predictions come true.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.hpp"
#include "helpers/constant_rotator.hpp"
#include "helpers/sine_mover.hpp"
#include "helpers/sine_rotator.hpp"
#include "helpers/sine_wave.hpp"
#include "helpers_fixture.hpp"

namespace greenlight::testing {
namespace {

struct WaveCase {
    float amplitude, period, phase, time, expected;
};

// Phase is a share of the period: 0.25 starts at the peak, and 0.5 plus one second of a period of
// 4 is 0.75 of a turn, so -2. At 10000.5 s a period of 2 has gone round 5000 times and a quarter,
// which gives the peak of 1.
TEST(SineWave, FollowsAmplitudePeriodAndPhase) {
    const WaveCase cases[] = {
        {2, 4, 0, 0, 0},     {2, 4, 0, 1, 2}, {2, 4, 0, 3, -2},       {2, 4, 0.25f, 0, 2},
        {2, 4, 0.5f, 1, -2}, {3, 2, 0, 2, 0}, {1, 2, 0, 10000.5f, 1},  // long runs keep precision
        {2, 0, 0.25f, 7, 2},                                           // no period: held at its phase
    };
    for (const WaveCase& c : cases)
        EXPECT_NEAR(sineWave(c.amplitude, c.period, c.phase, c.time), c.expected, 1e-4f)
            << "amplitude " << c.amplitude << " period " << c.period << " phase " << c.phase << " t "
            << c.time;
}

class Movers : public HelpersTest {};

TEST_F(Movers, SineMoverSwingsAlongItsOwnAxisAsPlaced) {
    // Turned a quarter right, the block's own x axis points along world −z.
    load(R"({"objects": [{"id": "block", "transform": {"position": [5, 1, 0], "rotation": [0, 90, 0]},
        "components": [{"type": "SineMover", "fields": {"axis": [1, 0, 0], "amplitude": 2, "period": 4}}]}]})");
    Transform& block = object("block").transform();
    // A quarter of the 4 s period: the full amplitude of 2 along the block's x, so world z is -2.
    // Two seconds later, at three quarters, it is at the other end.
    runFor(1);
    EXPECT_NEAR(block.position().z, -2, 0.02f);
    // Keeping x at 5 shows that the swing is added to the placed position and not measured from
    // the origin.
    EXPECT_NEAR(block.position().x, 5, 1e-3f);
    runFor(2);
    EXPECT_NEAR(block.position().z, 2, 0.02f);
    runFor(1);
    EXPECT_NEAR(block.position().z, 0, 0.02f) << "a whole period brings it back where it was placed";
}

TEST_F(Movers, APausedGameHoldsThemStill) {
    load(R"({"objects": [
        {"id": "block", "components": [{"type": "SineMover", "fields": {"amplitude": 2, "period": 4}}]},
        {"id": "gate", "components": [{"type": "SineRotator", "fields": {"angle": 40, "period": 3}}]},
        {"id": "sail", "components": [{"type": "ConstantRotator", "fields": {"speed": 90}}]}]})");
    // Half a second in, all three are between the ends of their swings or turning steadily, so any
    // further movement would show.
    runFor(0.5f);
    const Vec3 at = object("block").transform().position();
    const Quat gate = object("gate").transform().rotation();
    const Quat sail = object("sail").transform().rotation();
    Time::setTimeScale(0);
    // Sixty frames still run at time scale 0; what stands still is the scaled time that moves
    // these objects.
    runFor(1);
    EXPECT_EQ(object("block").transform().position(), at);
    EXPECT_LT(angleBetween(object("gate").transform().rotation(), gate), 1e-3f);
    EXPECT_LT(angleBetween(object("sail").transform().rotation(), sail), 1e-3f);
}

TEST_F(Movers, PredictionsComeTrue) {
    load(R"({"objects": [
        {"id": "block", "transform": {"position": [0, 1, 0]},
         "components": [{"type": "SineMover", "fields": {"axis": [0, 0, 1], "amplitude": 3, "period": 2.5, "phase": 0.1}}]},
        {"id": "pivot", "components": [{"type": "SineRotator", "fields": {"angle": 50, "period": 1.7}}]}]})");
    runFor(0.4f);
    // 0.75 s is 45 whole frames, so the run below stops at the predicted time. A span between two
    // frames would be rounded by runFor and miss it.
    const Vec3 predicted = component<SineMover>("block").localPositionAfter(0.75f);
    const Quat turned = component<SineRotator>("pivot").localRotationAfter(0.75f);
    runFor(0.75f);
    // The predictions are in the parent's space, so they are compared with the local position and
    // rotation.
    EXPECT_LT(distance(object("block").transform().localPosition(), predicted), 1e-3f);
    EXPECT_LT(angleBetween(object("pivot").transform().localRotation(), turned), 0.05f);
}

// The weight has no mover of its own and is carried as the pivot's child. Hanging 4 below y 6, at
// 30 degrees it is 4 * sin 30 = 2 to the side and 6 - 4 * cos 30, about 2.54, high.
TEST_F(Movers, APendulumSwingsWhatHangsFromIt) {
    load(R"({"objects": [
        {"id": "pivot", "transform": {"position": [0, 6, 0]},
         "components": [{"type": "SineRotator", "fields": {"axis": [0, 0, 1], "angle": 30, "period": 2}}]},
        {"id": "weight", "parent": "pivot", "transform": {"position": [0, -4, 0]}}]})");
    Transform& weight = object("weight").transform();
    runFor(0.5f);  // a quarter period: the full swing to one side
    // Either side will do here, so the size alone is checked. The signed value is kept below, to
    // compare with the swing half a period later.
    EXPECT_NEAR(std::fabs(weight.position().x), 4 * std::sin(30 * kDegToRad), 0.02f);
    EXPECT_NEAR(weight.position().y, 6 - 4 * std::cos(30 * kDegToRad), 0.02f);
    const float firstSide = weight.position().x;
    runFor(1);
    EXPECT_NEAR(weight.position().x, -firstSide, 0.03f) << "half a period later it is out on the other side";
}

TEST_F(Movers, ASlidingHazardWithABodyPushesWhatIsInItsWay) {
    // The block slides along x through where the crate stands; moved in the physics
    // steps as a kinematic body, it shoves the crate instead of passing through it.
    load(R"({"objects": [
        {"id": "ground", "transform": {"position": [0, -0.5, 0]},
         "components": [{"type": "BoxCollider", "fields": {"size": [60, 1, 60]}}]},
        {"id": "slider", "transform": {"position": [0, 0.75, 0]},
         "components": [{"type": "BoxCollider", "fields": {"size": [1, 1.5, 3]}},
                        {"type": "RigidBody", "fields": {"isKinematic": true, "useGravity": false}},
                        {"type": "SineMover", "fields": {"amplitude": 4, "period": 4}}]},
        {"id": "crate", "transform": {"position": [2, 0.5, 0]},
         "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
                        {"type": "RigidBody", "fields": {"mass": 20}}]}]})");
    // At 1.2 s the slider has just turned back from its far end at 4 and is at 4 * sin(108°),
    // about 3.8. Both boxes are 1 wide, so they touch once their centres are 1 apart, with the
    // slider at x 1. A crate that was passed through would still be at 2.
    runFor(1.2f);
    EXPECT_GT(object("crate").transform().position().x, 3.4f);
}

struct SpinCase {
    const char* name;
    float speed, timeScale, seconds, expectedHeading;
};

class ConstantSpin : public HelpersTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(ConstantSpin, TurnsAtItsSpeedInScaledTime) {
    const SpinCase& c = GetParam();
    load(R"({"objects": [{"id": "sail", "components": [{"type": "ConstantRotator", "fields": {"speed": )" +
         std::to_string(c.speed) + "}}]}]}");
    // This slows the rotator, not the run: runFor still counts unscaled frame time, so half scale
    // for 1 s turns 90 * 0.5 = 45 degrees.
    Time::setTimeScale(c.timeScale);
    runFor(c.seconds);
    EXPECT_NEAR(object("sail").transform().eulerAngles().y, c.expectedHeading, 0.6f);
}

// Headings are expected in the range 0 to 360: 200 degrees a second for 2 s is 400, which reads as
// 40, and a turn of -30 reads as 330.
INSTANTIATE_TEST_SUITE_P(Rates, ConstantSpin,
                         ::testing::Values(SpinCase{"QuarterTurnInASecond", 90, 1, 1, 90},
                                           SpinCase{"HalfSpeedAtHalfTimeScale", 90, 0.5f, 1, 45},
                                           SpinCase{"NegativeTurnsLeft", -30, 1, 1, 330},
                                           SpinCase{"KeepsGoingPastAFullTurn", 200, 1, 2, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace greenlight::testing
