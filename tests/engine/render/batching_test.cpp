#include "engine/render/detail/batching.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/detail/matrices.hpp"
#include "engine/render/mesh_shapes.hpp"

namespace greenlight::render_detail {
namespace {

Material coloured(Color c) {
    Material m;
    m.setColor(c);
    return m;
}

// Looking down +z from the origin, everything placed ahead is in view.
Frustum viewAhead() {
    Camera camera;
    return Frustum(projectionMatrix(camera, 16.0f / 9.0f) * viewMatrix(camera));
}

TEST(Batching, OpaqueGroupsGoNearestFirstAndKeepTheirCopiesTogether) {
    const MeshHandle box = Mesh::create(boxMesh({1, 1, 1}));
    const MeshHandle ball = Mesh::create(sphereMesh(0.5f, 12, 8));
    const std::vector<Material> red{coloured({1, 0, 0, 1})}, blue{coloured({0, 0, 1, 1})};
    DrawList list;
    // The box is made first: grouped, its copies would come first.
    list.addMesh(*box, red, {{0, 0, 40}});
    list.addMesh(*ball, blue, {{2, 0, 30}});
    list.addMesh(*box, red, {{0, 0, 25}});
    list.addMesh(*ball, blue, {{-2, 0, 8}});  // the nearest copy pulls its group forward

    FrameBatches out;
    buildBatches(list, viewAhead(), nullptr, Vec3::zero(), {}, Material{}, out);

    ASSERT_EQ(out.opaque.size(), 2u);
    EXPECT_EQ(out.opaque[0].mesh, ball.get());
    EXPECT_EQ(out.opaque[0].instanceCount, 2u);
    EXPECT_NEAR(out.opaque[0].nearest, glm::length(glm::vec3(-2, 0, 8)), 1e-3f);
    EXPECT_EQ(out.opaque[1].mesh, box.get());
    EXPECT_EQ(out.opaque[1].instanceCount, 2u);
    EXPECT_NEAR(out.opaque[1].nearest, 25.0f, 1e-3f);
    // Each group still reads its own run of instances.
    for (const MeshBatch& b : out.opaque) {
        for (std::uint32_t i = b.firstInstance; i < b.firstInstance + b.instanceCount; ++i) {
            const glm::vec4 colour = out.instances[i].color;
            EXPECT_EQ(colour, b.mesh == box.get() ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 1, 1));
        }
    }
}

// Each state of a prop out of view is drawn once, at no size, so that a driver builds
// its code for it while the level loads; then never again.
TEST(Batching, AStateFirstMetOutOfViewIsDrawnOnceAtNoSize) {
    const MeshHandle box = Mesh::create(boxMesh({1, 1, 1}));
    Material glass = coloured({0.5f, 0.5f, 1, 0.5f});
    glass.transparent = true;
    Material glowing = coloured({1, 1, 1, 1});
    glowing.enableKeyword("_EMISSION");
    const std::vector<Material> red{coloured({1, 0, 0, 1})}, glassy{glass}, lit{glowing};
    DrawList list;
    list.addMesh(*box, red, {{0, 0, 10}});      // in view
    list.addMesh(*box, red, {{0, 0, -10}});     // behind: its state is drawn already
    list.addMesh(*box, glassy, {{0, 0, -20}});  // behind, a state of its own
    list.addMesh(*box, lit, {{0, 0, -30}});     // and another

    FrameBatches out;
    buildBatches(list, viewAhead(), nullptr, Vec3::zero(), {}, Material{}, out);
    ASSERT_EQ(out.warmOpaque.size(), 1u);
    EXPECT_TRUE(out.warmOpaque[0].material->emissionEnabled());
    ASSERT_EQ(out.warmTransparent.size(), 1u);
    EXPECT_TRUE(out.warmTransparent[0].material->transparent);
    for (const MeshBatch* b : {&out.warmOpaque[0], &out.warmTransparent[0]}) {
        ASSERT_EQ(b->instanceCount, 1u);
        const glm::mat4& model = out.instances[b->firstInstance].model;
        EXPECT_EQ(model * glm::vec4(3, -2, 5, 1), glm::vec4(0, 0, 0, 1)) << "every vertex on one point";
    }
    EXPECT_EQ(out.opaque.size(), 1u) << "the prop in view is drawn as ever";

    buildBatches(list, viewAhead(), nullptr, Vec3::zero(), {}, Material{}, out);
    EXPECT_TRUE(out.warmOpaque.empty());
    EXPECT_TRUE(out.warmTransparent.empty());
}

// Far off, a prop is drawn, and casts its shadow, as the coarse copy of its mesh; near,
// and with the camera inside it, as itself.
TEST(Batching, APropSmallOnScreenIsDrawnAsTheCoarseCopyOfItsMesh) {
    const MeshHandle coarse = Mesh::create(sphereMesh(0.5f, 6, 3));
    const MeshHandle ball = Mesh::create(sphereMesh(0.5f, 24, 16), {{coarse, 10}});
    const std::vector<Material> red{coloured({1, 0, 0, 1})};
    DrawList list;
    // Its bounding sphere (radius 0.87) covers 21.7 pixels at 20 metres, 7.2 at 60.
    list.addMesh(*ball, red, {{0, 0, 20}});
    list.addMesh(*ball, red, {{1, 0, 60}});
    list.addMesh(*ball, red, {{0, 0, 0.3f}});
    DistanceCulling culling;
    culling.pixelsPerMetre = 500;
    const Frustum view = viewAhead();

    FrameBatches out;
    buildBatches(list, view, &view, Vec3::zero(), culling, Material{}, out);
    ASSERT_EQ(out.opaque.size(), 2u);
    EXPECT_EQ(out.opaque[0].mesh, ball.get());
    EXPECT_EQ(out.opaque[0].instanceCount, 2u) << "the near one and the one round the camera";
    EXPECT_EQ(out.opaque[1].mesh, coarse.get());
    EXPECT_EQ(out.opaque[1].instanceCount, 1u);
    std::vector<const Mesh*> shadowMeshes;
    for (const MeshBatch& b : out.shadow) shadowMeshes.push_back(b.mesh);
    EXPECT_EQ(std::count(shadowMeshes.begin(), shadowMeshes.end(), coarse.get()), 1);
    EXPECT_EQ(std::count(shadowMeshes.begin(), shadowMeshes.end(), ball.get()), 1);
}

}  // namespace
}  // namespace greenlight::render_detail
