/*
 * Checks the meshes built from a path or an outline: road strips, extruded prisms and closed
 * belts. Each test builds a mesh from a few points whose lengths and areas can be worked out by
 * hand, then compares positions, normals, uvs and summed triangle areas with them. For the closed
 * solids a zero total area vector shows that no face is absent or turned round. Input that cannot
 * give a surface must throw std::invalid_argument.
 */
#include "engine/render/mesh_paths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "mesh_checks.hpp"

namespace greenlight {
namespace {

using testing::expectNear;
using testing::expectWellFormed;
using testing::totalArea;
using testing::totalAreaVector;

// Distance from p to the infinite horizontal line through a and b.
float distanceToLine(Vec3 p, Vec3 a, Vec3 b) {
    // Height is dropped from both vectors, so a sloping road is measured in plan. What remains of
    // ap after taking away its part along d is the perpendicular offset. The points a and b must
    // differ in x or z, or d has no direction.
    const Vec3 d = Vec3{b.x - a.x, 0, b.z - a.z}.normalized();
    const Vec3 ap{p.x - a.x, 0, p.z - a.z};
    return (ap - d * dot(ap, d)).length();
}

// Each path point yields two vertices, left at 2i and right at 2i + 1, and the tests below index
// the strip by that rule. Three points give 6 vertices and 2 × 2 triangles.
TEST(RoadStripMesh, StraightRoadIsCentredOnItsLineWithUvsAlongIt) {
    const std::vector<Vec3> line{{0, 0, 0}, {0, 0, 10}, {0, 0, 25}};
    const MeshData mesh = roadStripMesh(line, 6, 5);
    expectWellFormed(mesh);
    ASSERT_EQ(mesh.vertexCount(), 6u);
    EXPECT_EQ(mesh.triangleCount(), 4u);
    // Distance along the road over the uv length of 5 m: 0/5, 10/5 and 25/5.
    const float expectedV[] = {0, 2, 5};
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Vec3 left = mesh.positions[2 * i], right = mesh.positions[2 * i + 1];
        expectNear((left + right) * 0.5f, line[i]);
        // Left is −x when driving along +z in a left-handed world.
        expectNear(right - left, {6, 0, 0});
        EXPECT_EQ(mesh.uvs[2 * i].x, 0);
        EXPECT_EQ(mesh.uvs[2 * i + 1].x, 1);
        EXPECT_NEAR(mesh.uvs[2 * i].y, expectedV[i], 1e-5f);
        expectNear(mesh.normals[2 * i], Vec3::up());
    }
    // The strip is open, so its area vector does not cancel: 6 m × 25 m gives 150, straight up.
    expectNear(totalAreaVector(mesh), {0, 6 * 25, 0}, 1e-2f);
}

// Corner vertices must lie on the mitre, half a width from the lines of both adjoining segments.
// Each corner here turns 45°, which puts the vertices 3.5 / cos 22.5°, about 3.79 m, from the path
// point; a plain 3.5 m offset would narrow the road.
TEST(RoadStripMesh, CornersKeepBothEdgesHalfAWidthFromEachSegment) {
    const std::vector<Vec3> line{{0, 0, 0}, {0, 0, 20}, {15, 0, 35}, {40, 0, 35}};
    const float width = 7;
    const MeshData mesh = roadStripMesh(line, width, 10);
    expectWellFormed(mesh);
    // The end points are skipped because they touch one segment only.
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        for (int side = 0; side < 2; ++side) {
            const Vec3 p = mesh.positions[2 * i + side];
            EXPECT_NEAR(distanceToLine(p, line[i - 1], line[i]), width / 2, 1e-3f) << "point " << i;
            EXPECT_NEAR(distanceToLine(p, line[i], line[i + 1]), width / 2, 1e-3f) << "point " << i;
        }
    }
}

// The first segment rises 3 m over 10 m, so its normal is (0, 10, -3) / √109, with z about -0.29.
// Both edges take the height of their path point, which keeps the road level across.
TEST(RoadStripMesh, FollowsHillsAlongButStaysLevelAcross) {
    const std::vector<Vec3> line{{0, 0, 0}, {0, 3, 10}, {0, 3, 20}};
    const MeshData mesh = roadStripMesh(line, 4, 1);
    expectWellFormed(mesh);
    for (std::size_t i = 0; i < line.size(); ++i) {
        EXPECT_FLOAT_EQ(mesh.positions[2 * i].y, line[i].y);
        EXPECT_FLOAT_EQ(mesh.positions[2 * i + 1].y, line[i].y);
    }
    // On the climb the surface tilts back toward −z.
    EXPECT_LT(mesh.normals[0].z, -0.2f);
    // v counts metres along the slope, not just along the ground.
    EXPECT_NEAR(mesh.uvs[2].y, std::sqrt(109.0f), 1e-4f);
}

// In turn: a single point, a repeated point that makes a segment of no length, zero width and a
// negative uv length.
TEST(RoadStripMesh, RejectsPathsItCannotBuild) {
    const std::vector<Vec3> one{{0, 0, 0}};
    const std::vector<Vec3> repeated{{0, 0, 0}, {0, 0, 5}, {0, 0, 5}};
    const std::vector<Vec3> good{{0, 0, 0}, {0, 0, 5}};
    EXPECT_THROW(roadStripMesh(one, 5, 5), std::invalid_argument);
    EXPECT_THROW(roadStripMesh(repeated, 5, 5), std::invalid_argument);
    EXPECT_THROW(roadStripMesh(good, 0, 5), std::invalid_argument);
    EXPECT_THROW(roadStripMesh(good, 5, -1), std::invalid_argument);
}

// An L-shaped outline: concave, so a fan from one corner would spill outside it.
const std::vector<Vec2> kLShape{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
// A 3 × 1 foot plus the 1 × 2 upright above it. The sides 3, 1, 2, 2, 1 and 3 add up to the
// perimeter.
constexpr float kLShapeArea = 5;
constexpr float kLShapePerimeter = 12;

TEST(ExtrudedMesh, ConcaveOutlineBecomesAClosedPrism) {
    const float depth = 0.5f;
    const MeshData mesh = extrudedMesh(kLShape, depth);
    expectWellFormed(mesh);
    expectNear(totalAreaVector(mesh), Vec3::zero(), 1e-4f);
    // Two caps of 5 and a wall of 12 × 0.5 make 16.
    EXPECT_NEAR(totalArea(mesh), 2 * kLShapeArea + kLShapePerimeter * depth, 1e-4f);
    expectNear(mesh.bounds().size(), {3, 3, depth});

    // The front cap faces -z. Side walls have a face z of about 0, and the small threshold keeps
    // rounding from counting them as cap.
    float frontArea = 0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vec3 face = testing::faceNormal(mesh, t);
        if (face.z < -1e-6f) {
            frontArea += face.length() * 0.5f;
            // Every cap triangle stays inside the L: its centre is not in the notch.
            Vec3 c{};
            for (int k = 0; k < 3; ++k) c += mesh.positions[mesh.indices[t + k]] / 3;
            EXPECT_FALSE(c.x > 1 && c.y > 1) << "cap triangle spills into the notch";
        }
    }
    // Together with the notch check, the exact area shows that the cap neither overlaps itself nor
    // leaves a hole.
    EXPECT_NEAR(frontArea, kLShapeArea, 1e-4f);
}

// Equal areas alone would not reveal a solid turned inside out, so the reversed one must also pass
// the winding check.
TEST(ExtrudedMesh, EitherWindingOfTheOutlineGivesTheSameSolid) {
    std::vector<Vec2> reversed(kLShape.rbegin(), kLShape.rend());
    const MeshData a = extrudedMesh(kLShape, 1), b = extrudedMesh(reversed, 1);
    expectWellFormed(b);
    EXPECT_NEAR(totalArea(a), totalArea(b), 1e-4f);
    expectNear(totalAreaVector(b), Vec3::zero(), 1e-4f);
}

// Two points, three points on one line, and a depth of zero: none encloses a volume.
TEST(ExtrudedMesh, RejectsOutlinesWithoutArea) {
    const std::vector<Vec2> two{{0, 0}, {1, 0}};
    const std::vector<Vec2> flat{{0, 0}, {1, 0}, {2, 0}};
    EXPECT_THROW(extrudedMesh(two, 1), std::invalid_argument);
    EXPECT_THROW(extrudedMesh(flat, 1), std::invalid_argument);
    EXPECT_THROW(extrudedMesh(kLShape, 0), std::invalid_argument);
}

// A track's side profile: a flat-bottomed loop round a tank's road wheels.
const std::vector<Vec2> kTrackLoop{{-2, 0}, {2, 0}, {2.5f, 0.5f}, {2, 1}, {-2, 1}, {-2.5f, 0.5f}};

// The outline is the band's outer face and the thickness goes inward, so the bounds match the loop
// exactly. The band is centred on z = 0.
TEST(BeltMesh, IsAClosedBandRoundItsOutlineWithTheTreadRunningAlongIt) {
    const float width = 0.6f, thickness = 0.1f, uvLength = 0.5f;
    const MeshData mesh = beltMesh(kTrackLoop, width, thickness, uvLength);
    expectWellFormed(mesh);
    expectNear(totalAreaVector(mesh), Vec3::zero(), 1e-4f);
    expectNear(mesh.bounds().min(), {-2.5f, 0, -width / 2});
    expectNear(mesh.bounds().max(), {2.5f, 1, width / 2});

    // The outer face of the bottom run: facing down, its v growing by the distance
    // along it over uvLength; u across the band.
    float perimeter = 0;
    // The modulo adds the closing edge from the last point back to the first. Two runs of 4 m and
    // four slants of √0.5 m give about 10.83 m, so v ends near 21.66.
    for (std::size_t i = 0; i < kTrackLoop.size(); ++i)
        perimeter += (kTrackLoop[(i + 1) % kTrackLoop.size()] - kTrackLoop[i]).length();
    bool bottomRun = false;
    float largestV = 0;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) largestV = std::max(largestV, mesh.uvs[i].y);
    for (std::size_t i = 0; i + 3 < mesh.positions.size(); i += 4) {
        // Vertices are read in fours, one quad at a time. Only a quad facing straight down at y =
        // 0 is the outer bottom run; the inner face of the top run also faces down, but at y =
        // 0.9.
        if (mesh.normals[i].y > -0.999f || mesh.positions[i].y > 1e-5f) continue;
        bottomRun = true;
        // In such a quad the first two vertices lie along the run, 4 / 0.5 = 8 apart in v, and the
        // second and third lie across the band.
        EXPECT_NEAR(std::fabs(mesh.uvs[i + 1].y - mesh.uvs[i].y), 4 / uvLength, 1e-4f) << "4 m along the run";
        EXPECT_NEAR(std::fabs(mesh.uvs[i + 2].x - mesh.uvs[i + 1].x), 1, 1e-6f) << "u across the band";
    }
    // Without this, a mesh with no matching quad would skip the checks in the loop and pass.
    EXPECT_TRUE(bottomRun);
    EXPECT_NEAR(largestV, perimeter / uvLength, 1e-3f);
    // The inner face is `thickness` inside the outer one.
    float innerBottom = 1;
    // Upward-facing vertices below half height belong to the inner bottom face; the outer top face
    // is at y = 1. If none is found, the starting value of 1 fails the check.
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        if (mesh.normals[i].y > 0.999f && mesh.positions[i].y < 0.5f)
            innerBottom = std::min(innerBottom, mesh.positions[i].y);
    EXPECT_NEAR(innerBottom, thickness, 1e-4f);
}

TEST(BeltMesh, RejectsWhatCannotMakeABand) {
    const std::vector<Vec2> flat{{0, 0}, {1, 0}, {2, 0}};
    EXPECT_THROW(beltMesh(flat, 1, 0.1f, 1), std::invalid_argument);
    EXPECT_THROW(beltMesh(kTrackLoop, 0, 0.1f, 1), std::invalid_argument);
    EXPECT_THROW(beltMesh(kTrackLoop, 1, 0, 1), std::invalid_argument);
    EXPECT_THROW(beltMesh(kTrackLoop, 1, 0.1f, 0), std::invalid_argument);
}

}  // namespace
}  // namespace greenlight
