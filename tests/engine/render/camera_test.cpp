#include "engine/render/camera.hpp"

#include <gtest/gtest.h>

namespace greenlight {
namespace {

constexpr Viewport kHd{1280, 720};

struct Projected {
    const char* name;
    Camera camera;
    Vec3 world;
    float expectedX, expectedY, expectedDepth;
};

class WorldToScreen : public ::testing::TestWithParam<Projected> {};

TEST_P(WorldToScreen, PlacesPointsWhereTheViewerSeesThem) {
    const Projected& p = GetParam();
    const Vec3 s = worldToScreen(p.camera, kHd, p.world);
    EXPECT_NEAR(s.x, p.expectedX, 0.05f);
    EXPECT_NEAR(s.y, p.expectedY, 0.05f);
    EXPECT_NEAR(s.z, p.expectedDepth, 1e-3f);
}

// With a 90° vertical field of view a point as far up as it is ahead lands on the top
// edge, and with aspect 16:9 one as far right as 16/9 of its distance on the right edge.
Camera fov90At(Vec3 position, Quat rotation = Quat::identity()) {
    Camera c;
    c.position = position;
    c.rotation = rotation;
    c.fieldOfView = 90;
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldToScreen,
    ::testing::Values(
        Projected{"straightAhead", fov90At({0, 0, 0}), {0, 0, 10}, 640, 360, 10},
        Projected{"rightOfCentreLandsRight", fov90At({0, 0, 0}), {16.0f / 9.0f * 5, 0, 10}, 960, 360, 10},
        Projected{"aboveLandsNearerTheTop", fov90At({0, 0, 0}), {0, 10, 10}, 640, 0, 10},
        Projected{"belowLandsNearerTheBottom", fov90At({0, 0, 0}), {0, -5, 10}, 640, 540, 10},
        Projected{"cameraMovedKeepsItsOwnCentre", fov90At({3, 2, -4}), {3, 2, 6}, 640, 360, 10},
        // Turned 90° right (about +y), the camera looks along +x; +z is then on its left.
        Projected{"turnedRightLooksAlongX",
                  fov90At({0, 0, 0}, Quat::angleAxis(90, Vec3::up())),
                  {10, 0, 0},
                  640,
                  360,
                  10},
        Projected{"turnedRightSeesForwardOnItsLeft",
                  fov90At({0, 0, 0}, Quat::angleAxis(90, Vec3::up())),
                  {10, 0, 16.0f / 9.0f * 5},
                  320,
                  360,
                  10},
        // Pitched down 90° (about +x), the camera looks at the ground; forward is screen-up.
        Projected{"pitchedDownSeesForwardUpScreen",
                  fov90At({0, 10, 0}, Quat::angleAxis(90, Vec3::right())),
                  {0, 0, 5},
                  640,
                  180,
                  10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorldToScreenBehind, ReportsNegativeDepthForPointsBehindTheCamera) {
    const Camera c = fov90At({0, 0, 0});
    EXPECT_LT(worldToScreen(c, kHd, {1, 0, -5}).z, 0);
    EXPECT_NEAR(worldToScreen(c, kHd, {1, 0, -5}).z, -5, 1e-4f);
}

TEST(WorldToScreenViewport, ScalesToTheViewportSize) {
    const Camera c = fov90At({0, 0, 0});
    const Vec3 small = worldToScreen(c, {640, 360}, {2, 1, 10});
    const Vec3 large = worldToScreen(c, kHd, {2, 1, 10});
    EXPECT_NEAR(large.x, small.x * 2, 1e-3f);
    EXPECT_NEAR(large.y, small.y * 2, 1e-3f);
}

}  // namespace
}  // namespace greenlight
