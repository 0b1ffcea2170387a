/*
 * Checks the shapes that a partly filled image is cut into, in a unit square with y pointing down.
 * Each test passes a method, amount, origin and direction to fillPieces and measures the
 * four-cornered pieces that come back. Radial fills are judged by total area and by the angle
 * where the sweep ends, linear ones by the corners of their single strip.
 */
#include "engine/ui/fill_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace greenlight {
namespace {

using ui::FillMethod;
using ui::FillPieces;
using ui::FillSettings;

float area(const ui::FillPiece& p) {
    // Shoelace over the four corners; a repeated corner adds nothing.
    float twice = 0;
    for (int k = 0; k < 4; ++k) twice += p[k].x * p[(k + 1) % 4].y - p[(k + 1) % 4].x * p[k].y;
    // The sign of the sum depends on the winding, so it is dropped. For the whole square the sum
    // is 2 or -2, and the area 1.
    return std::fabs(twice) / 2;
}

float totalArea(const FillPieces& pieces) {
    float sum = 0;
    // Overlapping pieces would be counted twice, so a match with the amount also speaks against
    // overlaps.
    for (int i = 0; i < pieces.count; ++i) sum += area(pieces.pieces[i]);
    return sum;
}

// Degrees clockwise on the screen (y down) from straight down, in [0, 360).
float clockwiseFromBottom(Vec2 unitPoint) {
    float dx = unitPoint.x - 0.5f, dy = unitPoint.y - 0.5f;
    // The middle of the left edge has dx = -0.5 and dy = 0, which gives atan2(0.5, 0) = 90
    // degrees, a quarter turn clockwise from the bottom.
    float deg = std::atan2(-dx, dy) * kRadToDeg;
    return deg < 0 ? deg + 360 : deg;
}

TEST(RadialFill, CoversTheSquareInProportionAtEachCornerAngle) {
    // Only multiples of an eighth are used, because there each 45 degree step cuts off a triangle
    // of area 1/8. Between them area and angle are not proportional.
    for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}) {
        FillPieces p = ui::fillPieces({FillMethod::Radial360, amount, 0, true});
        EXPECT_NEAR(totalArea(p), amount, 1e-5f) << amount;
    }
    EXPECT_EQ(ui::fillPieces({FillMethod::Radial360, 0, 0, true}).count, 0);
}

TEST(RadialFill, TheSweepEndsAtTheAngleOfTheAmount) {
    struct Case {
        float amount;
        int origin;
        bool clockwise;
        float endDegrees;  // clockwise from straight down, as the player sees it
    };
    // Origins 0 to 3 start at the bottom, right, top and left, or 0, 270, 180 and 90 degrees. For
    // the last case, 90 - 0.9 * 360 = -234, which is 126 after adding a full turn.
    const Case cases[] = {{0.1f, 0, true, 36},   {0.3f, 0, true, 108},  {0.6f, 0, true, 216},
                          {0.1f, 0, false, 324}, {0.25f, 2, true, 270}, {0.05f, 1, true, 288},
                          {0.9f, 3, false, 126}};
    for (const Case& c : cases) {
        FillPieces p = ui::fillPieces({FillMethod::Radial360, c.amount, c.origin, c.clockwise});
        ASSERT_GT(p.count, 0);
        // This relies on the pieces coming in sweep order, with corner 2 of the last one at the
        // sweep's end.
        const ui::FillPiece& last = p.pieces[p.count - 1];
        EXPECT_NEAR(clockwiseFromBottom(last[2]), c.endDegrees, 1e-2f) << c.amount << " from " << c.origin;
        // Every piece is a triangle from the centre out to the square's edge.
        for (int i = 0; i < p.count; ++i) {
            EXPECT_EQ(p.pieces[i][0], (Vec2{0.5f, 0.5f}));
            for (int k = 1; k < 4; ++k) {
                Vec2 v = p.pieces[i][k];
                bool onEdge = std::fabs(v.x) < 1e-5f || std::fabs(v.x - 1) < 1e-5f ||
                              std::fabs(v.y) < 1e-5f || std::fabs(v.y - 1) < 1e-5f;
                EXPECT_TRUE(onEdge) << v.x << "," << v.y;
            }
        }
    }
}

TEST(RadialFill, AQuarterFromTheBottomClockwiseIsTheLowerLeftQuarter) {
    // Clockwise on screen from 6 o'clock goes to 9 o'clock: the lower-left quadrant.
    FillPieces p = ui::fillPieces({FillMethod::Radial360, 0.25f, 0, true});
    for (int i = 0; i < p.count; ++i)
        for (const Vec2& v : p.pieces[i]) {
            EXPECT_LE(v.x, 0.5f + 1e-5f);
            EXPECT_GE(v.y, 0.5f - 1e-5f);
        }
}

TEST(LinearFill, ShowsTheStripFromItsOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        Vec2 topLeft, bottomRight;
    };
    // With y down, vertical origin 0 is the bottom: an amount of 0.3 shows y from 0.7 to 1. Corner
    // 0 is the top left and corner 2 the bottom right.
    const Case cases[] = {{FillMethod::Horizontal, 0, {0, 0}, {0.3f, 1}},
                          {FillMethod::Horizontal, 1, {0.7f, 0}, {1, 1}},
                          {FillMethod::Vertical, 0, {0, 0.7f}, {1, 1}},
                          {FillMethod::Vertical, 1, {0, 0}, {1, 0.3f}}};
    for (const Case& c : cases) {
        FillPieces p = ui::fillPieces({c.method, 0.3f, c.origin, true});
        ASSERT_EQ(p.count, 1);
        EXPECT_NEAR(p.pieces[0][0].x, c.topLeft.x, 1e-6f);
        EXPECT_NEAR(p.pieces[0][0].y, c.topLeft.y, 1e-6f);
        EXPECT_NEAR(p.pieces[0][2].x, c.bottomRight.x, 1e-6f);
        EXPECT_NEAR(p.pieces[0][2].y, c.bottomRight.y, 1e-6f);
    }
    // No fill method: the whole image, whatever the amount says.
    FillPieces whole = ui::fillPieces({FillMethod::None, 0.2f, 0, true});
    ASSERT_EQ(whole.count, 1);
    EXPECT_FLOAT_EQ(totalArea(whole), 1);
}

}  // namespace
}  // namespace greenlight
