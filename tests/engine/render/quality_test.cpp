#include "engine/render/quality.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace greenlight {
namespace {

constexpr double kBudget = 1.0 / 60;

// A frame whose fill cost grows with the rendered area, as on a software rasteriser:
// `fixed` seconds whatever the scale, `fill` seconds more at full resolution.
struct Machine {
    double fixed;
    double fill;
    // What each level's fill costs against low's (low, medium, high).
    std::array<double, 3> levels{1.0, 1.15, 1.5};
    double levelFactor(Quality q) const { return levels[static_cast<std::size_t>(q)]; }
    double frame(const QualityGovernor& g) const {
        return fixed + fill * levelFactor(g.quality()) * g.renderScale() * g.renderScale();
    }
};

void run(QualityGovernor& governor, const Machine& machine, int frames) {
    for (int i = 0; i < frames; ++i) governor.frameDone(machine.frame(governor), kBudget);
}

TEST(QualityGovernor, ShrinksTheSceneUntilFramesFitTheirBudgetAndStaysThere) {
    QualityGovernor governor(Quality::Medium, false);
    const Machine slow{0.004, 0.030};
    run(governor, slow, 400);
    const float settled = governor.renderScale();
    EXPECT_LT(settled, 0.8f);
    EXPECT_LE(slow.frame(governor), kBudget);
    // Settled: it does not keep hunting.
    run(governor, slow, 200);
    EXPECT_EQ(governor.renderScale(), settled);
    EXPECT_EQ(governor.quality(), Quality::Medium) << "a fixed level stays";
}

TEST(QualityGovernor, ShrinksUntilTheOccasionalCostlierFrameFitsToo) {
    // One frame in eight costs twice the fill (a core that woke late): the mean of a
    // window fits its aim well before that frame fits its budget.
    const Machine machine{0.005, 0.020};
    QualityGovernor governor(Quality::Medium, false);
    auto cost = [&](int frame) {
        const double s = governor.renderScale();
        return machine.fixed + machine.fill * s * s * (frame % 8 == 7 ? 2.0 : 1.0);
    };
    for (int i = 0; i < 800; ++i) governor.frameDone(cost(i), kBudget);
    EXPECT_LE(cost(7), kBudget) << "the costlier frame is on time, at scale " << governor.renderScale();
    const float settled = governor.renderScale();
    EXPECT_GT(settled, qualityLimits(Quality::Medium).lowestRenderScale) << "no smaller than it needs";
    for (int i = 0; i < 400; ++i) governor.frameDone(cost(i), kBudget);
    EXPECT_EQ(governor.renderScale(), settled) << "settled: it does not hunt";
}

TEST(QualityGovernor, GrowsBackToFullResolutionWhenThereIsRoom) {
    QualityGovernor governor(Quality::High, false);
    run(governor, {0.004, 0.040}, 200);
    ASSERT_LT(governor.renderScale(), 1.0f);
    run(governor, {0.002, 0.004}, 400);
    EXPECT_EQ(governor.renderScale(), 1.0f);
}

TEST(QualityGovernor, AFastMachineThatStartsSmallIsSharpWithinAFewWindows) {
    // A software rasteriser starts at the lowest scale; with room to spare the picture is
    // full size again before the player has looked at it for long.
    QualityGovernor governor(Quality::Low, false, 0.0f);
    ASSERT_FLOAT_EQ(governor.renderScale(), qualityLimits(Quality::Low).lowestRenderScale);
    run(governor, {0.001, 0.002}, 6 * QualityGovernor::kWindow);
    EXPECT_EQ(governor.renderScale(), 1.0f);
}

TEST(QualityGovernor, AStillSceneShrinksToItsShareOfTheProcessorAndGrowsBackWhenTouched) {
    // Eight rasteriser threads: each frame is quick but costs eight times its time in
    // processor. At rest (15 frames a second, a fifth of a core) that is too much.
    constexpr int kThreads = 8;
    constexpr double kRestBudget = 0.2 / 15;
    const Machine manyThreads{0.0005, 0.004};
    QualityGovernor governor(Quality::Low, false);
    auto rest = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            const double seconds = manyThreads.frame(governor);
            governor.frameDone(seconds, kBudget,
                               QualityGovernor::ProcessorUse{kThreads * seconds, kRestBudget});
        }
    };
    rest(200);
    EXPECT_LT(governor.renderScale(), 1.0f);
    EXPECT_LE(kThreads * manyThreads.frame(governor), kRestBudget) << "at scale " << governor.renderScale();
    EXPECT_GT(governor.renderScale(), qualityLimits(Quality::Low).lowestRenderScale)
        << "no smaller than it needs";

    // Touched again: only the frame's time counts, and that has room for full size.
    run(governor, manyThreads, 100);
    EXPECT_EQ(governor.renderScale(), 1.0f);

    // A processor share with room to spare changes nothing.
    QualityGovernor roomy(Quality::Low, false);
    for (int i = 0; i < 200; ++i)
        roomy.frameDone(manyThreads.frame(roomy), kBudget, QualityGovernor::ProcessorUse{0.001, kRestBudget});
    EXPECT_EQ(roomy.renderScale(), 1.0f);
}

TEST(QualityGovernor, NeverGoesBelowTheLevelsLowestScale) {
    for (Quality q : {Quality::Low, Quality::Medium, Quality::High}) {
        QualityGovernor governor(q, false);
        run(governor, {0.050, 0.100}, 400);
        EXPECT_FLOAT_EQ(governor.renderScale(), qualityLimits(q).lowestRenderScale) << qualityName(q);
        const float steps = governor.renderScale() * QualityGovernor::kScaleSteps;
        EXPECT_FLOAT_EQ(steps, std::round(steps)) << "scales come in whole steps";
    }
}

TEST(QualityGovernor, AutomaticModeDropsALevelOnlyWhenTheScaleIsNotEnough) {
    // Fits at High by shrinking the scene: the level stays.
    QualityGovernor fits(Quality::High, true);
    run(fits, {0.004, 0.010}, 600);
    EXPECT_EQ(fits.quality(), Quality::High);

    // Too slow even at High's lowest scale: down to where it fits.
    QualityGovernor weak(Quality::High, true);
    run(weak, {0.004, 0.045}, 600);
    EXPECT_LT(weak.quality(), Quality::High);
    EXPECT_LE(Machine({0.004, 0.045}).frame(weak), kBudget);

    // A machine with room to spare climbs back to High.
    run(weak, {0.001, 0.003}, 2000);
    EXPECT_EQ(weak.quality(), Quality::High);
    EXPECT_EQ(weak.renderScale(), 1.0f);
}

TEST(QualityGovernor, AMachineWithRoomClimbsToTheLevelItCanAfford) {
    // Low's frames take 0.53 of the aim, medium's 0.58, high's 0.71, as on a
    // software rasteriser with many cores: each level up fits, so it is taken.
    const Machine roomy{0.002, 0.005};
    QualityGovernor governor(Quality::Low, true);
    run(governor, roomy, 600 * QualityGovernor::kWindow);
    EXPECT_EQ(governor.quality(), Quality::High);
    EXPECT_EQ(governor.renderScale(), 1.0f);
    EXPECT_LE(roomy.frame(governor), kBudget);

    // Where medium fits and high would not even at its lowest scale, it stops at medium.
    const Machine middling{0.002, 0.005, {1.0, 1.15, 6.0}};
    QualityGovernor stops(Quality::Low, true);
    run(stops, middling, 600 * QualityGovernor::kWindow);
    EXPECT_EQ(stops.quality(), Quality::Medium);
}

TEST(QualityGovernor, ARiseTheMachineCannotAffordIsTriedLessAndLessOften) {
    // High looks affordable from medium's frames but costs far more than that.
    const Machine deceptive{0.002, 0.005, {1.0, 1.15, 5.0}};
    QualityGovernor governor(Quality::Medium, true);
    std::vector<int> tries;  // the windows at which high was tried
    for (int window = 0; window < 4000; ++window) {
        const bool wasHigh = governor.quality() == Quality::High;
        run(governor, deceptive, QualityGovernor::kWindow);
        if (!wasHigh && governor.quality() == Quality::High) tries.push_back(window);
    }
    ASSERT_GE(tries.size(), 4u);
    for (std::size_t i = 2; i < tries.size(); ++i)
        EXPECT_GE(tries[i] - tries[i - 1], tries[i - 1] - tries[i - 2]) << "try " << i;
    EXPECT_GE(tries.back() - tries[tries.size() - 2], 4 * (tries[1] - tries[0]))
        << "the waits grow several-fold";
    EXPECT_LT(tries.size(), 4000u / 200) << "and the game is at high for few of its frames";
}

TEST(QualityGovernor, AMachineFarBehindDropsALevelEachWindowWithoutShrinkingFirst) {
    // Several times the budget at High: the first window's frames already show it.
    const Machine farBehind{0.004, 0.060};
    QualityGovernor governor(Quality::High, true);
    run(governor, farBehind, QualityGovernor::kWindow);
    EXPECT_EQ(governor.quality(), Quality::Medium);
    run(governor, farBehind, QualityGovernor::kWindow);
    EXPECT_EQ(governor.quality(), Quality::Low);

    // Only somewhat over: the scale goes first, and the level stays for now.
    QualityGovernor somewhatOver(Quality::High, true);
    run(somewhatOver, {0.004, 0.014}, QualityGovernor::kWindow);
    EXPECT_EQ(somewhatOver.quality(), Quality::High);
    EXPECT_LT(somewhatOver.renderScale(), 1.0f);
}

TEST(Quality, NamesReadBackAndLowerLevelsCostLess) {
    for (Quality q : {Quality::Low, Quality::Medium, Quality::High})
        EXPECT_EQ(qualityFromName(qualityName(q)), q);
    EXPECT_FALSE(qualityFromName("ultra"));
    const QualityLimits low = qualityLimits(Quality::Low), high = qualityLimits(Quality::High);
    EXPECT_LT(low.shadowMapSize, high.shadowMapSize);
    EXPECT_LT(low.shadowDistance, high.shadowDistance);
    EXPECT_LT(low.drawDistance, high.drawDistance);
    EXPECT_LE(low.lowestRenderScale, high.lowestRenderScale);
}

}  // namespace
}  // namespace greenlight
