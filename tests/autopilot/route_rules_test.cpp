// The autopilot's reading of a route (where a car is along it, how sharply it turns,
// how fast it may be driven with the bends ahead) and its rules for the wheel, the
// pedal and a planned change of speed.

#include <gtest/gtest.h>

#include <cmath>

#include "autopilot/driving_rules.hpp"
#include "autopilot/route_path.hpp"

namespace greenlight {
namespace {

// A straight of `straight` units along +z, then a quarter circle of `radius` to the right.
RoutePath straightThenBend(float straight, float radius, float speed = 30) {
    std::vector<RoutePoint> points;
    for (float z = 0; z <= straight; z += 4) points.push_back({{0, 0, z}, speed});
    for (int i = 1; i <= 24; ++i) {
        const float a = (kPi / 2) * static_cast<float>(i) / 24;
        points.push_back({{radius - radius * std::cos(a), 0, straight + radius * std::sin(a)}, speed});
    }
    return RoutePath(points);
}

TEST(RoutePath, MeasuresAlongItsPointsAndFindsWhereACarIs) {
    const RoutePath route({{{0, 0, 0}}, {{0, 0, 10}}, {{10, 0, 10}}});
    EXPECT_FLOAT_EQ(route.length(), 20);
    EXPECT_LT(distance(route.pointAt(15), {5, 0, 10}), 1e-4f);
    EXPECT_LT(distance(route.directionAt(15), {1, 0, 0}), 1e-4f);
    // A car beside the first leg, a little off the line, and one past the corner.
    EXPECT_NEAR(route.locate({1.5f, 0.8f, 4}, 0, 20), 4, 1e-4f);
    EXPECT_NEAR(route.locate({7, 0, 11}, 0, 20), 17, 1e-4f);
    // Only the stretch asked about is searched: a car can not jump back down the route.
    EXPECT_NEAR(route.locate({0, 0, 1}, 12, 20), 12, 1e-4f);
}

TEST(RoutePath, CurvatureIsOneOverTheBendsRadius) {
    const RoutePath route = straightThenBend(100, 40);
    EXPECT_NEAR(route.curvatureAt(40), 0, 1e-4f);
    const float middle = 100 + 40 * kPi / 4;
    EXPECT_NEAR(route.curvatureAt(middle), 1.0f / 40, 0.003f);
}

TEST(RoutePath, SafeSpeedSlowsInTimeForTheBendAhead) {
    const SpeedLimits limits;
    const RoutePath route = straightThenBend(200, 30);
    const float inBend = std::sqrt(limits.sideAcceleration * 30);
    const float bendStart = 200;
    // Far off, the route's own pace; in the bend, what the side grip allows; on the way
    // in, never faster than braking can bring down to that in time.
    EXPECT_NEAR(safeSpeed(route, 0, limits), 30, 1e-3f);
    EXPECT_NEAR(safeSpeed(route, bendStart + 20, limits), inBend, 0.6f);
    for (float before : {10.0f, 30.0f, 60.0f}) {
        const float allowed = safeSpeed(route, bendStart - before, limits);
        EXPECT_LE(allowed, std::sqrt(inBend * inBend + 2 * limits.braking * (before + 6)) + 0.5f) << before;
        EXPECT_GT(allowed, inBend) << before;
    }
}

TEST(RoutePath, AStretchsOwnPaceAndLeastSpeedCount) {
    RoutePath route({{{0, 0, 0}, 30, 0}, {{0, 0, 40}, 12, 22}, {{0, 0, 80}, 30, 0}, {{0, 0, 200}, 30, 0}});
    EXPECT_FLOAT_EQ(route.speedAt(50), 12);
    EXPECT_FLOAT_EQ(route.minSpeedAt(50), 22);
    EXPECT_FLOAT_EQ(route.minSpeedAt(10), 0);
    EXPECT_LT(safeSpeed(route, 30), 20) << "braking for the slow stretch starts before it";
}

TEST(DrivingRules, SteersTowardTheAimAndLessWhileAlreadyTurning) {
    EXPECT_GT(autopilot::steering(0.2f, 10, 15, 0), 0) << "aim to the right: steer right";
    EXPECT_LT(autopilot::steering(-0.2f, 10, 15, 0), 0);
    EXPECT_FLOAT_EQ(autopilot::steering(0, 10, 15, 0), 0);
    EXPECT_LT(autopilot::steering(0.2f, 10, 15, 0.6f), autopilot::steering(0.2f, 10, 15, 0))
        << "a body already turning fast gets less wheel";
    EXPECT_EQ(autopilot::steering(1.5f, 5, 25, 0), 1.0f) << "never past full lock";
    EXPECT_EQ(autopilot::steering(-1.5f, 5, 25, 0), -1.0f);
}

struct PedalCase {
    float speed, wanted, low, high;
};

TEST(DrivingRules, PedalPressesBelowTheWishPushesBackAboveAndLetsGoAtRest) {
    const PedalCase cases[] = {
        {0, 20, 1, 1},         // far below: flat out
        {18, 20, 0.5f, 1},     // a little below: pressed
        {20, 20, 0.1f, 0.3f},  // at it: a little push against the drag
        {26, 20, -1, -0.5f},   // above: the pedal's reverse brakes
        {0.3f, 0, 0, 0},       // standing and meant to: nothing
        {8, 0, -1, -1},        // to stop from speed: full reverse
    };
    for (const PedalCase& c : cases) {
        const float p = autopilot::pedal(c.speed, c.wanted);
        EXPECT_GE(p, c.low) << c.speed << " toward " << c.wanted;
        EXPECT_LE(p, c.high) << c.speed << " toward " << c.wanted;
    }
}

struct PlanCase {
    float speed, wanted;
};

TEST(DrivePlan, TimeToCoverUndoesDistanceAfter) {
    const autopilot::DrivePlan plan;
    const PlanCase cases[] = {{0, 20}, {10, 25}, {25, 10}, {15, 15}, {30, 5}};
    for (const PlanCase& c : cases) {
        for (float t : {0.3f, 1.0f, 2.5f, 6.0f}) {
            const float d = plan.distanceAfter(c.speed, c.wanted, t);
            EXPECT_NEAR(plan.timeToCover(c.speed, c.wanted, d), t, 1e-3f)
                << c.speed << " toward " << c.wanted << " for " << t << " s";
        }
    }
    // Speeding up by its rate until the wish, then holding it.
    EXPECT_FLOAT_EQ(plan.speedAfter(0, 20, 1), plan.accelerate);
    EXPECT_FLOAT_EQ(plan.speedAfter(0, 20, 100), 20);
    EXPECT_FLOAT_EQ(plan.speedAfter(20, 0, 100), 0);
    EXPECT_GT(plan.timeToCover(10, 0, 100), 1e6f) << "slowing to a stop it never gets there";
}

}  // namespace
}  // namespace greenlight
