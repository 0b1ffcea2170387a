/*
 * Checks the line lists that debug shapes leave behind, by measuring the segments instead of
 * expecting a certain order. Each test fills its own DebugDraw and reads the lines back.
 */
#include "engine/render/debug_draw.hpp"

#include <gtest/gtest.h>

#include <map>

namespace greenlight {
namespace {

TEST(DebugDraw, WireBoxDrawsTwelveEdgesOfItsSize) {
    DebugDraw draw;
    const Color yellow{1, 0.92156863f, 0.015686275f, 1};
    draw.wireBox({0, 1, 0}, {5, 0.02f, 10}, yellow);
    ASSERT_EQ(draw.lines().size(), 12u);
    // Rounding to whole centimetres keeps float error from splitting a group: 0.02 becomes 2.
    // Three groups of four account for all twelve edges.
    std::map<int, int> byLength;  // length in centimetres → edges
    for (const DebugLine& l : draw.lines()) {
        EXPECT_EQ(l.color, yellow);
        ++byLength[static_cast<int>(std::lround((l.to - l.from).length() * 100))];
    }
    EXPECT_EQ(byLength[500], 4);
    EXPECT_EQ(byLength[2], 4);
    EXPECT_EQ(byLength[1000], 4);
}

TEST(DebugDraw, TurnedWireBoxTurnsItsCorners) {
    DebugDraw draw;
    draw.wireBox({0, 0, 0}, {2, 2, 4}, {1, 0, 1, 1}, Quat::angleAxis(90, Vec3::up()));
    // Half of the 4-unit side is 2; an unturned box would reach only 1 along x.
    float maxX = 0;
    for (const DebugLine& l : draw.lines()) maxX = std::max(maxX, std::fabs(l.from.x));
    EXPECT_NEAR(maxX, 2, 1e-5f) << "the 4 m side now runs along x";
}

TEST(DebugDraw, WireSphereStaysOnItsRadiusAndClearKeepsNothing) {
    DebugDraw draw;
    draw.wireSphere({1, 2, 3}, 0.5f, {1, 0, 0, 1});
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(draw.lines().empty());
    for (const DebugLine& l : draw.lines()) {
        EXPECT_NEAR(distance(l.from, {1, 2, 3}), 0.5f, 1e-5f);
        EXPECT_NEAR(distance(l.to, {1, 2, 3}), 0.5f, 1e-5f);
    }
    draw.clear();
    EXPECT_TRUE(draw.lines().empty());
}

}  // namespace
}  // namespace greenlight
