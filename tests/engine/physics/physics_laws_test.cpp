/*
 * Checks the arithmetic of the physics rules with plain calls and hand-worked numbers, with no
 * scene or running world. The drag, material and spin tests pass values in and compare what comes
 * back. The shape tests first build a ShapeSpec from sizes and an object's scale, then pass it on,
 * with a pose where bounds are wanted, to measure its bounds, volume or inner radius. The tests
 * share no state and can run in any order.
 */
#include "engine/physics/physics_laws.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/shape_geometry.hpp"

namespace greenlight::physics {
namespace {

TEST(DragLaw, DividesVelocityByOnePlusDragTimesStep) {
    // The divisor is 1 + 5 * 0.02 = 1.1 for all three components, so drag shortens the velocity
    // without turning it.
    Vec3 v = applyDrag({10, -4, 2}, 5.0f, 0.02f);
    EXPECT_FLOAT_EQ(v.x, 10 / 1.1f);
    EXPECT_FLOAT_EQ(v.y, -4 / 1.1f);
    EXPECT_FLOAT_EQ(v.z, 2 / 1.1f);
    EXPECT_EQ(applyDrag({3, 0, 0}, 0.0f, 0.02f), (Vec3{3, 0, 0}));
    EXPECT_EQ(applyDrag({3, 0, 0}, -1.0f, 0.02f), (Vec3{3, 0, 0}))
        << "negative drag must not speed a body up";
}

TEST(DragLaw, RepeatedStepsSettleAtTheTerminalSpeed) {
    // A constant push a and the law v <- (v + a*dt) / (1 + c*dt) meet at a / c.
    const float a = 9.81f, c = 2.0f, dt = 0.02f;
    float v = 0;
    // The push goes in before the drag, as the law has it. Each step divides the gap to 9.81 / 2 =
    // 4.905 by 1.04, so after 2000 steps only float rounding is left.
    for (int i = 0; i < 2000; ++i) v = applyDrag({v + a * dt, 0, 0}, c, dt).x;
    EXPECT_NEAR(v, terminalSpeed(a, c), 1e-3f);
    EXPECT_NEAR(terminalSpeed(a, c), a / c, 1e-6f);
    EXPECT_TRUE(std::isinf(terminalSpeed(a, 0.0f)));
}

struct CombineCase {
    float a;
    MaterialCombine modeA;
    float b;
    MaterialCombine modeB;
    float expected;
};

TEST(MaterialCombineRule, LaterModesWinAndEachComputesItsValue) {
    using M = MaterialCombine;
    // The numbers are picked so that the result tells which mode won: in the third row Minimum
    // would give 0.5 and Multiply gives 0.3.
    const CombineCase cases[] = {
        {0.6f, M::Average, 0.0f, M::Average, 0.3f},
        {0.6f, M::Average, 0.2f, M::Minimum, 0.2f},   // Minimum beats Average
        {0.6f, M::Multiply, 0.5f, M::Minimum, 0.3f},  // Multiply beats Minimum
        {0.6f, M::Multiply, 0.5f, M::Maximum, 0.6f},  // Maximum beats all
        {0.1f, M::Maximum, 0.9f, M::Average, 0.9f},   // whichever side asks for it
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(combineMaterial(c.a, c.modeA, c.b, c.modeB), c.expected);
        EXPECT_FLOAT_EQ(combineMaterial(c.b, c.modeB, c.a, c.modeA), c.expected)
            << "order of the pair must not matter";
    }
}

TEST(AngularSpeedCap, ShortensFastSpinsKeepingTheirAxis) {
    // The length is 50, so the spin is scaled by 7 / 50 to (0, 4.2, 5.6).
    Vec3 w = clampAngularVelocity({0, 30, 40}, 7.0f);
    EXPECT_NEAR(w.length(), 7.0f, 1e-5f);
    EXPECT_NEAR(w.y / w.z, 0.75f, 1e-5f);
    EXPECT_EQ(clampAngularVelocity({1, 2, 3}, 7.0f), (Vec3{1, 2, 3}));
}

TEST(ShapeGeometry, ScaledShapesFollowTheirObjectsScale) {
    ShapeSpec box = boxShape({2, 1, 4}, {1, -3, 0.5f});
    EXPECT_EQ(box.halfExtents, (Vec3{1, 1.5f, 1})) << "a mirrored axis still has a positive size";

    EXPECT_FLOAT_EQ(sphereShape(0.5f, {1, 3, 2}).radius, 1.5f) << "a sphere takes the largest scale";

    ShapeSpec capsule = capsuleShape(0.5f, 2.0f, CapsuleAxis::Z, {2, 3, 4});
    // Height follows the capsule's own axis, 2 * 4 = 8, and the radius is 0.5 * max(2, 3) = 1.5.
    EXPECT_FLOAT_EQ(capsule.height, 8.0f);
    EXPECT_FLOAT_EQ(capsule.radius, 1.5f) << "radius from the larger of the two other axes";
}

TEST(ShapeGeometry, BoundsOfTurnedShapes) {
    ShapeSpec box = boxShape({2, 2, 2}, Vec3::one());
    Bounds turned = shapeBounds(box, {{1, 2, 3}, Quat::angleAxis(45, Vec3::up())});
    EXPECT_EQ(turned.center, (Vec3{1, 2, 3}));
    // Half sides of 1 turned by 45 degrees reach cos 45 + sin 45 = sqrt(2) along x and z.
    EXPECT_NEAR(turned.extents.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(turned.extents.y, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.extents.z, std::sqrt(2.0f), 1e-5f);

    // A Y capsule 3 long, 0.5 thick, laid along x.
    ShapeSpec capsule = capsuleShape(0.5f, 3.0f, CapsuleAxis::Y, Vec3::one());
    Bounds lying = shapeBounds(capsule, {{}, Quat::angleAxis(90, Vec3::forward())});
    EXPECT_NEAR(lying.extents.x, 1.5f, 1e-5f);
    EXPECT_NEAR(lying.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(lying.extents.z, 0.5f, 1e-5f);
    EXPECT_TRUE(lying.contains({1.4f, 0, 0}));
    EXPECT_FALSE(lying.contains({0, 0.6f, 0}));
}

TEST(ShapeGeometry, VolumesAndInnerRadii) {
    EXPECT_FLOAT_EQ(shapeVolume(boxShape({1, 2, 3}, Vec3::one())), 6.0f);
    EXPECT_NEAR(shapeVolume(sphereShape(1, Vec3::one())), 4.18879f, 1e-4f);
    // A capsule 2 end to end with radius 0.5: a unit cylinder and a ball.
    EXPECT_NEAR(shapeVolume(capsuleShape(0.5f, 2, CapsuleAxis::Y, Vec3::one())), kPi * 0.25f + 4.18879f / 8,
                1e-4f);
    // A box's inner radius is half its thinnest side, here 0.2 / 2.
    EXPECT_FLOAT_EQ(innerRadius(boxShape({4, 0.2f, 4}, Vec3::one())), 0.1f);
    EXPECT_FLOAT_EQ(innerRadius(capsuleShape(0.3f, 2, CapsuleAxis::X, Vec3::one())), 0.3f);
}

}  // namespace
}  // namespace greenlight::physics
