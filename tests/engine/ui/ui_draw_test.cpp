/*
 * Checks what the UI puts in a ScreenDrawList: the quads' corners, colours, textures and texture
 * coordinates. Each test builds a small scene, starts it, draws it and inspects the quads without
 * putting anything on a screen. Plain images come first, then radial fills, rotation and a
 * button's pressed colour, and last text, whose glyph quads are also compared with the atlas they
 * sample. Positions are in pixels with y pointing down, while texture coordinates have v pointing
 * up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/screen_draw_list.hpp"
#include "engine/render/texture.hpp"
#include "ui_fixture.hpp"

namespace greenlight {
namespace {

using testing::UiScene;

// Starts inside out, with lo above hi, so the first point added sets both ends. With no points it
// stays inverted.
struct Bounds {
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    void add(Vec2 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
};

// Takes in each corner, not just two opposite ones, so the box is also right for quads that are
// turned or cut to a wedge.
Bounds boundsOf(std::span<const ScreenQuad> quads) {
    Bounds b;
    for (const ScreenQuad& q : quads)
        for (Vec2 c : q.corners) b.add(c);
    return b;
}

// The quads are copied out because the draw list is local and ends with this function.
std::vector<ScreenQuad> drawn(UiScene& ui) {
    ScreenDrawList list;
    UiSystem::draw(ui.scene, list);
    return {list.quads().begin(), list.quads().end()};
}

TEST(UiDraw, AnImageIsOneQuadOverItsRectangleInItsColour) {
    UiScene ui;
    SceneObject& panel = ui.box("Panel", {100, 50}, {300, 200});
    panel.getComponent<ui::Image>()->color = {0.2f, 0.4f, 0.6f, 0.8f};
    ui.start();
    auto quads = drawn(ui);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].corners[0], (Vec2{100, 50}));
    // Corner 2 is diagonally opposite corner 0: 100 + 300 = 400 across and 50 + 200 = 250 down.
    EXPECT_EQ(quads[0].corners[2], (Vec2{400, 250}));
    EXPECT_EQ(quads[0].color, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(quads[0].texture, nullptr);
    EXPECT_EQ(quads[0].uvs, ScreenQuad{}.uvs);
}

TEST(UiDraw, InactiveAndInvisibleWidgetsAreNotDrawn) {
    UiScene ui;
    SceneObject& hiddenPanel = ui.box("Pause_panel", {0, 0}, {100, 100});
    ui.box("Resume", {10, 10}, {50, 50}, &hiddenPanel);
    // An image with zero alpha yields no quad at all, and "Resume" yields none because its parent
    // is inactive.
    ui.box("Blocker", {0, 0}, {100, 100}).getComponent<ui::Image>()->color.a = 0;
    hiddenPanel.setActive(false);
    ui.start();
    EXPECT_TRUE(drawn(ui).empty());
}

TEST(UiDraw, ANamedTextureIsSharedAndARadialFillDrawsItsPieces) {
    UiScene ui;
    auto& timer = *ui.box("Timer", {100, 100}, {200, 200}).getComponent<ui::Image>();
    timer.texture.name = "softBlob";
    timer.fillMethod = ui::FillMethod::Radial360;
    // A quarter of 360° is 90°, which is drawn as two pieces of 45° each.
    timer.fillAmount = 0.25f;
    ui.start();
    auto quads = drawn(ui);
    ASSERT_EQ(quads.size(), 2u);  // 0°–45° and 45°–90° from the bottom
    ASSERT_NE(quads[0].texture, nullptr);
    EXPECT_EQ(quads[0].texture, quads[1].texture);
    // The lower-left quarter of the square, in pixels; texture coordinates follow.
    Bounds b = boundsOf(quads);
    // The box runs from 100 to 300 on both axes with its centre at (200,200). The fill turns from
    // the bottom towards the left, so it covers x 100 to 200 and y 200 to 300.
    EXPECT_NEAR(b.lo.x, 100, 1e-3f);
    EXPECT_NEAR(b.hi.x, 200, 1e-3f);
    EXPECT_NEAR(b.lo.y, 200, 1e-3f);
    EXPECT_NEAR(b.hi.y, 300, 1e-3f);
    // The first corner of a piece is the centre of the image, and it samples the centre of the
    // texture.
    EXPECT_EQ(quads[0].corners[0], (Vec2{200, 200}));
    EXPECT_EQ(quads[0].uvs[0], (Vec2{0.5f, 0.5f}));
}

TEST(UiDraw, ATurnedWheelDrawsTurnedCorners) {
    UiScene ui;
    SceneObject& wheel =
        ui.widget("SteeringWheel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
    wheel.addComponent<ui::Image>();
    ui.start();
    // The rotation is set after start, so drawing has to use the transform as it is now. The half
    // diagonal is 100 × √2, about 141.4, which puts corner 0 near (498.6, 360) and corner 1 near
    // (640, 218.6).
    wheel.transform().setRotation(Quat::angleAxis(45, Vec3::forward()));
    auto quads = drawn(ui);
    ASSERT_EQ(quads.size(), 1u);
    // A square turned 45° counter-clockwise has its top-left corner straight left of the centre.
    const float half = 100 * std::sqrt(2.0f);
    EXPECT_NEAR(quads[0].corners[0].x, 640 - half, 1e-3f);
    EXPECT_NEAR(quads[0].corners[0].y, 360, 1e-3f);
    EXPECT_NEAR(quads[0].corners[1].x, 640, 1e-3f);
    EXPECT_NEAR(quads[0].corners[1].y, 360 - half, 1e-3f);
}

TEST(UiDraw, AHeldButtonShowsItsPressedColour) {
    UiScene ui;
    ui::Button& next = ui.button("Next_btn", {0, 0}, {100, 100});
    next.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    ui.start();
    // The press goes through a whole frame, since it is the routing of the touch that makes the
    // button held; drawing then picks the colour from that state.
    ui.frame([](InputDevices& d) { d.touchDown(1, {50, 50}); });
    EXPECT_EQ(drawn(ui)[0].color, (Color{0.5f, 0.5f, 0.5f, 1}));
    ui.frame([](InputDevices& d) { d.touchUp(1, {50, 50}); });
    EXPECT_EQ(drawn(ui)[0].color, next.normalColor);
}

TEST(UiDraw, LabelsAreGlyphQuadsFromOneAtlasAlignedInTheirRectangle) {
    UiScene ui;
    SceneObject& button = ui.box("Play", {400, 300}, {480, 120});
    // Anchors from (0,0) to (1,1) with no extra size stretch the label over its parent, so its
    // centre is the button's: 400 + 240 = 640 and 300 + 60 = 360.
    SceneObject& labelObject = ui.widget("Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &button);
    auto& label = labelObject.addComponent<ui::Text>();
    label.text = "PLAY NOW";
    label.fontSize = 40;
    label.alignment = ui::TextAlignment::MiddleCenter;
    label.color = {1, 0.8f, 0, 1};
    ui.start();
    auto quads = drawn(ui);
    ASSERT_EQ(quads.size(), 1u + 7u);  // the button's image, then 7 glyphs (the space has none)
    // The parent's image is drawn before its child's text, so skipping one quad leaves just the
    // glyphs.
    std::span<const ScreenQuad> glyphs(quads.data() + 1, 7);
    for (const ScreenQuad& g : glyphs) {
        ASSERT_NE(g.texture, nullptr);
        EXPECT_EQ(g.texture, glyphs[0].texture);
        EXPECT_EQ(g.color, label.color);
        EXPECT_EQ(g.corners[0].x, std::round(g.corners[0].x));  // whole pixels: sharp
    }
    Bounds b = boundsOf(glyphs);
    EXPECT_NEAR((b.lo.x + b.hi.x) / 2, 640, 3);
    EXPECT_NEAR((b.lo.y + b.hi.y) / 2, 360, 6);  // capitals sit above the descender room
    EXPECT_NEAR(b.hi.x - b.lo.x, ui::measureText("PLAY NOW", 40).x, 4);
    // Capitals are about 0.73 em high in DejaVu Sans.
    EXPECT_NEAR(b.hi.y - b.lo.y, 0.73f * 40, 3);

    // The atlas holds the glyph's coverage where the quad's texture coordinates point.
    const Texture& atlas = *glyphs[0].texture;
    Vec2 uvCentre = (glyphs[0].uvs[0] + glyphs[0].uvs[2]) * 0.5f;
    int x = static_cast<int>(uvCentre.x * static_cast<float>(atlas.width()));
    // v grows upwards but image rows are counted from the top, hence 1 - v. Without the flip the
    // sample would land in another part of the atlas.
    int y = static_cast<int>((1 - uvCentre.y) * static_cast<float>(atlas.height()));
    float alpha = 0;
    // Takes the strongest alpha in a 7 × 7 patch, so the check does not hang on one texel that may
    // lie beside a stroke.
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) alpha = std::max(alpha, atlas.image().pixel(x + dx, y + dy).a);
    EXPECT_GT(alpha, 0.9f);  // "P" has ink near its middle column
}

// The glyph quads of "LEVEL 7" at font size 40 on a screen, with the canvas following the
// screen against a 1280 × 720 reference.
std::vector<ScreenQuad> levelLabel(Vec2 screen) {
    // The scale mode is set before start, and the label keeps the same units on both screens, so a
    // difference in the quads comes from the canvas scale.
    UiScene ui(screen);
    ui.canvas->scaleMode = ui::CanvasScaleMode::ScaleWithScreenSize;
    SceneObject& labelObject = ui.widget("Level_number", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {400, 100}});
    auto& label = labelObject.addComponent<ui::Text>();
    label.text = "LEVEL 7";
    label.fontSize = 40;
    ui.start();
    return drawn(ui);
}

TEST(UiDraw, LabelsAreRasterisedAtTheSizeTheCanvasScaleGivesThem) {
    auto reference = levelLabel({1280, 720});
    // Both axes give the same factor, 1920 / 1280 = 1080 / 720 = 1.5, so the 40 unit text is
    // rasterised at 60 pixels.
    auto desktop = levelLabel({1920, 1080});  // 1.5 pixels per unit
    ASSERT_EQ(reference.size(), desktop.size());
    Bounds a = boundsOf(reference), b = boundsOf(desktop);
    // The few pixels of tolerance leave room for glyphs being placed on whole pixels and
    // rasterised separately at each size.
    EXPECT_NEAR(b.hi.x - b.lo.x, 1.5f * (a.hi.x - a.lo.x), 3);
    EXPECT_NEAR(b.hi.y - b.lo.y, 1.5f * (a.hi.y - a.lo.y), 2);
    // Each glyph covers exactly as many pixels as it has texels: drawn unstretched.
    for (const ScreenQuad& g : desktop) {
        float texelsWide = (g.uvs[2].x - g.uvs[0].x) * static_cast<float>(g.texture->width());
        // The top corner has the larger v, so the subtraction runs from corner 0 to corner 2 to
        // give a positive height, the reverse of the width above.
        float texelsHigh = (g.uvs[0].y - g.uvs[2].y) * static_cast<float>(g.texture->height());
        EXPECT_NEAR(g.corners[2].x - g.corners[0].x, texelsWide, 1e-3f);
        EXPECT_NEAR(g.corners[2].y - g.corners[0].y, texelsHigh, 1e-3f);
    }
}

}  // namespace
}  // namespace greenlight
