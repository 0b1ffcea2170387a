/*
 * Checks the basic shapes against sizes and areas known from geometry. One parameterised test puts
 * the same demands on every closed shape, from a table that pairs a builder with its expected
 * bounds and surface area. Separate tests cover what that table cannot show: the flat caps of a
 * cylinder, the vertices and uvs of each box face, and the plane, which is open and so has an area
 * vector that does not cancel.
 */
#include "engine/render/mesh_shapes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mesh_checks.hpp"

namespace greenlight {
namespace {

using testing::expectNear;
using testing::expectWellFormed;
using testing::totalArea;
using testing::totalAreaVector;

// One row of the table. The builder is a function, so the mesh is made inside the test that uses
// it. The tolerance has to cover the area lost by replacing curves with flat facets, so it is
// small for the box and wider for round shapes.
struct ClosedShape {
    std::string name;
    std::function<MeshData()> build;
    Vec3 boundsSize;
    float surfaceArea;  // of the ideal shape; the tessellated one is a little less
    float areaTolerance;
};

class ClosedShapes : public ::testing::TestWithParam<ClosedShape> {};

TEST_P(ClosedShapes, AreWatertightOutwardFacingAndSizedAsAsked) {
    const ClosedShape& shape = GetParam();
    const MeshData mesh = shape.build();
    expectWellFormed(mesh);
    ASSERT_EQ(mesh.submeshes.size(), 1u);
    // The single submesh must cover every index, or part of the shape would belong to no slot.
    EXPECT_EQ(mesh.submeshes[0].indexCount, mesh.indices.size());

    const Bounds b = mesh.bounds();
    expectNear(b.size(), shape.boundsSize, 1e-3f);
    expectNear(b.center, Vec3::zero(), 1e-3f);
    // A missing face or cap, or one wound the wrong way, leaves an unbalanced sum.
    expectNear(totalAreaVector(mesh), Vec3::zero(), 1e-3f);
    EXPECT_NEAR(totalArea(mesh), shape.surfaceArea, shape.areaTolerance);
    // Every normal points away from the centre (all these shapes are convex).
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        EXPECT_GT(dot(mesh.normals[i], mesh.positions[i]), 0) << "vertex " << i;
    }
}

// Expected areas follow from the dimensions. The box has pairs of 2, 8 and 4, making 28. A
// capsule's height includes its caps: height 3 with radius 0.5 leaves a straight part of 2, so the
// area is π + 2π. When the height is below the diameter, as with 0.2 against 1, the result is
// expected to be a plain sphere: bounds of 1 and area π.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosedShapes,
    ::testing::Values(
        ClosedShape{"box",
                    [] {
                        return boxMesh({2, 1, 4});
                    },
                    {2, 1, 4},
                    2 * (2 + 8 + 4),
                    1e-4f},
        ClosedShape{"cylinderY",
                    [] { return cylinderMesh(0.5f, 2, Axis::Y, 48); },
                    {1, 2, 1},
                    2 * kPi * 0.5f * 2 + 2 * kPi * 0.25f,
                    0.05f},
        ClosedShape{"wheelAlongX",
                    [] { return cylinderMesh(0.34f, 0.25f, Axis::X, 32); },
                    {0.25f, 0.68f, 0.68f},
                    2 * kPi * 0.34f * 0.25f + 2 * kPi * 0.34f * 0.34f,
                    0.02f},
        ClosedShape{"sphere", [] { return sphereMesh(1.5f, 48, 32); }, {3, 3, 3}, 4 * kPi * 2.25f, 0.2f},
        ClosedShape{"capsuleY",
                    [] { return capsuleMesh(0.5f, 3, Axis::Y, 48, 16); },
                    {1, 3, 1},
                    4 * kPi * 0.25f + 2 * kPi * 0.5f * 2,
                    0.05f},
        ClosedShape{"capsuleAlongZ",
                    [] { return capsuleMesh(0.25f, 1, Axis::Z, 32, 8); },
                    {0.5f, 0.5f, 1},
                    4 * kPi * 0.0625f + 2 * kPi * 0.25f * 0.5f,
                    0.02f},
        ClosedShape{
            "capsuleShorterThanItsCaps", [] { return capsuleMesh(0.5f, 0.2f); }, {1, 1, 1}, kPi, 0.08f}),
    [](const auto& info) { return info.param.name; });

TEST(CylinderMesh, HasFlatCapsAtBothEndsOfItsAxis) {
    const float radius = 0.4f, height = 0.3f;
    const MeshData mesh = cylinderMesh(radius, height, Axis::X, 20);
    float capArea[2] = {0, 0};  // +x, −x
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vec3 face = testing::faceNormal(mesh, t);
        // Side facets have normals at right angles to the x axis, so this leaves just the two
        // caps.
        if (std::fabs(face.normalized().x) < 0.999f) continue;
        const int side = face.x > 0 ? 0 : 1;
        capArea[side] += face.length() * 0.5f;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(mesh.positions[mesh.indices[t + k]].x, side == 0 ? height / 2 : -height / 2, 1e-5f);
            // Cap corners need normals straight along the axis. Sharing vertices with the side
            // wall would bend them and shade the rim as if it were round.
            expectNear(mesh.normals[mesh.indices[t + k]], {side == 0 ? 1.0f : -1.0f, 0, 0});
        }
    }
    // A 20-gon inscribed in the circle.
    const float polygonArea = 0.5f * 20 * radius * radius * std::sin(2 * kPi / 20);
    // About 0.494, against 0.503 for the full circle, so the tight tolerance tells the two apart.
    EXPECT_NEAR(capArea[0], polygonArea, 1e-4f);
    EXPECT_NEAR(capArea[1], polygonArea, 1e-4f);
}

// Faces meet at right angles, so corners cannot share normals: 6 faces × 4 vertices make 24, not
// 8. The loop relies on each face's four vertices being consecutive.
TEST(BoxMesh, GivesEachFaceItsOwnVerticesAndFullUvs) {
    const MeshData mesh = boxMesh({1, 1, 1});
    EXPECT_EQ(mesh.vertexCount(), 24u);
    EXPECT_EQ(mesh.triangleCount(), 12u);
    for (std::size_t face = 0; face < 6; ++face) {
        // The minima start at 1 and the maxima at 0, so only corners that really reach both ends
        // of the range give 0 and 1.
        float uMin = 1, uMax = 0, vMin = 1, vMax = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const Vec2 uv = mesh.uvs[face * 4 + k];
            uMin = std::min(uMin, uv.x), uMax = std::max(uMax, uv.x);
            vMin = std::min(vMin, uv.y), vMax = std::max(vMax, uv.y);
            EXPECT_EQ(mesh.normals[face * 4 + k], mesh.normals[face * 4]);
        }
        EXPECT_EQ(uMin, 0);
        EXPECT_EQ(uMax, 1);
        EXPECT_EQ(vMin, 0);
        EXPECT_EQ(vMax, 1);
    }
}

// 5 × 2 cells need 6 × 3 = 18 vertices and 20 triangles. The uvs run from 0 to 1 across the plane:
// x = -5 gives u = 0 and x = 5 gives u = 1.
TEST(PlaneMesh, LiesFlatFacingUpWithUvsAlongXAndZ) {
    const MeshData mesh = planeMesh({10, 4}, 5, 2);
    expectWellFormed(mesh);
    EXPECT_EQ(mesh.vertexCount(), 6u * 3u);
    EXPECT_EQ(mesh.triangleCount(), 5u * 2u * 2u);
    expectNear(mesh.bounds().size(), {10, 0, 4});
    expectNear(totalAreaVector(mesh), {0, 40, 0}, 1e-3f);
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        EXPECT_NEAR(mesh.uvs[i].x, mesh.positions[i].x / 10 + 0.5f, 1e-5f);
        EXPECT_NEAR(mesh.uvs[i].y, mesh.positions[i].z / 4 + 0.5f, 1e-5f);
    }
}

}  // namespace
}  // namespace greenlight
