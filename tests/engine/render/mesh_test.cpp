/*
 * Checks how mesh data is joined, moved and validated, and how finished meshes stand in for one
 * another at small sizes. The first tests work on plain data, where appending must keep each
 * submesh's index range contiguous and pointing at the right vertices. The later ones go through
 * Mesh::create, which refuses inconsistent data with a message, fills in a default submesh and
 * accepts coarser copies.
 */
#include "engine/render/mesh.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/render/mesh_shapes.hpp"
#include "mesh_checks.hpp"

namespace greenlight {
namespace {

using testing::expectNear;

// The box brings 12 triangles, so the lens indices start at 36. The lens is 0.05 thick and centred
// at z = -0.17, so its nearest vertex is at -0.145. Indices left unshifted would reach box corners
// at z = 0.15 and fail the check.
TEST(MeshData, AppendBuildsALampWithHousingInSlotZeroAndLensInSlotOne) {
    MeshData lamp = boxMesh({0.4f, 0.4f, 0.3f});
    const MeshData lens = cylinderMesh(0.15f, 0.05f, Axis::Z, 16);
    lamp.append(lens, {0, 0, -0.17f}, Quat::identity(), 1);
    ASSERT_EQ(lamp.validate(), "");
    ASSERT_EQ(lamp.submeshes.size(), 2u);
    EXPECT_EQ(lamp.submeshes[0].indexCount, 36u);
    EXPECT_EQ(lamp.submeshes[1].firstIndex, 36u);
    EXPECT_EQ(lamp.submeshes[1].indexCount, lens.indices.size());
    // The lens triangles point at the lens's moved vertices.
    for (std::uint32_t i = 36; i < lamp.indices.size(); ++i) {
        EXPECT_LT(lamp.positions[lamp.indices[i]].z, -0.14f);
    }
}

// The third box joins slot 0 after slot 1 already exists, so its 36 indices go in between and slot
// 1 moves from 36 to 72. Heights tell the boxes apart: slot 1 spans y 4.5 to 5.5, the newcomer
// -5.5 to -4.5.
TEST(MeshData, AppendIntoAnEarlierSlotShiftsTheLaterOnes) {
    MeshData m = boxMesh({1, 1, 1});
    m.append(boxMesh({1, 1, 1}), {0, 5, 0}, Quat::identity(), 1);
    m.append(boxMesh({1, 1, 1}), {0, -5, 0}, Quat::angleAxis(90, Vec3::up()), 0);
    ASSERT_EQ(m.validate(), "");
    EXPECT_EQ(m.submeshes[0].indexCount, 72u);
    EXPECT_EQ(m.submeshes[1].firstIndex, 72u);
    for (std::uint32_t i = 72; i < m.indices.size(); ++i) EXPECT_GT(m.positions[m.indices[i]].y, 4);
    for (std::uint32_t i = 36; i < 72; ++i) EXPECT_LT(m.positions[m.indices[i]].y, -4);
    // With two slots present, slot 5 would leave a gap, so it is refused.
    EXPECT_THROW(m.append(boxMesh({1, 1, 1}), {}, Quat::identity(), 5), std::invalid_argument);
}

TEST(MeshData, TransformTurnsNormalsWithPositions) {
    MeshData m = planeMesh({2, 2});
    m.transform({0, 1, 0}, Quat::angleAxis(90, Vec3::right()));
    // 90° about +x turns up (+y) to forward (+z).
    testing::expectWellFormed(m);
    // Shows the order: rotate about the origin, then move. Moving first would carry the centre
    // round to (0, 0, 1).
    expectNear(m.bounds().center, {0, 1, 0});
    for (const Vec3& n : m.normals) expectNear(n, Vec3::forward());
}

// Works because box faces share no vertices; a shared corner would get a blend of its faces'
// normals instead.
TEST(MeshData, RecalculatedNormalsOfABoxPointOutOfItsFaces) {
    MeshData m = boxMesh({1, 2, 3});
    const std::vector<Vec3> original = m.normals;
    m.recalculateNormals();
    for (std::size_t i = 0; i < original.size(); ++i) expectNear(m.normals[i], original[i]);
}

TEST(Mesh, CreateRefusesInconsistentDataAndSaysWhy) {
    MeshData m = boxMesh({1, 1, 1});
    // A whole extra triangle is added, and the submeshes are cleared because their old count of 36
    // would no longer match. That leaves the index 999, past the 24 vertices, as the fault to
    // report.
    m.indices.push_back(999);
    m.indices.push_back(0);
    m.indices.push_back(1);
    m.submeshes.clear();
    try {
        Mesh::create(m);
        FAIL() << "accepted an index past the vertices";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("999"), std::string::npos) << e.what();
    }
    MeshData noUvs = boxMesh({1, 1, 1});
    noUvs.uvs.pop_back();
    EXPECT_THROW(Mesh::create(noUvs), std::invalid_argument);
}

TEST(Mesh, CreateCoversEverythingWithOneSubmeshWhenNoneIsGiven) {
    MeshData m = boxMesh({1, 1, 1});
    m.submeshes.clear();
    const MeshHandle a = Mesh::create(m);
    const MeshHandle b = Mesh::create(m);
    ASSERT_EQ(a->submeshCount(), 1u);
    EXPECT_EQ(a->data().submeshes[0].indexCount, 36u);
    // Identity belongs to the created mesh, not to its contents: equal data still gives two ids.
    EXPECT_NE(a->id(), b->id());
    expectNear(a->bounds().size(), {1, 1, 1});
}

// Copies given in any order; each stands in while the mesh is smaller on screen than
// its size, the coarsest that fits winning.
TEST(Mesh, ACoarserCopyStandsInBelowItsSizeOnScreen) {
    const MeshHandle half = Mesh::create(sphereMesh(0.5f, 12, 8));
    const MeshHandle quarter = Mesh::create(sphereMesh(0.5f, 6, 4));
    const MeshHandle full = Mesh::create(sphereMesh(0.5f, 24, 16), {{quarter, 4}, {half, 15}});
    ASSERT_EQ(full->coarser().size(), 2u);
    EXPECT_EQ(full->coarser().back().mesh, quarter) << "coarsest last";
    // A copy's size is an exclusive upper limit: at exactly 15 pixels the full mesh is still
    // drawn, at 14.9 the half one. At 3.9 both copies qualify and the coarser wins.
    const struct {
        float pixels;
        const Mesh* drawn;
    } cases[] = {{100, full.get()}, {15, full.get()},      {14.9f, half.get()},
                 {4, half.get()},   {3.9f, quarter.get()}, {0, quarter.get()}};
    for (const auto& c : cases) EXPECT_EQ(&full->atPixels(c.pixels), c.drawn) << c.pixels << " pixels";
    EXPECT_EQ(&half->atPixels(0), half.get()) << "a mesh without copies is always itself";
}

// The lamp has two submeshes and the housing one, so the copy has no counterpart for the lens
// slot. The message must give both counts.
TEST(Mesh, ACoarserCopyWithOtherSubmeshesIsRefused) {
    MeshData lamp = boxMesh({0.4f, 0.4f, 0.3f});
    lamp.append(cylinderMesh(0.15f, 0.05f, Axis::Z, 16), {0, 0, -0.17f}, Quat::identity(), 1);
    const MeshHandle housingOnly = Mesh::create(boxMesh({0.4f, 0.4f, 0.3f}));
    try {
        Mesh::create(lamp, {{housingOnly, 10}});
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("coarser copy of a mesh of 2 submeshes has 1"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace greenlight
