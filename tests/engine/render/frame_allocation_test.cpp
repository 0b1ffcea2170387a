// Steady-state frames of effects and rendering allocate nothing once warmed up.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/mesh_shapes.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/procedural_textures.hpp"
#include "engine/render/trail.hpp"
#include "renderer_fixture.hpp"
#include "support/allocation_count.hpp"

namespace greenlight {
namespace {

using namespace testing;

// Four wheels leaving marks and smoke on a circle, as a sliding car does, with the
// overlay and a HUD quad: everything a level rebuilds every frame.
struct SlidingCar {
    MeshHandle ground = Mesh::create(planeMesh({60, 60}));
    MeshHandle body = Mesh::create(boxMesh({1.8f, 0.6f, 4}));
    TextureHandle blob = Texture::create(procedural::softBlob(16));
    std::vector<Material> paint{coloured({0.8f, 0.1f, 0.1f, 1})};
    std::vector<Trail> marks{4, Trail{}};
    std::vector<ParticleEmitter> smoke;
    DrawList world;
    DebugDraw overlay;
    ScreenDrawList screen;
    float time = 0;

    // Starts each emitter once and leaves the stepping to frame(), so a run needs nothing but
    // repeated frame() calls.
    SlidingCar() {
        ParticleSettings s;
        s.texture = blob;
        s.lifetime = 0.5f;
        for (int i = 0; i < 4; ++i) {
            smoke.emplace_back(s);
            smoke.back().play();
        }
    }

    // Steps the clock by 1/60 s and rebuilds all three lists from it. At 40° per second on an 8 m
    // radius the car moves about 9 cm a frame and takes 9 s for a full circle. The lists, trails
    // and emitters are members so that storage grown in one frame can serve the next; a local one
    // would start empty every time.
    void frame() {
        time += 1.0f / 60.0f;
        const Quat heading = Quat::angleAxis(time * 40, Vec3::up());
        const Vec3 car = heading * Vec3{8, 0.5f, 0};
        world.clear();
        overlay.clear();
        screen.clear();
        world.addMesh(*ground, paint, {});
        world.addMesh(*body, paint, {car, heading});
        for (int w = 0; w < 4; ++w) {
            // Odd w sits on the +x side, and w below 2 at the front: w = 1 gives (0.9, -0.47,
            // 1.4). The heading turns about y only, so each wheel stays at 0.5 - 0.47 = 0.03 m
            // above the ground.
            const Vec3 wheel = car + heading * Vec3{w % 2 ? 0.9f : -0.9f, -0.47f, w < 2 ? 1.4f : -1.4f};
            marks[w].update(wheel, time);
            smoke[w].update(1.0f / 60.0f, wheel, heading);
            world.addTrail(marks[w]);
            world.addParticles(smoke[w]);
            overlay.wireSphere(wheel, 0.34f, {1, 1, 0, 1});
        }
        overlay.wireBox(car, {1.8f, 0.6f, 4}, {1, 0, 1, 1}, heading);
        screen.add(ScreenQuad::rect({10, 10}, {100, 20}, {0, 0, 0, 0.5f}, blob.get()));
    }
};

TEST(FrameAllocation, EffectsAndDrawListsAllocateNothingOnceWarm) {
    SlidingCar scene;
    std::vector<EffectVertex> vertices;
    std::vector<std::uint32_t> indices;
    // clear() keeps a vector's capacity, so once warm the appends write into memory that is
    // already there.
    auto build = [&] {
        vertices.clear();
        indices.clear();
        for (const Trail& t : scene.marks) t.appendRibbon({0, 10, -10}, vertices, indices);
        for (const ParticleEmitter& e : scene.smoke)
            e.appendBillboards(Vec3::right(), Vec3::up(), vertices, indices);
    };
    // Long enough for the trails to fill their lifetime and the vectors to reach size.
    for (int i = 0; i < 400; ++i) {
        scene.frame();
        build();
    }
    // Counted only after warm-up. The measured loop holds no assertion, so that the test framework
    // adds no allocations of its own.
    const long before = ::greenlight::testing::allocationCount();
    for (int i = 0; i < 120; ++i) {
        scene.frame();
        build();
    }
    EXPECT_EQ(::greenlight::testing::allocationCount() - before, 0);
    // A scene that produced no geometry would pass the count above as well, so the last build must
    // have left some.
    EXPECT_GT(indices.size(), 0u);
}

TEST_F(RendererGl, SteadyStateFramesAllocateNothing) {
    SlidingCar scene;
    RenderFrame frame;
    frame.viewport = kView;
    // The frame refers to the scene's lists by pointer, so it is filled in once and sees what each
    // scene.frame() puts in them. The scene has to outlive every render.
    frame.camera.position = {0, 12, -16};
    frame.camera.rotation = Quat::euler(35, 0, 0);
    frame.world = &scene.world;
    frame.overlay = &scene.overlay;
    frame.screen = &scene.screen;
    for (int i = 0; i < 400; ++i) {
        scene.frame();
        renderer->render(frame);
    }
    const long before = ::greenlight::testing::allocationCount();
    for (int i = 0; i < 60; ++i) {
        scene.frame();
        renderer->render(frame);
    }
    EXPECT_EQ(::greenlight::testing::allocationCount() - before, 0);
    // Keeps the zero above from being met by a renderer that draws next to nothing.
    EXPECT_GT(renderer->stats().drawCalls, 4);
}

}  // namespace
}  // namespace greenlight
