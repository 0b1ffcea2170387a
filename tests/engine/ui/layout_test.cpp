#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ui_tree.hpp"
#include "ui_fixture.hpp"

namespace greenlight {
namespace {

using testing::Placement;
using testing::UiScene;

constexpr float kPixel = 0.01f;

void expectRect(const ui::UiNode& node, float x, float y, float w, float h) {
    auto c = node.screenCorners();
    EXPECT_NEAR(c[0].x, x, kPixel);
    EXPECT_NEAR(c[0].y, y, kPixel);
    EXPECT_NEAR(c[2].x - c[0].x, w, kPixel);
    EXPECT_NEAR(c[2].y - c[0].y, h, kPixel);
}

const ui::UiNode& nodeOf(UiScene& ui, const SceneObject& o) {
    const ui::UiNode* n = ui.scene.service<ui::UiTree>().find(o);
    if (!n) throw std::runtime_error("not laid out: " + o.name());
    return *n;
}

// A layout made for a 1280 × 720 reference, shown on a portrait phone and on a desktop.
struct ScreenCase {
    const char* name;
    Vec2 screen;
    float scale;  // expected pixels per canvas unit with match 0.5
};

class LayoutOnScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(LayoutOnScreens, BottomLeftPedalStaysInTheCornerAndScalesWithTheCanvas) {
    const ScreenCase& c = GetParam();
    UiScene ui(c.screen);
    ui.canvas->scaleMode = ui::CanvasScaleMode::ScaleWithScreenSize;
    ui.canvas->referenceResolution = {1280, 720};
    ui.canvas->matchWidthOrHeight = 0.5f;
    SceneObject& pedal = ui.widget("Pedal", {{0, 1}, {0, 1}, {0, 1}, {40, -40}, {150, 150}});
    ui.start();
    UiSystem::layout(ui.scene);

    const float s = c.scale;
    expectRect(nodeOf(ui, pedal), 40 * s, c.screen.y - (40 + 150) * s, 150 * s, 150 * s);
    // The Transform holds the pivot's screen position: here the rectangle's bottom-left.
    EXPECT_NEAR(pedal.transform().position().x, 40 * s, kPixel);
    EXPECT_NEAR(pedal.transform().position().y, c.screen.y - 40 * s, kPixel);
    EXPECT_EQ(pedal.transform().position().z, 0);
}

TEST_P(LayoutOnScreens, StretchedAnchorsFollowTheWindow) {
    const ScreenCase& c = GetParam();
    UiScene ui(c.screen);
    // A full-screen panel with a 10-unit margin, and a top bar 80 units high.
    SceneObject& panel = ui.widget("Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
    SceneObject& bar = ui.widget("Bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}}, &panel);
    ui.start();
    UiSystem::layout(ui.scene);

    expectRect(nodeOf(ui, panel), 10, 10, c.screen.x - 20, c.screen.y - 20);
    expectRect(nodeOf(ui, bar), 10, 10, c.screen.x - 20, 80);
    EXPECT_NEAR(panel.transform().position().x, c.screen.x / 2, kPixel);
    EXPECT_NEAR(panel.transform().position().y, c.screen.y / 2, kPixel);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndDesktop, LayoutOnScreens,
                         ::testing::Values(ScreenCase{"PortraitPhone", {720, 1280}, 1.0f},
                                           ScreenCase{"Desktop", {1920, 1080}, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScale, FollowsWidthHeightOrBoth) {
    using M = ui::CanvasScaleMode;
    const Vec2 ref{1280, 720};
    EXPECT_FLOAT_EQ(ui::canvasScale(M::ScaleWithScreenSize, 1, ref, 0, {640, 720}), 0.5f);
    EXPECT_FLOAT_EQ(ui::canvasScale(M::ScaleWithScreenSize, 1, ref, 1, {640, 720}), 1.0f);
    EXPECT_NEAR(ui::canvasScale(M::ScaleWithScreenSize, 1, ref, 0.5f, {640, 720}), std::sqrt(0.5f), 1e-5f);
    EXPECT_FLOAT_EQ(ui::canvasScale(M::ConstantPixelSize, 2, ref, 0.5f, {640, 720}), 2.0f);
}

TEST(Layout, ChildAnchorsToItsParentsRectangle) {
    UiScene ui({1000, 800});
    SceneObject& window = ui.widget("Window", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
    // Top-right corner of the window, pivot at its own top-right, 10 in from each edge.
    SceneObject& close = ui.widget("Close", {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {40, 40}}, &window);
    ui.start();
    UiSystem::layout(ui.scene);
    expectRect(nodeOf(ui, window), 300, 250, 400, 300);
    expectRect(nodeOf(ui, close), 300 + 400 - 10 - 40, 250 + 10, 40, 40);
}

TEST(Layout, TurningTheTransformTurnsTheWidgetCounterClockwiseAboutItsPivot) {
    UiScene ui({1280, 720});
    SceneObject& wheel = ui.widget("Wheel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}});
    SceneObject& spoke = ui.widget("Spoke", {{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}}, &wheel);
    ui.start();
    wheel.transform().setRotation(Quat::angleAxis(90, Vec3::forward()));
    UiSystem::layout(ui.scene);

    // The wheel stands upright now: 50 wide, 100 high, about the same centre.
    auto c = nodeOf(ui, wheel).screenCorners();
    // Its top-left corner was up-left of the centre; a quarter turn counter-clockwise
    // takes it down-left.
    EXPECT_NEAR(c[0].x, 640 - 25, kPixel);
    EXPECT_NEAR(c[0].y, 360 + 50, kPixel);
    // The spoke at the wheel's right edge goes round with it, to the top.
    EXPECT_NEAR(spoke.transform().position().x, 640, kPixel);
    EXPECT_NEAR(spoke.transform().position().y, 360 - 50, kPixel);
    EXPECT_NEAR(wheel.transform().position().x, 640, kPixel);
    EXPECT_NEAR(wheel.transform().eulerAngles().z, 90, 1e-3f);
}

TEST(Layout, GameCodeThatMovesTheTransformMovesTheWidget) {
    UiScene ui({1280, 720});
    SceneObject& icon = ui.widget("Icon", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {32, 32}});
    ui.start();
    UiSystem::layout(ui.scene);
    icon.transform().setPosition({500, 200, 0});
    UiSystem::layout(ui.scene);
    UiSystem::layout(ui.scene);
    EXPECT_NEAR(icon.transform().position().x, 500, kPixel);
    EXPECT_NEAR(icon.transform().position().y, 200, kPixel);
    expectRect(nodeOf(ui, icon), 500 - 16, 200 - 16, 32, 32);
    auto* rt = icon.getComponent<ui::RectTransform>();
    EXPECT_NEAR(rt->anchoredPosition.x, 500, kPixel);
    EXPECT_NEAR(rt->anchoredPosition.y, 200, kPixel);

    // A window resize moves it with its anchors again.
    UiSystem::setScreenSize({1920, 1080});
    UiSystem::layout(ui.scene);
    EXPECT_NEAR(icon.transform().position().x, 500, kPixel);
}

TEST(Layout, AnObjectPlacedBeforeItsFirstLayoutStaysWhereItWasPlaced) {
    UiScene ui({1280, 720});
    ui.start();
    // As an icon made from a template at a screen position under the canvas.
    SceneObject& icon = ui.widget("Coin_icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {32, 32}});
    SceneObject& glint =
        ui.widget("Glint", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {8, 8}}, &icon);
    icon.transform().setPosition({200, 600, 0});
    UiSystem::layout(ui.scene);
    EXPECT_NEAR(icon.transform().position().x, 200, kPixel);
    EXPECT_NEAR(icon.transform().position().y, 600, kPixel);
    // Its child follows by its anchors; it was not moved itself.
    EXPECT_NEAR(glint.transform().position().x, 200, kPixel);
    EXPECT_NEAR(glint.transform().position().y, 600, kPixel);
}

TEST(Layout, CanvasesDrawInSortingOrderAndObjectsOutsideCanvasesAreLeftOut) {
    UiScene ui;
    SceneObject& overlay = ui.scene.createObject("Overlay");
    overlay.addComponent<ui::Canvas>().sortingOrder = -1;
    SceneObject& under = ui.widget("Under", {}, &overlay);
    SceneObject& over = ui.widget("Over", {});
    SceneObject& loose = ui.scene.createObject("Loose");
    loose.addComponent<ui::RectTransform>();
    ui.start();
    UiSystem::layout(ui.scene);
    const auto& tree = ui.scene.service<ui::UiTree>();
    EXPECT_LT(tree.indexOf(nodeOf(ui, under)), tree.indexOf(nodeOf(ui, over)));
    EXPECT_EQ(tree.find(loose), nullptr);
}

// Each layout takes the widgets it found the frame before: a widget being destroyed, one
// added, or two objects that changed places in the hierarchy must be seen the next frame.
TEST(Layout, ANodeShowsTheWidgetsItsObjectHasNowFrameAfterFrame) {
    UiScene ui;
    SceneObject& first = ui.box("First", {0, 0}, {10, 10});
    SceneObject& second = ui.box("Second", {20, 0}, {10, 10});
    ui.start();
    UiSystem::layout(ui.scene);
    ASSERT_NE(nodeOf(ui, first).image, nullptr);

    ui.scene.destroy(*first.getComponent<ui::Image>());  // pending until the frame ends
    UiSystem::layout(ui.scene);
    EXPECT_EQ(nodeOf(ui, first).image, nullptr) << "a widget being destroyed";

    ui::Button& added = first.addComponent<ui::Button>();
    UiSystem::layout(ui.scene);
    EXPECT_EQ(nodeOf(ui, first).button, &added) << "a widget added";

    const ui::Image* secondImage = second.getComponent<ui::Image>();
    second.transform().setParent(&first.transform());  // laid out under First now
    UiSystem::layout(ui.scene);
    EXPECT_EQ(nodeOf(ui, second).image, secondImage);
    EXPECT_EQ(nodeOf(ui, second).button, nullptr);
    EXPECT_EQ(nodeOf(ui, first).button, &added);
    EXPECT_EQ(nodeOf(ui, first).image, nullptr);
}

}  // namespace
}  // namespace greenlight
