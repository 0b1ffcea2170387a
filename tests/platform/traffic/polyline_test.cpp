// Paths by distance along them: points and directions, clamped at the ends of an open
// path and wrapped round a closed one.

#include "platform/traffic/polyline.hpp"

#include <gtest/gtest.h>

namespace greenlight {
namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Polyline, MeasuresByDistanceAndClampsAnOpenPath) {
    Polyline p({{0, 0, 0}, {0, 0, 10}, {5, 0, 10}});
    EXPECT_FLOAT_EQ(p.length(), 15);
    expectNear(p.pointAt(4), {0, 0, 4});
    expectNear(p.pointAt(12), {2, 0, 10});
    expectNear(p.directionAt(12), {1, 0, 0});
    expectNear(p.pointAt(-3), {0, 0, 0});
    expectNear(p.pointAt(99), {5, 0, 10});
}

TEST(Polyline, WrapsRoundAClosedPath) {
    Polyline square({{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}}, true);
    EXPECT_FLOAT_EQ(square.length(), 16);
    expectNear(square.pointAt(15), {1, 0, 0});
    expectNear(square.pointAt(17), {0, 0, 1});
    expectNear(square.pointAt(-1), {1, 0, 0});
    expectNear(square.directionAt(14), {-1, 0, 0});
    EXPECT_FLOAT_EQ(square.wrap(-2), 14);
}

TEST(Polyline, FewerThanTwoPointsIsNoPath) {
    Polyline single({{1, 2, 3}});
    EXPECT_TRUE(single.empty());
    EXPECT_FLOAT_EQ(single.length(), 0);
    expectNear(single.pointAt(5), {0, 0, 0});
}

}  // namespace
}  // namespace greenlight
