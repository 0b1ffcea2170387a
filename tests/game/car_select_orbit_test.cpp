/*
 * Checks the frame-by-frame arithmetic of the garage orbit, with no scene or camera. nextOrbit()
 * maps the old step and field of view, a speed, the touch state and the frame time to new values,
 * so each parameterised case is one call compared with hand-worked numbers.
 */
#include "game/car_select_orbit.hpp"

#include <gtest/gtest.h>

namespace greenlight {
namespace {

struct OrbitCase {
    const char* name;
    GarageOrbit now;
    OrbitTouch touch;
    float dt;
    GarageOrbit expected;
};

class GarageOrbitFrames : public ::testing::TestWithParam<OrbitCase> {};

TEST_P(GarageOrbitFrames, OneFrameOfTheOrbit) {
    const OrbitCase& c = GetParam();
    // The speed of 5 gives a drift target of 5 × 0.02 = 0.1, which does not grow with dt. The
    // rates do: 0.06 and 0.02 for a frame of 0.02 seconds, nothing for 0, and at most 1, so a long
    // frame cannot overshoot.
    GarageOrbit next = nextOrbit(c.now, 5, c.touch, c.dt);
    EXPECT_NEAR(next.step, c.expected.step, 1e-5f);
    EXPECT_NEAR(next.fieldOfView, c.expected.fieldOfView, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Garage, GarageOrbitFrames,
    ::testing::Values(
        // step + (5 × 0.02 − step) × 0.06; fov + (60 − fov) × 0.02
        OrbitCase{"NoFingerDriftsAndZoomsOut", {0, 50}, {0}, 0.02f, {0.006f, 50.2f}},
        OrbitCase{"TwoFingersDriftToo", {1, 55}, {2, true, 3}, 0.02f, {0.946f, 55.1f}},
        // A drag of 5 pixels counts as 2: step + (10 − step) × 0.06; fov clamped to 60 first.
        OrbitCase{"ADragIsClampedToTwoPixels", {0, 70}, {1, true, 5}, 0.02f, {0.6f, 59.8f}},
        OrbitCase{"ADragLeftTurnsLeft", {0, 60}, {1, true, -0.5f}, 0.02f, {-0.15f, 59.8f}},
        OrbitCase{"AVerticalDragSlowsTheSpin", {2, 60}, {1, true, 0}, 0.02f, {1.88f, 59.8f}},
        OrbitCase{"AFingerAtRestHoldsBoth", {3, 57}, {1, false, 0}, 0.02f, {3, 57}},
        // Rates above one frame's worth are capped: a long frame lands on the target.
        OrbitCase{"ALongFrameReachesTheTarget", {0, 40}, {0}, 1.5f, {0.1f, 60}},
        OrbitCase{"APausedGameHoldsTheOrbit", {0.4f, 55}, {0}, 0, {0.4f, 55}}),
    [](const ::testing::TestParamInfo<OrbitCase>& info) { return std::string(info.param.name); });

TEST(GarageOrbit, TheDriftSettlesAtAHundredthOfAPixelDragPerFrame) {
    GarageOrbit orbit{3, 45};
    // Each frame leaves 94 % of the gap in step and 98 % of the gap in field of view, so after
    // 5000 frames nothing measurable remains of 2.9 and 15.
    for (int i = 0; i < 5000; ++i) orbit = nextOrbit(orbit, 5, {0}, 0.02f);
    EXPECT_NEAR(orbit.step, 0.1f, 1e-4f);
    EXPECT_NEAR(orbit.fieldOfView, 60, 1e-3f);
}

}  // namespace
}  // namespace greenlight
