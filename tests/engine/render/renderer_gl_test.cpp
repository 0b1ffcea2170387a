// Draws real frames through OpenGL (a hidden SDL window, or SDL's offscreen driver
// on Mesa when there is no display) and checks the pixels.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <vector>

#include "engine/render/mesh_shapes.hpp"
#include "engine/render/procedural_textures.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/scene/scene_textures.hpp"
#include "engine/render/trail.hpp"
#include "renderer_fixture.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

using namespace testing;

// A clear day whose sun, from `direction`, casts strong shadows.
Environment sunnyFrom(Vec3 direction) {
    // Starts from clearDay(), which turns fog off, so brightness differences on the ground come
    // from light and shadow alone. The direction is the way the light travels: its y is negative
    // in the tests below.
    Environment env = clearDay();
    env.sun.direction = direction;
    env.sun.shadowStrength = 0.8f;
    return env;
}

// At `position`, looking along +z and `pitch` degrees down.
Camera lookingDown(Vec3 position, float pitch) {
    // A positive first Euler angle tips the view down; the camera is otherwise unturned, so +x
    // stays on the right of the frame.
    Camera camera;
    camera.position = position;
    camera.rotation = Quat::euler(pitch, 0, 0);
    return camera;
}

TEST_F(RendererGl, RedBoxInFrontOfTheCameraOverTheSky) {
    const MeshHandle box = Mesh::create(boxMesh({1, 1, 1}));
    const std::vector<Material> red{coloured({1, 0, 0, 1})};
    DrawList world;
    world.addMesh(*box, red, {{0, 0, 5}});
    const Environment env = clearDay();
    const PixelImage frame = draw(Camera{}, world, env);
    ASSERT_EQ(frame.width, kView.width);
    ASSERT_EQ(frame.height, kView.height);

    EXPECT_TRUE(isRed(frame.pixel(160, 90)))
        << "centre " << frame.pixel(160, 90).r << "," << frame.pixel(160, 90).g;
    // The top edge looks 30° up: between the horizon and zenith colours, bluer than
    // the horizon.
    const Color top = frame.pixel(160, 0);
    EXPECT_GT(top.b, top.r + 0.2f);
    // Together with the next check this puts red strictly between the two sky colours, which fails
    // if the gradient is missing or upside down.
    EXPECT_LT(top.r, env.sky.horizon.r);
    EXPECT_GT(top.r, env.sky.zenith.r);
    EXPECT_EQ(renderer->stats().meshesDrawn, 1);

    // Round trip through a file: the saved PNG is decoded by stb_image and compared with the frame
    // that was read back.
    testing::TempDir dir;
    const auto path = dir / "frame.png";
    // writePng() returns an error text, and an empty one means success.
    ASSERT_EQ(writePng(frame, path), "");
    int w = 0, h = 0, channels = 0;
    // The final 4 forces four channels, so the decoded buffer has the same layout as frame.pixels
    // and the same index works for both.
    stbi_uc* decoded = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(w, kView.width);
    EXPECT_EQ(h, kView.height);
    // Row 90, column 160: (90 × 320 + 160) × 4 = 115840, the red byte of the box's centre.
    const std::size_t centre = (90u * kView.width + 160u) * 4u;
    EXPECT_EQ(decoded[centre], frame.pixels[centre]);
    // The blue byte of the top-left pixel. The centre alone would look much the same in an image
    // written upside down, while the sky at a corner would not.
    EXPECT_EQ(decoded[0 + 2], frame.pixels[2]);
    stbi_image_free(decoded);
}

TEST_F(RendererGl, ReadFrameIsEmptyBeforeTheFirstFrame) {
    // Uses the fixture's current context but has drawn nothing; the shared renderer may already
    // hold a frame from another test.
    Renderer fresh;
    EXPECT_EQ(fresh.readFrame().width, 0);
    EXPECT_TRUE(fresh.readFrame().pixels.empty());
}

TEST_F(RendererGl, DrawsWhereWorldToScreenSaysForATurnedCamera) {
    const MeshHandle box = Mesh::create(boxMesh({0.6f, 0.6f, 0.6f}));
    const std::vector<Material> red{coloured({1, 0, 0, 1})};
    Camera camera;
    camera.position = {2, 1.5f, -3};
    camera.rotation = Quat::euler(10, 35, 0);  // a little down, turned right
    // A point ahead and to the right of the view axis.
    const Vec3 target = camera.position + camera.rotation * Vec3{2.5f, 0.5f, 9};
    DrawList world;
    world.addMesh(*box, red, {target, Quat::euler(0, 20, 0)});
    const PixelImage frame = draw(camera, world);

    const Vec3 screen = worldToScreen(camera, kView, target);
    // A positive z means the point is in front of the camera; without that, x and y could not be
    // used as a pixel position.
    ASSERT_GT(screen.z, 0);
    EXPECT_GT(screen.x, kView.width / 2.0f) << "right of the view axis shows right of centre";
    EXPECT_LT(screen.y, kView.height / 2.0f) << "above it shows above centre";
    EXPECT_TRUE(isRed(pixelAt(frame, screen)));
    // Mirrored across the centre there is only sky.
    EXPECT_FALSE(isRed(pixelAt(frame, {kView.width - screen.x, screen.y, 0})));
    // The two mirrored probes catch a flipped x or y axis, which a box in the centre would hide.
    EXPECT_FALSE(isRed(pixelAt(frame, {screen.x, kView.height - screen.y, 0})));
}

// A lamp: a dark housing in slot 0 and a lens in slot 1 on its front (−z, toward the
// camera). Switching "_EMISSION" on slot 1 lights the lens and only the lens.
TEST_F(RendererGl, EmissionLightsTheLensSlotWithItsMap) {
    // The housing is 0.4 deep, so its front is at z = -0.2. The lens, 0.1 long and centred at
    // -0.24, reaches -0.29 and stands clear of that face; the trailing 1 puts its triangles in
    // slot 1.
    MeshData lampData = boxMesh({1.2f, 1.2f, 0.4f});
    lampData.append(cylinderMesh(0.4f, 0.1f, Axis::Z, 24), {0, 0, -0.24f}, Quat::identity(), 1);
    const MeshHandle lamp = Mesh::create(lampData);
    const TextureHandle green = Texture::create(procedural::signalGlow({0.1f, 1, 0.2f, 1}, 32));
    std::vector<Material> slots{coloured({0.08f, 0.08f, 0.08f, 1}), coloured({0.1f, 0.1f, 0.1f, 1})};

    DrawList world;
    // The list is filled once and drawn three times while `slots` changes in between, so it reads
    // the caller's materials at draw time. The vector has to stay alive and in place until the
    // last draw.
    world.addMesh(*lamp, slots, {{0, 0, 4}});
    const PixelImage dark = draw(Camera{}, world);
    slots[1].enableKeyword("_EMISSION");
    slots[1].setTexture("_EmissionMap", green);
    const PixelImage lit = draw(Camera{}, world);

    const Color lensOff = dark.pixel(160, 90), lensOn = lit.pixel(160, 90);
    EXPECT_LT(luminance(lensOff), 0.25f);
    EXPECT_GT(lensOn.g, 0.6f);
    EXPECT_GT(lensOn.g, lensOn.r + 0.2f);
    // The housing corner, outside the lens, stays as it was.
    const Vec3 corner = worldToScreen(Camera{}, kView, {0.5f, 0.5f, 3.8f});
    // The probe is about 0.71 from the lamp's axis, beyond the lens radius of 0.4 but within the
    // housing's half width of 0.6.
    EXPECT_NEAR(luminance(pixelAt(lit, corner)), luminance(pixelAt(dark, corner)), 0.02f);

    // The emission map stays set, so this shows that the keyword alone switches the light.
    slots[1].disableKeyword("_EMISSION");
    const PixelImage darkAgain = draw(Camera{}, world);
    EXPECT_NEAR(luminance(darkAgain.pixel(160, 90)), luminance(lensOff), 0.02f);
}

TEST_F(RendererGl, MainTextureOffsetScrollsTheSurface) {
    // A wall facing the camera with two cells across: white on the left half.
    MeshData wall = planeMesh({4, 4});
    // planeMesh() lies flat on the ground; the quarter turn stands it up facing the camera, three
    // units ahead.
    wall.transform({0, 0, 3}, Quat::angleAxis(-90, Vec3::right()));
    const MeshHandle mesh = Mesh::create(wall);
    const TextureHandle cells = Texture::create(procedural::checker(64, 2, {1, 1, 1, 1}, {0, 0, 0, 1}),
                                                {TextureWrap::Repeat, TextureFilter::Nearest, false});
    std::vector<Material> belt{coloured({1, 1, 1, 1})};
    belt[0].setTexture("_MainTex", cells);

    DrawList world;
    world.addMesh(*mesh, belt, {});
    // The wall spans x from -2 to 2, so the probe sits at u = (-0.5 + 2) / 4 = 0.375. An offset of
    // 0.5 moves it to 0.875, in the other cell, and an offset of 1 to 1.375, which wraps back to
    // 0.375.
    const Vec3 probe = worldToScreen(Camera{}, kView, {-0.5f, 0.5f, 3});
    const float before = luminance(pixelAt(draw(Camera{}, world), probe));
    belt[0].setTextureOffset("_MainTex", {0.5f, 0});
    const float shifted = luminance(pixelAt(draw(Camera{}, world), probe));
    belt[0].setTextureOffset("_MainTex", {1.0f, 0});
    const float fullTurn = luminance(pixelAt(draw(Camera{}, world), probe));
    EXPECT_GT(std::fabs(before - shifted), 0.4f);
    EXPECT_NEAR(fullTurn, before, 0.02f) << "a whole repeat looks the same";
}

TEST_F(RendererGl, ABoxCastsItsShadowOnTheGroundBelowWithEitherFilter) {
    const MeshHandle ground = Mesh::create(planeMesh({40, 40}));
    const MeshHandle box = Mesh::create(boxMesh({2, 2, 2}));
    const std::vector<Material> grey{coloured({0.7f, 0.7f, 0.7f, 1})};
    const Camera camera = lookingDown({0, 3, -6}, 25);
    DrawList world;
    world.addMesh(*ground, grey, {});
    // The box hangs in the air with its underside at y = 3, so its shadow on the ground can be
    // seen apart from it.
    world.addMesh(*box, grey, {{0, 4, 3}});
    // From height 4 the light shifts the shadow's centre by 4 × 0.05 = 0.2 in x and 0.08 in z,
    // which keeps this point well inside the two-unit-wide shadow; the point at x = 4 is well
    // outside it.
    const Vec3 below = worldToScreen(camera, kView, {0.1f, 0, 3.1f});
    const Vec3 aside = worldToScreen(camera, kView, {4, 0, 3});

    for (ShadowFilter filter : {ShadowFilter::Soft, ShadowFilter::Fast}) {
        SCOPED_TRACE(filter == ShadowFilter::Soft ? "soft" : "fast");
        // The filter is chosen at construction, so each one needs a renderer of its own in place
        // of the fixture's shared one.
        Renderer shadowing({.quality = Quality::Medium, .shadowFilter = filter});
        Environment env = sunnyFrom({0.05f, -1, 0.02f});
        const PixelImage shadowed = drawWith(shadowing, camera, world, env);
        // Without a caster in the map the comparison below would fail for a reason other than the
        // filter, so stop here first.
        ASSERT_GT(shadowing.stats().shadowCasters, 0);
        EXPECT_LT(luminance(pixelAt(shadowed, below)), luminance(pixelAt(shadowed, aside)) * 0.6f);

        env.sun.castShadows = false;
        const PixelImage unshadowed = drawWith(shadowing, camera, world, env);
        // With shadows off the two points match, which shows that the darkness above was the
        // shadow and not a difference in shading or distance.
        EXPECT_NEAR(luminance(pixelAt(unshadowed, below)), luminance(pixelAt(unshadowed, aside)), 0.03f);
    }
}

TEST_F(RendererGl, AStillSceneKeepsItsShadowMapAndAMovedCasterRedrawsIt) {
    const MeshHandle ground = Mesh::create(planeMesh({40, 40}));
    const MeshHandle box = Mesh::create(boxMesh({2, 2, 2}));
    const std::vector<Material> grey{coloured({0.7f, 0.7f, 0.7f, 1})};
    const Camera camera = lookingDown({0, 3, -6}, 25);
    Environment env = sunnyFrom({0.05f, -1, 0.02f});
    const Vec3 left = worldToScreen(camera, kView, {-3, 0, 3.1f});
    const Vec3 right = worldToScreen(camera, kView, {3, 0, 3.1f});
    // Swaps only the box's place. The two probe points on the ground lie under x = -3 and x = 3,
    // so each takes its turn in shadow.
    auto sceneWithBoxAt = [&](DrawList& world, float x) {
        world.clear();
        world.addMesh(*ground, grey, {});
        world.addMesh(*box, grey, {{x, 4, 3}});
    };
    // A renderer of its own starts without a shadow map, so the first frame has to draw one
    // whatever other tests did before.
    Renderer shadowing({.quality = Quality::Medium, .shadowFilter = ShadowFilter::Fast});
    DrawList world;

    sceneWithBoxAt(world, -3);
    drawWith(shadowing, camera, world, env);
    EXPECT_TRUE(shadowing.stats().shadowMapDrawn) << "the first frame";
    // Same list, camera and sun as the frame before, so the map can be reused.
    const PixelImage still = drawWith(shadowing, camera, world, env);
    EXPECT_FALSE(shadowing.stats().shadowMapDrawn) << "nothing moved";
    EXPECT_LT(luminance(pixelAt(still, left)), luminance(pixelAt(still, right)) * 0.6f)
        << "the kept map still shades the ground";

    sceneWithBoxAt(world, 3);
    const PixelImage moved = drawWith(shadowing, camera, world, env);
    EXPECT_TRUE(shadowing.stats().shadowMapDrawn);
    EXPECT_LT(luminance(pixelAt(moved, right)), luminance(pixelAt(moved, left)) * 0.6f)
        << "the shadow went with the box";

    // The box stays where it is, so only the changed light direction can call for a new map here.
    env.sun.direction = {0.6f, -1, 0.02f};
    drawWith(shadowing, camera, world, env);
    EXPECT_TRUE(shadowing.stats().shadowMapDrawn) << "the sun turned";
    env.sun.castShadows = false;
    // The frame without shadows comes between two frames with the same sun and casters. The map
    // must still be drawn again afterwards, not taken as current.
    drawWith(shadowing, camera, world, env);
    env.sun.castShadows = true;
    drawWith(shadowing, camera, world, env);
    EXPECT_TRUE(shadowing.stats().shadowMapDrawn) << "shadows back on after a frame without them";
}

// A car driving through a still street: the map is drawn again only round the car, and
// the frame is the one a map drawn whole gives, to the last bit.
TEST_F(RendererGl, AMapDrawnAgainOnlyWhereACasterMovedShadesAsAMapDrawnWhole) {
    const MeshHandle ground = Mesh::create(planeMesh({40, 40}));
    const MeshHandle box = Mesh::create(boxMesh({1.5f, 2, 1.5f}));
    const MeshHandle car = Mesh::create(boxMesh({1.2f, 1, 2.4f}));
    const std::vector<Material> grey{coloured({0.7f, 0.7f, 0.7f, 1})};
    const Camera camera = lookingDown({0, 6, -8}, 35);
    const Environment env = sunnyFrom({0.4f, -1, 0.3f});
    // The car turns as it moves, by 10° per unit of x: -45° at x = -4.5 and 10° at x = 1. The area
    // to redraw therefore has to follow its rotated outline, not just its position.
    auto street = [&](DrawList& world, float carX) {
        world.clear();
        world.addMesh(*ground, grey, {});
        for (float x : {-4.0f, -1.0f, 2.0f, 5.0f}) world.addMesh(*box, grey, {{x, 1, 4}});
        world.addMesh(*car, grey, {{carX, 0.5f, 1}, Quat::euler(0, 10 * carX, 0)});
    };
    const RendererSettings settings{.quality = Quality::Medium, .shadowFilter = ShadowFilter::Soft};
    // The shadow map at Medium is 1024 texels on a side, 1048576 in all, so the limit of an eighth
    // below is 131072.
    const long wholeMap = 1024L * 1024L;
    Renderer driving(settings);
    DrawList world;
    street(world, -5);
    drawWith(driving, camera, world, env);
    EXPECT_EQ(driving.stats().shadowTexelsDrawn, wholeMap) << "the first frame";
    // The renderer carries its map from step to step, so each redraw must clear the shadow at the
    // car's old place as well as draw the new one; a leftover would show in the comparison.
    for (float carX : {-4.5f, -2.0f, 1.0f}) {
        SCOPED_TRACE(carX);
        street(world, carX);
        const PixelImage parted = drawWith(driving, camera, world, env);
        EXPECT_GT(driving.stats().shadowTexelsDrawn, 0);
        EXPECT_LT(driving.stats().shadowTexelsDrawn, wholeMap / 8) << "round the car only";
        // Has no map to keep, so it draws all of it and supplies the reference frame for the same
        // street.
        Renderer fresh(settings);
        const PixelImage whole = drawWith(fresh, camera, world, env);
        ASSERT_EQ(fresh.stats().shadowTexelsDrawn, wholeMap);
        // Compares whole pixel arrays, 320 × 180 × 4 bytes each. Wrapping the comparison in
        // EXPECT_TRUE keeps a failure from printing them.
        EXPECT_TRUE(parted.pixels == whole.pixels);
    }
}

TEST_F(RendererGl, IdenticalMeshesShareOneInstancedDrawAndOffscreenOnesAreCulled) {
    const MeshHandle coin = Mesh::create(cylinderMesh(0.3f, 0.05f, Axis::Z, 16));
    const TextureHandle a = Texture::create(procedural::checker(8, 2));
    const TextureHandle b = Texture::create(procedural::softBlob(8));
    std::vector<Material> plain{coloured({1, 0.8f, 0.1f, 1})};
    std::vector<Material> tinted{coloured({0.2f, 0.9f, 0.1f, 1})};  // colours differ per instance: same batch
    std::vector<Material> texturedA{coloured({1, 1, 1, 1})}, texturedB{coloured({1, 1, 1, 1})};
    texturedA[0].setTexture("_MainTex", a);
    texturedB[0].setTexture("_MainTex", b);

    DrawList world;
    for (int i = 0; i < 100; ++i) {
        // A 10 by 10 grid: i % 10 gives x from -4.5 to 4.5 and the integer division i / 10 gives y
        // from -3 to 2.4. At distance 12 all of it is in view, so none of the hundred may be
        // culled.
        const Vec3 p{static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) * 0.6f - 3, 12};
        world.addMesh(*coin, i % 2 ? plain : tinted, {p});
    }
    world.addMesh(*coin, plain, {{0, 0, -10}});  // behind the camera
    draw(Camera{}, world);
    EXPECT_EQ(renderer->stats().meshesDrawn, 100);
    EXPECT_EQ(renderer->stats().meshesCulled, 1);
    // The coins alternate between two colours yet share one draw: colour travels with the instance
    // and does not split a batch.
    EXPECT_EQ(renderer->stats().meshBatches, 1);

    // Texture a is used before and after b, yet the expected count rises only from 1 to 3. Batches
    // are therefore formed by texture, not by runs of neighbouring entries.
    world.addMesh(*coin, texturedA, {{0, 0, 8}});
    world.addMesh(*coin, texturedB, {{1, 0, 8}});
    world.addMesh(*coin, texturedA, {{2, 0, 8}});
    draw(Camera{}, world);
    EXPECT_EQ(renderer->stats().meshBatches, 3);
}

TEST_F(RendererGl, TrailsDebugLinesAndScreenQuadsShowWhereTheyShould) {
    const MeshHandle ground = Mesh::create(planeMesh({40, 40}));
    const std::vector<Material> light{coloured({0.9f, 0.9f, 0.9f, 1})};
    Camera camera;
    camera.position = {0, 2, -4};
    camera.rotation = Quat::euler(20, 0, 0);
    DrawList world;
    world.addMesh(*ground, light, {});

    TrailSettings marks;
    marks.startWidth = 0.5f;
    marks.startColor = {0, 0, 0, 1};
    marks.endColor = {0, 0, 0, 1};
    Trail trail(marks);
    // Lays 31 points from z = 0 to z = 6 within 0.6 seconds. The height of 0.01 keeps the strip
    // just above the ground, which would otherwise compete with it for the same depth.
    for (int i = 0; i <= 30; ++i)
        trail.update({-1, 0.01f, static_cast<float>(i) * 0.2f}, static_cast<float>(i) * 0.02f);
    world.addTrail(trail);

    DebugDraw overlay;
    overlay.line({1.5f, 0.5f, 2}, {1.5f, 0.5f, 6}, {0, 0, 1, 1});
    ScreenDrawList screen;
    screen.add(ScreenQuad::rect({0, 0}, {30, 20}, {1, 0, 0, 1}));

    const PixelImage with = draw(camera, world, clearDay(), &overlay, &screen);
    // The trail belongs to the world and is in both frames; only the line and the quad are left
    // out, so differences at their pixels come from them.
    const PixelImage without = draw(camera, world, clearDay(), nullptr, nullptr);

    const Vec3 onMark = worldToScreen(camera, kView, {-1, 0, 3});
    const Vec3 besideMark = worldToScreen(camera, kView, {-2, 0, 3});
    EXPECT_LT(luminance(pixelAt(with, onMark)), 0.15f);
    EXPECT_GT(luminance(pixelAt(with, besideMark)), 0.5f);

    const Vec3 onLine = worldToScreen(camera, kView, {1.5f, 0.5f, 4});
    const Color line = pixelAt(with, onLine);
    EXPECT_GT(line.b, line.r + 0.5f);
    EXPECT_LT(pixelAt(without, onLine).b, pixelAt(without, onLine).r + 0.2f) << "no overlay, no line";

    EXPECT_TRUE(isRed(with.pixel(5, 5))) << "screen quads start at the top-left corner";
    // The quad covers x from 0 to 30 and y from 0 to 20, so (28, 18) is just inside its far corner
    // and (40, 5) is past its right side.
    EXPECT_TRUE(isRed(with.pixel(28, 18)));
    EXPECT_FALSE(isRed(with.pixel(40, 5)));
    EXPECT_FALSE(isRed(without.pixel(5, 5)));
}

TEST_F(RendererGl, ScreenQuadsShowImagesUprightAndBlendByAlpha) {
    // Red in the image's top-left and bottom-right quarters, blue in the others.
    const TextureHandle image = Texture::create(procedural::checker(16, 2, {1, 0, 0, 1}, {0, 0, 1, 1}),
                                                {TextureWrap::Clamp, TextureFilter::Nearest, false});
    ScreenDrawList screen;
    // Each quarter of the image is 40 pixels on screen. The probes at 110 and 170 across, 50 and
    // 110 down, fall one in each quarter, so a flip along either axis swaps red and blue.
    screen.add(ScreenQuad::rect({100, 40}, {80, 80}, {1, 1, 1, 1}, image.get()));
    screen.add(ScreenQuad::rect({200, 40}, {40, 40}, {0, 0, 0, 0.5f}));
    // Plain colour is drawn by a program of its own; the image after it is an image again.
    screen.add(ScreenQuad::rect({250, 120}, {40, 40}, {1, 1, 1, 1}, image.get()));
    // An empty world leaves only sky behind the quads, which the blending check needs as a known
    // background.
    const DrawList nothing;
    const PixelImage frame = draw(Camera{}, nothing, clearDay(), nullptr, &screen);
    EXPECT_TRUE(isRed(frame.pixel(255, 125)));
    EXPECT_GT(frame.pixel(285, 125).b, 0.8f);
    EXPECT_TRUE(isRed(frame.pixel(110, 50)));
    EXPECT_GT(frame.pixel(170, 50).b, 0.8f);
    EXPECT_GT(frame.pixel(110, 110).b, 0.8f);
    EXPECT_TRUE(isRed(frame.pixel(170, 110)));
    // Half-transparent black over the sky halves it.
    const Color sky = frame.pixel(260, 60), shaded = frame.pixel(220, 60);
    // Both samples are on row 60, because the sky's colour changes with height; the first lies
    // beside the quads and the second under the half-transparent one.
    EXPECT_NEAR(shaded.b, sky.b * 0.5f, 0.03f);
}

TEST_F(RendererGl, FogHidesDistantThings) {
    const MeshHandle box = Mesh::create(boxMesh({20, 20, 20}));
    const std::vector<Material> red{coloured({1, 0, 0, 1})};
    DrawList world;
    world.addMesh(*box, red, {{0, 0, 200}});
    Environment env = clearDay();
    // The box's near face is at 190, beyond the linear fog's end at 100, so the pixel must be the
    // fog colour itself with no red left.
    env.fog = {FogMode::Linear, {0.5f, 0.6f, 0.7f, 1}, 10, 100, 0};
    const Color linear = draw(Camera{}, world, env).pixel(160, 90);
    EXPECT_NEAR(linear.r, 0.5f, 0.02f);
    EXPECT_NEAR(linear.b, 0.7f, 0.02f);
    env.fog = {FogMode::Exponential, {0.5f, 0.6f, 0.7f, 1}, 0, 0, 0.005f};
    const Color partial = draw(Camera{}, world, env).pixel(160, 90);
    EXPECT_GT(partial.r, 0.55f) << "e^(−0.005 × 190) leaves about 40% of the red";
    // About 60% of the fog's green of 0.6 is 0.37, below the limit, while red stays above the
    // fog's own 0.5. Together they show a mixture rather than either colour alone.
    EXPECT_LT(partial.g, 0.5f);
}

// The renderer lets go of a named texture's pixels once it has uploaded them; a renderer
// made later (a new window, a new context) must still draw the texture as it was.
TEST_F(RendererGl, ANamedTextureDrawsTheSameInARendererMadeAfterTheFirstUploadedIt) {
    const TextureHandle checker = sceneTexture("checker");
    ASSERT_NE(checker, nullptr);
    // A copy taken before any draw, kept to compare with what image() returns once two renderers
    // have used the texture.
    const PixelImage made = checker->image();
    MeshData wall = planeMesh({4, 4});
    wall.transform({0, 0, 3}, Quat::angleAxis(-90, Vec3::right()));
    const MeshHandle mesh = Mesh::create(wall);
    std::vector<Material> painted{coloured({1, 1, 1, 1})};
    painted[0].setTexture("_MainTex", checker);
    DrawList world;
    world.addMesh(*mesh, painted, {});

    // This draw makes the shared renderer upload the texture; the order matters, as `later` has to
    // come to it afterwards.
    const PixelImage first = draw(Camera{}, world);
    Renderer later;
    const PixelImage second = drawWith(later, Camera{}, world);
    int differing = 0;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            differing += std::fabs(luminance(first.pixel(x, y)) - luminance(second.pixel(x, y))) > 0.02f;
    // Counts pixels over the whole frame whose luminance differs by more than 0.02, so one failure
    // reports how much of the picture is wrong.
    EXPECT_EQ(differing, 0);
    // Not a blank wall: the checker's cells show around the middle of the frame.
    float lo = 1, hi = 0;
    for (int y = kView.height / 2 - 30; y < kView.height / 2 + 30; ++y)
        for (int x = kView.width / 2 - 30; x < kView.width / 2 + 30; ++x) {
            lo = std::min(lo, luminance(second.pixel(x, y)));
            hi = std::max(hi, luminance(second.pixel(x, y)));
        }
    // Two frames that were both blank would agree with each other, so the equality above needs
    // this contrast check beside it.
    EXPECT_GT(hi - lo, 0.2f);
    EXPECT_EQ(checker->image().pixels, made.pixels);
}

// A fine black-and-white checker seen from far off shades as its mean grey, as a plain
// grey surface does: the texture carries its whole mipmap chain (sampling one that
// lacks a level gives black).
TEST_F(RendererGl, AFarFineCheckerShadesAsItsMeanGrey) {
    MeshData wall = planeMesh({2, 2});
    wall.transform({0, 0, 6}, Quat::angleAxis(-90, Vec3::right()));
    const MeshHandle mesh = Mesh::create(wall);
    // Cells are 256 / 128 = 2 texels wide. With the scale of 4 set below, 1024 texels cross a wall
    // that is only about 50 pixels wide on screen, roughly 20 texels to a pixel, so a small mipmap
    // level has to be sampled.
    const TextureHandle fine = Texture::create(procedural::checker(256, 128, {1, 1, 1, 1}, {0, 0, 0, 1}));
    // 0.5 is the mean of equal amounts of black and white, which makes this plain surface the
    // reference for the textured one.
    std::vector<Material> surface{coloured({0.5f, 0.5f, 0.5f, 1})};
    DrawList world;
    world.addMesh(*mesh, surface, {});

    const PixelImage plain = draw(Camera{}, world);
    // Replaces the material in place, so the list built above draws the same wall with the new
    // surface.
    surface[0] = coloured({1, 1, 1, 1});
    surface[0].setTexture("_MainTex", fine);
    surface[0].setTextureScale("_MainTex", {4, 4});
    const PixelImage far = draw(Camera{}, world);

    // Corners at 0.7 stay inside the wall's edge at 1, so no sky is blended into the compared
    // pixels. The first is the upper left on screen and the second the lower right, the order the
    // loops need.
    const Vec3 from = worldToScreen(Camera{}, kView, {-0.7f, 0.7f, 6});
    const Vec3 to = worldToScreen(Camera{}, kView, {0.7f, -0.7f, 6});
    // Guards against an empty or tiny rectangle, for which the loops below would check little or
    // nothing.
    ASSERT_GT(to.x - from.x, 10.0f);
    for (int y = static_cast<int>(from.y); y <= static_cast<int>(to.y); ++y)
        for (int x = static_cast<int>(from.x); x <= static_cast<int>(to.x); ++x)
            ASSERT_NEAR(luminance(far.pixel(x, y)), luminance(plain.pixel(x, y)), 0.04f) << x << "," << y;
}

}  // namespace
}  // namespace greenlight
