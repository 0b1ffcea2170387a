// The buoyancy of a floating body, step by step in a small world: the lift at the
// sample points, its damping by the vertical speed, the water's friction, where water
// is found, and the two rocking waves.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/app/frame_loop.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_devices.hpp"
#include "water/buoyancy.hpp"
#include "water/water_world.hpp"

namespace greenlight {
namespace {

using buoyancy::Side;
using testing::WaterWorld;

constexpr float kTolerance = 1e-3f;  // newtons, after reading the force back through a step

// The body's sample points are 0.5 either side of its origin at its own height.
TEST(FloatingBody, AtTheSurfaceTheFourLiftsCarryExactlyTheWeightStraightUp) {
    WaterWorld world;
    world.addPool("Pool", 0);
    world.addBody({0, 0, 0});
    world.start();
    const Vec3 f = world.forceFrom({});
    EXPECT_NEAR(f.y, WaterWorld::kWeight, kTolerance);
    EXPECT_NEAR(f.x, 0, kTolerance);
    EXPECT_NEAR(f.z, 0, kTolerance);
    EXPECT_NEAR(world.body->angularVelocity().length(), 0, 1e-4f)
        << "equal lifts at the four points turn nothing";
}

TEST(FloatingBody, TheLiftGrowsWithDepthAndScalesWithTheCoefficient) {
    struct Case {
        float depth, coefficient, weights;
    };
    for (const Case& c : {Case{0.5f, 1, 1.5f}, Case{2, 1, 3}, Case{0.5f, 2, 3}, Case{0, 0.5f, 0.5f}}) {
        SCOPED_TRACE(::testing::Message() << "depth " << c.depth << ", coefficient " << c.coefficient);
        WaterWorld world;
        world.addPool("Pool", 0);
        world.addBody({0, -c.depth, 0}).floatCoefficent = c.coefficient;
        world.start();
        EXPECT_NEAR(world.forceFrom({}).y, c.weights * WaterWorld::kWeight, kTolerance);
    }
}

TEST(FloatingBody, RisingAtOneUnitASecondAtTheSurfaceGetsNoForceAndFasterIsPulledDown) {
    struct Case {
        float rising, weights;
    };
    for (const Case& c : {Case{1, 0}, Case{2, -1}, Case{-1, 2}}) {
        SCOPED_TRACE(::testing::Message() << "rising at " << c.rising);
        WaterWorld world;
        world.addPool("Pool", 0);
        world.addBody({0, 0, 0}).waterFriction = 1;
        world.start();
        EXPECT_NEAR(world.forceFrom({0, c.rising, 0}).y, c.weights * WaterWorld::kWeight, kTolerance);
    }
}

TEST(FloatingBody, WithSomePointsDryOnlyTheWetOnesArePushedAndNothingIsDamped) {
    WaterWorld world;
    // The pool ends at z = 0.2: the front point (z = 0.5) is outside, the others in.
    world.addPool("Pool", 0, {0, 0, -19.8f});
    world.addBody({0, -0.5f, 0}).waterFriction = 0.5f;
    world.start();
    const Vec3 f = world.forceFrom({2, 0, 0}, {0, 1, 0});
    EXPECT_NEAR(f.y, 3 * 1.5f * WaterWorld::kWeight / 4, kTolerance);
    EXPECT_NEAR(world.body->velocity().x, 2, 1e-4f);
    // The wet back lifts, the dry front does not: the body pitches nose down.
    const Vec3 spin = world.body->transform().inverseTransformDirection(world.body->angularVelocity());
    EXPECT_GT(spin.x, 0.01f);
    EXPECT_NEAR(spin.y, 1, 1e-3f);
}

TEST(FloatingBody, WithAllFourWetTheSpeedsFallToTheWaterFrictionEachStep) {
    WaterWorld world;
    world.addPool("Pool", 0);
    world.addBody({0, 0, 0});  // default friction 0.7
    world.start();
    const Vec3 f = world.forceFrom({3, 0, -2}, {0, 2, 0}, /*damping=*/0.7f);
    EXPECT_NEAR(world.body->velocity().x, 2.1f, 1e-4f);
    EXPECT_NEAR(world.body->velocity().z, -1.4f, 1e-4f);
    EXPECT_NEAR(world.body->angularVelocity().y, 1.4f, 1e-3f);
    EXPECT_NEAR(f.y, WaterWorld::kWeight, kTolerance) << "on top of the lift";
}

TEST(FloatingBody, BelowTheGlobalLevelAPointIsWetWithASurfaceAtZeroBeforeAnyPool) {
    // 5 below the origin: k = 1 + 5 against a surface height of 0, never the pool's -4.5.
    for (bool withPool : {false, true}) {
        SCOPED_TRACE(withPool ? "inside a pool" : "no pool");
        WaterWorld world;
        if (withPool) world.addPool("Pool", -4.5f);
        world.addBody({0, -5, 0}).waterLevel = -3;
        world.start();
        EXPECT_NEAR(world.forceFrom({}).y, 6 * WaterWorld::kWeight, kTolerance);
    }
}

TEST(FloatingBody, OfTwoOverlappingPoolsTheOneListedFirstGivesTheSurface) {
    WaterWorld world;
    WaterPool& low = world.addPool("Low", 0);
    world.addPool("High", 1);
    world.addBody({0, -0.5f, 0});
    world.start();
    EXPECT_NEAR(world.forceFrom({}).y, 1.5f * WaterWorld::kWeight, kTolerance);
    // Re-enabled, the low pool goes to the end of the list: the high one answers first.
    low.setEnabled(false);
    low.setEnabled(true);
    EXPECT_NEAR(world.forceFrom({}).y, 2.5f * WaterWorld::kWeight, kTolerance);
}

TEST(FloatingBody, ThePoolsSurfaceIsItsPositionPlusTheBoxCentreAndHalfItsHeight) {
    WaterWorld world;
    SceneObject& o = world.scene().createObject("Pool");
    o.transform().setPosition({0, 2, 0});
    BoxCollider& box = o.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = {0, -3, 0};
    box.size = {40, 4, 40};  // top at 2 − 3 + 2 = 1
    o.addComponent<WaterPool>();
    world.addBody({0, 0.5f, 0});
    world.start();
    EXPECT_NEAR(world.forceFrom({}).y, 1.5f * WaterWorld::kWeight, kTolerance);
}

TEST(FloatingBody, SamplePointsSitAroundTheOffsetCentreInTheBodysAxes) {
    WaterWorld world;
    FloatingPhysicSystem& floating = world.addBody({10, 2, 3});
    floating.boatCenterOffset = {1, 2, 3};
    floating.boatLenght = 4;
    floating.boatWidth = 2;
    floating.transform().setRotation(Quat::euler(0, 90, 0));  // forward is +x, right is −z
    const buoyancy::SamplePoints p = floating.samplePoints();
    auto near = [](Vec3 a, Vec3 b) { return distance(a, b) < 1e-4f; };
    // Centre: (10, 2, 3) + right·1 + up·2 + forward·3 = (13, 4, 2).
    EXPECT_TRUE(near(p.back, {11, 4, 2}));
    EXPECT_TRUE(near(p.front, {15, 4, 2}));
    EXPECT_TRUE(near(p.left, {13, 4, 3}));
    EXPECT_TRUE(near(p.right, {13, 4, 1}));
}

TEST(FloatingBody, WaveTermsAreComparedWithTheSurfaceHeightNotWithZero) {
    struct Case {
        Side side;
        float surface, waveX, waveY, k;
    };
    // A wet point at the surface: k is 1 plus what its wave term adds.
    for (const Case& c : {Case{Side::Back, 0, -0.3f, 0, 0.7f}, Case{Side::Back, 0, 0.3f, 0, 1},
                          Case{Side::Front, 0, 0.3f, 0, 0.7f}, Case{Side::Front, 0, -0.3f, 0, 1},
                          Case{Side::Left, 0, 0, -0.3f, 0.7f}, Case{Side::Right, 0, 0, 0.3f, 0.7f},
                          Case{Side::Right, 0, 0.3f, -0.3f, 1},
                          // Above a surface at 2 every wave is "below": the back always adds
                          // its term, the front never.
                          Case{Side::Back, 2, 0.3f, 0, 1.3f}, Case{Side::Front, 2, 0.3f, 0, 1},
                          // Below a surface at −2, the other way round.
                          Case{Side::Back, -2, -0.3f, 0, 1}, Case{Side::Front, -2, -0.3f, 0, 1.3f}}) {
        SCOPED_TRACE(::testing::Message()
                     << "side " << static_cast<int>(c.side) << ", surface " << c.surface);
        EXPECT_NEAR(buoyancy::liftFactor(c.side, c.surface, c.surface, c.waveX, c.waveY), c.k, 1e-6f);
    }
}

TEST(FloatingBody, TheFirstStepWithWavesFlipsBothDirectionsAndMovesEachTermItsShare) {
    WaterWorld world;
    world.addPool("Pool", 0);
    FloatingPhysicSystem& floating = world.addBody({0, 0, 0});
    floating.waveScale = 0.7f;  // with the default speed 0.7: 1.4 % of the way per 0.02 s step
    world.start();
    EXPECT_EQ(floating.waves().dirX, 1);
    world.forceFrom({});
    FloatingPhysicSystem::Waves w = floating.waves();
    EXPECT_EQ(w.dirX, -1);
    EXPECT_EQ(w.dirY, -1);
    EXPECT_FALSE(w.invertXTime);
    EXPECT_FALSE(w.invertYTime);
    EXPECT_NEAR(w.powerX, -0.7f * 0.014f, 1e-7f);
    EXPECT_NEAR(w.powerY, -0.7f * 0.014f, 1e-7f);
    world.forceFrom({});
    EXPECT_NEAR(floating.waves().powerX, -0.0098f + (-0.7f + 0.0098f) * 0.014f, 1e-7f);
    EXPECT_EQ(floating.waves().dirX, -1) << "no second flip before the wait is over";
}

TEST(FloatingBody, TheWaveTermsOfTheLastStepTiltTheBody) {
    WaterWorld world;
    world.addPool("Pool", 0);
    FloatingPhysicSystem& floating = world.addBody({0, 0, 0});
    floating.waveScale = 0.7f;
    world.start();
    // The first step pushes with the terms at 0 (they move after the forces): no turn.
    world.forceFrom({});
    EXPECT_NEAR(world.body->angularVelocity().length(), 0, 1e-5f);
    // From then on the negative terms lower the back and the left lift.
    world.forceFrom({});
    const Vec3 spin = world.body->transform().inverseTransformDirection(world.body->angularVelocity());
    EXPECT_LT(spin.x, -1e-5f) << "the back sinks: nose up";
    EXPECT_GT(spin.z, 1e-5f) << "the left sinks";
}

TEST(FloatingBody, WavesOffHoldBothTermsAtZeroAndStartNoFlips) {
    WaterWorld world;
    world.addPool("Pool", 0);
    FloatingPhysicSystem& floating = world.addBody({0, 0, 0});
    floating.waveScale = 0;
    world.start();
    for (int i = 0; i < 5; ++i) world.forceFrom({});
    const FloatingPhysicSystem::Waves w = floating.waves();
    EXPECT_EQ(w.powerX, 0);
    EXPECT_EQ(w.powerY, 0);
    EXPECT_EQ(w.dirX, 1);
    EXPECT_TRUE(w.invertXTime);
}

// The flips on the game clock: each direction waits 2 to 3.5 s of scaled time, the two
// independently, and not at all while the game is paused.
TEST(FloatingBody, WaveDirectionsFlipAgainAfterWaitsOfTwoToThreeAndAHalfSecondsOfGameTime) {
    Engine engine(GREENLIGHT_CONTENT_DIR);
    WaterWorld world;
    world.addPool("Pool", 0);
    FloatingPhysicSystem& floating = world.addBody({0, 0, 0});
    floating.waveScale = 0.7f;
    world.handTo(engine);
    InputDevices devices;
    FrameLoop loop(engine, devices);
    constexpr float kFrame = 1.0f / 60;
    std::vector<float> flipsX, flipsY;
    float dirX = 1, dirY = 1;
    auto run = [&](float seconds) {
        for (int frames = static_cast<int>(std::lround(seconds / kFrame)); frames > 0; --frames) {
            loop.runFrame(kFrame);
            const FloatingPhysicSystem::Waves w = floating.waves();
            if (w.dirX != dirX) flipsX.push_back(Time::time());
            if (w.dirY != dirY) flipsY.push_back(Time::time());
            dirX = w.dirX;
            dirY = w.dirY;
        }
    };
    run(40);
    for (const auto* flips : {&flipsX, &flipsY}) {
        ASSERT_GE(flips->size(), 11u);
        EXPECT_LE(flips->front(), 2 * kFrame) << "the first flip comes with the first step";
        for (std::size_t i = 1; i < flips->size(); ++i) {
            const float wait = (*flips)[i] - (*flips)[i - 1];
            // The wait ends in a frame's routine phase; the flip comes with the next step.
            EXPECT_GE(wait, 2.0f - 1e-4f);
            EXPECT_LE(wait, 3.5f + 2 * kFrame + 1e-4f);
        }
    }
    EXPECT_NE(flipsX, flipsY) << "the two directions wait independently";

    const std::size_t before = flipsX.size() + flipsY.size();
    Time::setTimeScale(0);
    run(8);
    EXPECT_EQ(flipsX.size() + flipsY.size(), before) << "paused, no wait runs down";
    Time::setTimeScale(1);
}

// Fields set in code skip the loader's ranges; the physics layer still refuses what
// would put a NaN or an infinity into the world, with one error naming the body.
TEST(FloatingBody, ABadFieldNeverBringsANonFiniteNumberIntoTheWorld) {
    struct Case {
        const char* what;
        void (*spoil)(FloatingPhysicSystem&);
        bool refused;
    };
    for (const Case& c :
         {Case{"boatLenght 0", [](FloatingPhysicSystem& f) { f.boatLenght = 0; }, false},
          Case{"boatWidth 0", [](FloatingPhysicSystem& f) { f.boatWidth = 0; }, false},
          Case{"huge floatCoefficent", [](FloatingPhysicSystem& f) { f.floatCoefficent = 1e38f; }, true},
          Case{"infinite waveScale",
               [](FloatingPhysicSystem& f) { f.waveScale = std::numeric_limits<float>::infinity(); }, true},
          Case{"huge waterFriction", [](FloatingPhysicSystem& f) { f.waterFriction = 1e38f; }, true}}) {
        SCOPED_TRACE(c.what);
        WaterWorld world;
        world.addPool("Pool", 0);
        FloatingPhysicSystem& floating = world.addBody({0, -0.2f, 0});
        c.spoil(floating);
        world.body->useGravity = true;
        world.start();
        for (int i = 0; i < 50; ++i) world.step();
        EXPECT_TRUE(world.body->velocity().isFinite());
        EXPECT_TRUE(world.body->angularVelocity().isFinite());
        EXPECT_TRUE(world.body->transform().position().isFinite());
        ASSERT_EQ(world.errors.size(), c.refused ? 1u : 0u) << "one error for the body, not one a step";
        if (c.refused) {
            EXPECT_NE(world.errors[0].find("Boat"), std::string::npos) << world.errors[0];
        }
    }
}

}  // namespace
}  // namespace greenlight
