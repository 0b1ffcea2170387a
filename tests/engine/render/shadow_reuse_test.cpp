/*
 * Checks which part of a shadow map is drawn again when casters, light or map size change between
 * two frames. Casters describes a scene by mesh and place, and its frame() flattens that into the
 * batches and instances that ShadowReuse::update compares with what it was given before. The
 * expected areas come from casterTexels under a fixed overhead light, so a texel position can be
 * worked out by hand from metres. Each scenario needs a first update to fill the ShadowReuse
 * before the second one can report anything but a whole redraw.
 */
#include "engine/render/detail/shadow_reuse.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/render/mesh_shapes.hpp"

namespace greenlight::render_detail {
namespace {

constexpr int kMapSize = 1000;

// The light looks straight down on 100 × 100 metres: ten texels a metre.
ShadowFit lightAbove(float x = 0) {
    // Looking along -y, the up vector can't be y as well, so +z serves: world x runs along the
    // map's x and world z along its y.
    const glm::mat4 view = glm::lookAtLH(glm::vec3(x, 50, 0), glm::vec3(x, 0, 0), glm::vec3(0, 0, 1));
    // 100 metres over 1000 texels gives the 0.1.
    return {glm::orthoLH_NO(-50.0f, 50.0f, -50.0f, 50.0f, 0.0f, 100.0f) * view, 0.1f};
}

glm::mat4 at(float x, float z) { return glm::translate(glm::mat4(1.0f), glm::vec3(x, 0, z)); }

// Casters batch by batch, each batch one mesh and the places of its copies.
struct Casters {
    // The mesh pointers don't own, so the handles in a test must outlive both this and the frames
    // made from it.
    std::vector<std::pair<const Mesh*, std::vector<glm::mat4>>> batches;

    FrameBatches frame() const {
        FrameBatches out;
        for (const auto& [mesh, models] : batches) {
            // The first instance is the count so far, so the batch must be added before its own
            // instances: three boxes then a ball give first instances 0 and 3.
            out.shadow.push_back({mesh, kWholeMesh, nullptr, static_cast<std::uint32_t>(out.instances.size()),
                                  static_cast<std::uint32_t>(models.size())});
            for (const glm::mat4& m : models) out.instances.push_back({m, glm::vec4(1), glm::vec4(0)});
            out.shadowCasters += static_cast<int>(models.size());
        }
        return out;
    }
};

// Holds only for the unmoved light and the full map size, so rows that change either can't use it
// for their expected area.
TexelRect texelsOf(const Mesh& mesh, const glm::mat4& model) {
    return casterTexels(mesh, model, lightAbove().lightViewProjection, kMapSize);
}

TEST(ShadowReuse, ACasterCoversTheTexelsUnderItWithOneToSpare) {
    const MeshHandle box = Mesh::create(boxMesh({2, 2, 2}));
    // 2 metres across, 20 texels and one more each side (two where rounding puts a
    // corner a hair past a texel's edge); the map's middle at texel 500.
    const TexelRect r = texelsOf(*box, at(10, -5));
    EXPECT_GE(r.x1 - r.x0, 22);
    EXPECT_LE(r.x1 - r.x0, 24);
    EXPECT_GE(r.y1 - r.y0, 22);
    EXPECT_LE(r.y1 - r.y0, 24);
    EXPECT_NEAR((r.x0 + r.x1) / 2.0, 500 + 100, 1);
    EXPECT_NEAR((r.y0 + r.y1) / 2.0, 500 - 50, 1);
    // The box reaches from 48.5 to 50.5 metres, texels 985 to 1005, so its right side passes the
    // map's edge at 1000.
    const TexelRect edge = texelsOf(*box, at(49.5f, 0));
    EXPECT_EQ(edge.x1, kMapSize) << "held inside the map";
}

// Three far-apart boxes and a ball are what the map shows; each case changes that
// frame's casters and says what must be drawn again.
TEST(ShadowReuse, OnlyWhereCastersMovedCameOrWentIsDrawnAgain) {
    const MeshHandle box = Mesh::create(boxMesh({2, 2, 2}));
    const MeshHandle ball = Mesh::create(sphereMesh(1, 12, 8));
    const MeshHandle post = Mesh::create(cylinderMesh(0.2f, 3, Axis::Y, 8));
    const Casters shown{{{box.get(), {at(-30, 0), at(0, 0), at(30, 0)}}, {ball.get(), {at(0, 30)}}}};
    using Kind = ShadowUpdate::Kind;
    struct Case {
        std::string what;
        std::function<void(Casters&, ShadowFit&, int&)> change;
        Kind kind;
        std::vector<TexelRect> covered;  // the part drawn is just these joined
        int castersDrawn;                // instances among the casters handed back
    };
    // A caster that went away still gives a Part, with no casters to draw: its old shadow has to
    // be wiped from those texels.
    const std::vector<Case> cases{
        {"nothing changed", [](Casters&, ShadowFit&, int&) {}, Kind::None, {}, 0},
        {"the middle box moved",
         [](Casters& c, ShadowFit&, int&) { c.batches[0].second[1] = at(3, 1); },
         Kind::Part,
         {texelsOf(*box, at(0, 0)), texelsOf(*box, at(3, 1))},
         1},
        {"the last box went away",
         [](Casters& c, ShadowFit&, int&) { c.batches[0].second.pop_back(); },
         Kind::Part,
         {texelsOf(*box, at(30, 0))},
         0},
        {"the ball's batch went away",
         [](Casters& c, ShadowFit&, int&) { c.batches.pop_back(); },
         Kind::Part,
         {texelsOf(*ball, at(0, 30))},
         0},
        {"a post came, in a batch before the boxes",
         [&](Casters& c, ShadowFit&, int&) {
             // Going in front shifts the first instance of the boxes from 0 to 1 and of the ball
             // from 3 to 4, yet neither may count as changed.
             c.batches.insert(c.batches.begin(), {post.get(), {at(-20, -20)}});
         },
         Kind::Part,
         {texelsOf(*post, at(-20, -20))},
         1},
        {"the light moved", [](Casters&, ShadowFit& fit, int&) { fit = lightAbove(5); }, Kind::Whole, {}, 0},
        {"the map was remade", [](Casters&, ShadowFit&, int& size) { size = 512; }, Kind::Whole, {}, 0},
        {"boxes went to far corners of the map",
         [](Casters& c, ShadowFit&, int&) {
             // The corners lie at texels 950 and 50, so the joined area spans about 39 to 961 both
             // ways, some 85% of the map, and a Whole is expected instead of a Part.
             c.batches[0].second[0] = at(45, 45);
             c.batches[0].second[2] = at(-45, -45);
         },
         Kind::Whole,
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each row, so no row sees what an earlier one left behind.
        ShadowReuse reuse;
        ShadowFit fit = lightAbove();
        const FrameBatches first = shown.frame();
        ASSERT_EQ(reuse.update(first, fit, kMapSize).kind, Kind::Whole) << "the first frame draws it all";

        Casters now = shown;
        int size = kMapSize;
        c.change(now, fit, size);
        const FrameBatches frame = now.frame();
        const ShadowUpdate update = reuse.update(frame, fit, size);
        ASSERT_EQ(update.kind, c.kind);
        // The area and caster count of a row are checked for Part alone; in the other rows they
        // are just placeholders.
        if (c.kind != Kind::Part) continue;
        TexelRect expected;
        for (const TexelRect& r : c.covered) expected.join(r);
        EXPECT_EQ(update.texels, expected);
        int drawn = 0;
        for (const MeshBatch& b : *update.casters) {
            drawn += static_cast<int>(b.instanceCount);
            // The batches handed back index into this frame's instances, so the frame has to stay
            // alive while they are read.
            for (std::uint32_t k = 0; k < b.instanceCount; ++k)
                EXPECT_TRUE(casterTexels(*b.mesh, frame.instances[b.firstInstance + k].model,
                                         fit.lightViewProjection, size)
                                .overlaps(update.texels))
                    << "a caster handed back reaches into the part";
        }
        EXPECT_EQ(drawn, c.castersDrawn);
        EXPECT_EQ(reuse.update(frame, fit, size).kind, Kind::None) << "the part drawn is what the map shows";
    }
}

TEST(ShadowReuse, AForgottenMapIsDrawnWhole) {
    const MeshHandle box = Mesh::create(boxMesh({2, 2, 2}));
    const FrameBatches frame = Casters{{{box.get(), {at(0, 0)}}}}.frame();
    ShadowReuse reuse;
    reuse.update(frame, lightAbove(), kMapSize);
    // The same frame and light twice would otherwise give None, as in the "nothing changed" row,
    // so the Whole below comes from this call.
    reuse.forget();
    EXPECT_EQ(reuse.update(frame, lightAbove(), kMapSize).kind, ShadowUpdate::Kind::Whole);
}

}  // namespace
}  // namespace greenlight::render_detail
