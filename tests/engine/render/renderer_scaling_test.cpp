// How the renderer saves work on a weak machine: a smaller 3D pass under a sharp UI,
// far and tiny props left out at the lower levels, and frames finished in the window.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/mesh_shapes.hpp"
#include "renderer_fixture.hpp"

namespace greenlight {
namespace {

using namespace testing;

void feed(Renderer& renderer, double workSeconds, int frames) {
    for (int i = 0; i < frames; ++i) renderer.frameDone(workSeconds, 1.0 / 60);
}

TEST_F(RendererGl, ASlowMachineGetsASmallerScenePassUnderAFullResolutionUi) {
    Renderer scaling({.quality = Quality::Medium, .dynamicResolution = true});
    const MeshHandle box = Mesh::create(boxMesh({1, 1, 1}));
    const std::vector<Material> red{coloured({1, 0, 0, 1})};
    DrawList world;
    world.addMesh(*box, red, {{0, 0, 5}});
    ScreenDrawList screen;
    screen.add(ScreenQuad::rect({101, 20}, {50, 30}, {1, 1, 1, 1}));

    feed(scaling, 0.1, 200);
    ASSERT_EQ(scaling.renderScale(), qualityLimits(Quality::Medium).lowestRenderScale);
    const PixelImage small = drawWith(scaling, Camera{}, world, clearDay(), nullptr, &screen);
    EXPECT_EQ(scaling.stats().scenePixels.width, kView.width / 2);
    EXPECT_EQ(scaling.stats().scenePixels.height, kView.height / 2);
    ASSERT_EQ(small.width, kView.width) << "upscaled to the window";
    EXPECT_TRUE(isRed(small.pixel(160, 90)));
    // The UI's edge falls between two window pixels, which a half-size pass could not
    // draw: it is sharp only if the UI was drawn at full resolution.
    EXPECT_LT(small.pixel(100, 30).r, 0.9f);
    EXPECT_GT(small.pixel(101, 30).r, 0.99f);
    EXPECT_GT(small.pixel(150, 49).g, 0.99f);
    EXPECT_LT(small.pixel(151, 49).g, 0.9f);

    feed(scaling, 0.001, 400);
    EXPECT_EQ(scaling.renderScale(), 1.0f);
    drawWith(scaling, Camera{}, world, clearDay(), nullptr, &screen);
    EXPECT_EQ(scaling.stats().scenePixels.width, kView.width);
}

// The smaller pass reuses the larger one's buffers; what the larger one left beyond
// the drawn corner must not bleed into the window's edge pixels through the filter.
TEST_F(RendererGl, AShrinkingScenePassShowsNothingOfTheLargerFrameBeforeIt) {
    Renderer scaling({.quality = Quality::Medium, .dynamicResolution = true});
    const MeshHandle wall = Mesh::create(boxMesh({100, 100, 1}));
    const std::vector<Material> green{coloured({0, 1, 0, 1})}, red{coloured({1, 0, 0, 1})};
    DrawList greenWall, redWall;
    greenWall.addMesh(*wall, green, {{0, 0, 5}});
    redWall.addMesh(*wall, red, {{0, 0, 5}});

    feed(scaling, 0.1, QualityGovernor::kWindow);  // one window far over: a fifth smaller
    ASSERT_EQ(scaling.renderScale(), 0.8f);
    drawWith(scaling, Camera{}, greenWall);
    feed(scaling, 0.1, 200);
    ASSERT_EQ(scaling.renderScale(), 0.5f);
    const PixelImage shown = drawWith(scaling, Camera{}, redWall);

    const Color inside = shown.pixel(kView.width / 2, kView.height / 2);
    ASSERT_TRUE(isRed(inside));
    for (const auto& [x, y] : {std::pair{kView.width - 1, kView.height / 2}, std::pair{kView.width / 2, 0},
                               std::pair{kView.width - 1, 0}}) {
        const Color edge = shown.pixel(x, y);
        EXPECT_NEAR(edge.r, inside.r, 0.02f) << "at " << x << "," << y;
        EXPECT_NEAR(edge.g, inside.g, 0.02f) << "at " << x << "," << y;
    }
}

TEST_F(RendererGl, AnAutomaticChoiceStartsAtTheCheapestLevelOnASoftwareRasteriser) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name || std::string(name).find("llvmpipe") == std::string::npos)
        GTEST_SKIP() << "not on Mesa's llvmpipe: " << (name ? name : "no renderer name");
    Renderer automatic({.quality = Quality::High, .automaticQuality = true, .dynamicResolution = true});
    EXPECT_EQ(automatic.quality(), Quality::Low);
    EXPECT_EQ(automatic.renderScale(), qualityLimits(Quality::Low).lowestRenderScale);
    Renderer chosen({.quality = Quality::High, .dynamicResolution = true});
    EXPECT_EQ(chosen.quality(), Quality::High) << "a level the player chose is kept";
    // From there it climbs where frames leave room.
    feed(automatic, 0.001, 2000);
    EXPECT_EQ(automatic.quality(), Quality::High);
    EXPECT_EQ(automatic.renderScale(), 1.0f);
}

TEST_F(RendererGl, LowerLevelsLeaveOutPropsTooFarOrTooSmallToSee) {
    const MeshHandle coin = Mesh::create(cylinderMesh(0.3f, 0.05f, Axis::Z, 16));
    const MeshHandle tower = Mesh::create(boxMesh({6, 40, 6}));
    const std::vector<Material> red{coloured({1, 0, 0, 1})};
    DrawList world;
    world.addMesh(*coin, red, {{0, 0, 150}});   // a third of a pixel across at 150 m
    world.addMesh(*tower, red, {{0, 0, 280}});  // past Low's draw distance, inside the fog's
    Environment env = clearDay();
    env.fog = {FogMode::Linear, {0.5f, 0.6f, 0.7f, 1}, 100, 500, 0};

    Renderer high({.quality = Quality::High});
    const PixelImage far = drawWith(high, Camera{}, world, env);
    EXPECT_EQ(high.stats().meshesDrawn, 2);
    EXPECT_GT(far.pixel(160, 80).r, far.pixel(160, 80).b + 0.1f) << "the tower shows red through the fog";

    Renderer low({.quality = Quality::Low});
    const PixelImage near = drawWith(low, Camera{}, world, env);
    EXPECT_EQ(low.stats().meshesDrawn, 0);
    EXPECT_EQ(low.stats().meshesCulled, 2);
    // Where the tower was left out the sky shows, as it does with nothing there at all.
    const PixelImage nothing = drawWith(low, Camera{}, DrawList{}, env);
    EXPECT_NEAR(near.pixel(160, 80).r, nothing.pixel(160, 80).r, 0.01f);

    // Without fog nothing is left out for its distance, only for its size.
    Environment clear = clearDay();
    drawWith(low, Camera{}, world, clear);
    EXPECT_EQ(low.stats().meshesDrawn, 1);
}

// Stretched by nothing, the pass reaches the window pixel for pixel: no filtering
// half a texel off that would soften every edge.
TEST_F(RendererGl, AFullSizePassReachesTheWindowPixelForPixel) {
    const MeshHandle box = Mesh::create(boxMesh({1, 1, 1}));
    const std::vector<Material> red{coloured({1, 0, 0, 1})};
    DrawList world;
    world.addMesh(*box, red, {{0.37f, 0.21f, 5}, Quat::euler(0, 30, 10)});
    RenderFrame frame;
    frame.viewport = kView;
    frame.environment = clearDay();
    frame.world = &world;

    Renderer direct({.keepFrame = false});
    direct.render(frame);
    const PixelImage shown = window->readBackBuffer(kView.width, kView.height);
    window->present();
    const PixelImage kept = drawWith(*renderer, Camera{}, world);

    ASSERT_EQ(shown.width, kept.width);
    float worst = 0;
    for (int y = 0; y < kView.height; ++y)
        for (int x = 0; x < kView.width; ++x) {
            const Color a = shown.pixel(x, y), b = kept.pixel(x, y);
            worst = std::max({worst, std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
        }
    EXPECT_LE(worst, 1.5f / 255) << "the box's edges differ between the window and the kept frame";
}

// At full size the 3D pass is drawn in the window itself: what is nearer hides what is
// farther there too, whichever is drawn first.
TEST_F(RendererGl, InTheWindowTheNearerMeshHidesTheFartherInEitherOrder) {
    const MeshHandle box = Mesh::create(boxMesh({1, 1, 1}));
    const std::vector<Material> red{coloured({1, 0, 0, 1})}, blue{coloured({0, 0, 1, 1})};
    Renderer direct({.keepFrame = false});
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "the nearer drawn first" : "the farther drawn first");
        DrawList world;
        DrawTransform nearer, farther;
        nearer.position = {0, 0, 4};
        farther.position = {0, 0, 8};
        if (nearFirst) world.addMesh(*box, red, nearer);
        world.addMesh(*box, blue, farther);
        if (!nearFirst) world.addMesh(*box, red, nearer);
        RenderFrame frame;
        frame.viewport = kView;
        frame.environment = clearDay();
        frame.world = &world;
        direct.render(frame);
        const PixelImage shown = window->readBackBuffer(kView.width, kView.height);
        window->present();
        EXPECT_EQ(direct.stats().scenePixels.width, kView.width);
        EXPECT_TRUE(isRed(shown.pixel(kView.width / 2, kView.height / 2)));
    }
}

// A driver builds its code for each way of drawing on first use: a prop out of view
// is drawn once, at no size, for a state not drawn yet, and again when what picks the
// programs (here the fog) changes.
TEST_F(RendererGl, APropOutOfViewIsDrawnOnceForItsStateAndAgainWhenTheFogChanges) {
    const MeshHandle box = Mesh::create(boxMesh({1, 1, 1}));
    Material glowing = coloured({1, 1, 1, 1});
    glowing.enableKeyword("_EMISSION");
    const std::vector<Material> red{coloured({1, 0, 0, 1})}, lit{glowing};
    DrawList world;
    world.addMesh(*box, red, {{0, 0, 5}});
    world.addMesh(*box, lit, {{0, 0, -5}});  // behind the camera
    Environment env = clearDay();
    env.sun.castShadows = false;  // no shadow pass to come and go between frames

    Renderer fresh({.quality = Quality::High});
    auto calls = [&] {
        drawWith(fresh, Camera{}, world, env);
        return fresh.stats().drawCalls;
    };
    const int first = calls();
    const int steady = calls();
    EXPECT_EQ(first, steady + 1);
    env.fog = {FogMode::Linear, {0.5f, 0.6f, 0.7f, 1}, 100, 500, 0};
    EXPECT_EQ(calls(), steady + 1);
    EXPECT_EQ(calls(), steady);
    EXPECT_EQ(fresh.stats().meshesDrawn, 1);
}

TEST_F(RendererGl, WithoutKeepingTheFrameItIsFinishedInTheWindow) {
    Renderer direct({.keepFrame = false});
    const MeshHandle box = Mesh::create(boxMesh({1, 1, 1}));
    const std::vector<Material> red{coloured({1, 0, 0, 1})};
    DrawList world;
    world.addMesh(*box, red, {{0, 0, 5}});
    ScreenDrawList screen;
    screen.add(ScreenQuad::rect({0, 0}, {30, 20}, {0, 0, 1, 1}));
    RenderFrame frame;
    frame.viewport = kView;
    frame.environment = clearDay();
    frame.world = &world;
    frame.screen = &screen;
    direct.render(frame);
    const PixelImage shown = window->readBackBuffer(kView.width, kView.height);
    window->present();
    EXPECT_TRUE(isRed(shown.pixel(160, 90)));
    EXPECT_GT(shown.pixel(5, 5).b, 0.9f);
    EXPECT_TRUE(direct.readFrame().pixels.empty()) << "nothing kept to read";
}

}  // namespace
}  // namespace greenlight
