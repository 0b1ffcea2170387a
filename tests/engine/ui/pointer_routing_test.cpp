#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/pointer_router.hpp"
#include "ui_fixture.hpp"

namespace greenlight {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PointerLog;
using testing::UiScene;

// A pedal at the bottom left and a wheel at the bottom right of a 1280 × 720 screen,
// each listening to its own pointer events.
class TwoControls : public ::testing::Test {
protected:
    void SetUp() override {
        // Position is the top-left corner, then size: the pedal spans x 40 to 190 and y 520 to
        // 670, the wheel x 1000 to 1240 and y 440 to 680. The touch points below are chosen
        // against these ranges.
        pedal = &ui.box("Pedal", {40, 520}, {150, 150}).addComponent<PointerLog>();
        wheel = &ui.box("Wheel", {1000, 440}, {240, 240}).addComponent<PointerLog>();
        ui.start();
    }
    UiScene ui;
    PointerLog* pedal = nullptr;
    PointerLog* wheel = nullptr;
};

TEST_F(TwoControls, EachFingerIsItsOwnPointer) {
    ui.frame([](InputDevices& d) { d.touchDown(1, {100, 600}); });
    ui.frame([](InputDevices& d) { d.touchDown(2, {1120, 470}); });
    ui.frame([](InputDevices& d) { d.touchMove(2, {1200, 560}); });
    ui.frame([](InputDevices& d) { d.touchMove(2, {1150, 650}); });
    ui.frame([](InputDevices& d) { d.touchUp(2, {1150, 650}); });
    // The pedal is still held by finger 1 while the wheel went round and was let go.
    EXPECT_THAT(pedal->events, ElementsAre("down 1 (100,600)"));
    // A release over the pressed widget gives up, click and endDrag in that order, and having
    // dragged does not cancel the click.
    EXPECT_THAT(wheel->events, ElementsAre("down 2 (1120,470)", "drag 2 (1200,560)", "drag 2 (1150,650)",
                                           "up 2 (1150,650)", "click 2 (1150,650)", "endDrag 2 (1150,650)"));
    ASSERT_EQ(wheel->drags.size(), 2u);
    // The delta is measured from the previous position, (1150 - 1200, 650 - 560), while
    // pressPosition stays at the first contact.
    EXPECT_EQ(wheel->drags[1].delta, (Vec2{-50, 90}));
    EXPECT_EQ(wheel->drags[1].pressPosition, (Vec2{1120, 470}));

    ui.frame([](InputDevices& d) { d.touchUp(1, {100, 600}); });
    // Finger 1 never moved, so its release brings no endDrag.
    EXPECT_THAT(pedal->events, ElementsAre("down 1 (100,600)", "up 1 (100,600)", "click 1 (100,600)"));
}

TEST_F(TwoControls, DragsAndTheReleaseStayWithTheWidgetThatTookTheDown) {
    ui.frame([](InputDevices& d) { d.touchDown(7, {1100, 500}); });
    ui.frame([](InputDevices& d) { d.touchMove(7, {600, 300}); });  // far off the wheel, over nothing
    ui.frame([](InputDevices& d) { d.touchMove(7, {100, 600}); });  // over the pedal
    ui.frame([](InputDevices& d) { d.touchUp(7, {100, 600}); });
    // Released over another widget: an up and an end of drag, but no click anywhere.
    EXPECT_THAT(wheel->events, ElementsAre("down 7 (1100,500)", "drag 7 (600,300)", "drag 7 (100,600)",
                                           "up 7 (100,600)", "endDrag 7 (100,600)"));
    EXPECT_THAT(pedal->events, IsEmpty());
}

TEST_F(TwoControls, TheMouseIsPointerMinusOneAndAQuickTapIsAClick) {
    // Press and release arrive in the same frame, so both must be handled in order; looking only
    // at the button's state at the end of the frame would miss the tap.
    ui.frame([](InputDevices& d) {
        d.mouseMove({100, 600});
        d.mouseButtonDown(MouseButton::Left);
        d.mouseButtonUp(MouseButton::Left);
    });
    EXPECT_THAT(pedal->events, ElementsAre("down -1 (100,600)", "up -1 (100,600)", "click -1 (100,600)"));
    // A finger that lands and lifts inside one frame too.
    ui.frame([](InputDevices& d) {
        d.touchDown(3, {1100, 500});
        d.touchUp(3, {1100, 500});
    });
    EXPECT_THAT(wheel->events, ElementsAre("down 3 (1100,500)", "up 3 (1100,500)", "click 3 (1100,500)"));
}

TEST_F(TwoControls, AWidgetHiddenWhileHeldHearsTheReleaseAndNothingAfter) {
    ui.frame([](InputDevices& d) { d.touchDown(1, {100, 600}); });
    ui.frame([](InputDevices& d) { d.touchDown(2, {1120, 470}); });
    ui.frame([](InputDevices& d) { d.touchMove(2, {1200, 560}); });
    pedal->object().setActive(false);  // the finish hides the driving controls
    wheel->object().setActive(false);
    ui.frame();
    EXPECT_THAT(pedal->events, ElementsAre("down 1 (100,600)", "up 1 (100,600)"));
    EXPECT_THAT(wheel->events, ElementsAre("down 2 (1120,470)", "drag 2 (1200,560)", "up 2 (1200,560)",
                                           "endDrag 2 (1200,560)"));

    // Shown again under the same fingers: they press nothing until they lift.
    pedal->object().setActive(true);
    wheel->object().setActive(true);
    ui.frame([](InputDevices& d) { d.touchMove(2, {1150, 650}); });
    ui.frame([](InputDevices& d) {
        d.touchUp(1, {100, 600});
        d.touchUp(2, {1150, 650});
    });
    EXPECT_EQ(pedal->events.size(), 2u);
    EXPECT_EQ(wheel->events.size(), 4u);
    ui.frame([](InputDevices& d) { d.touchDown(3, {100, 600}); });
    EXPECT_EQ(pedal->events.back(), "down 3 (100,600)") << "a new finger presses it as before";
}

TEST_F(TwoControls, ATouchOnEmptyScreenPressesNothingEvenWhenItSlidesOntoAWidget) {
    // The point (640, 100) lies on neither control. The target is settled at the down, so sliding
    // onto the pedal later must not start a press.
    ui.frame([](InputDevices& d) { d.touchDown(4, {640, 100}); });
    ui.frame([](InputDevices& d) { d.touchMove(4, {100, 600}); });
    ui.frame([](InputDevices& d) { d.touchUp(4, {100, 600}); });
    EXPECT_THAT(pedal->events, IsEmpty());
}

// What a tap at one point clicks, for stacks of widgets.
class Stacks : public ::testing::Test {
protected:
    // Down and up go in separate frames, so the scene can react between them. The finger id is
    // always 1, which is why the expected logs below all read "1".
    void tap(Vec2 at) {
        ui.frame([&](InputDevices& d) { d.touchDown(1, at); });
        ui.frame([&](InputDevices& d) { d.touchUp(1, at); });
    }
    PointerLog& listen(SceneObject& o) { return o.addComponent<PointerLog>(); }
    UiScene ui;
};

TEST_F(Stacks, TheTopmostWidgetTakesTheClick) {
    auto& below = listen(ui.box("Below", {100, 100}, {200, 100}));
    auto& above = listen(ui.box("Above", {150, 120}, {200, 100}));
    ui.start();
    // Below spans x 100 to 300 and y 100 to 200, Above x 150 to 350 and y 120 to 220, so (200,
    // 150) is in both and (120, 110) only in Below.
    tap({200, 150});  // where both overlap: the later sibling is drawn on top
    tap({120, 110});  // only the lower one is here
    EXPECT_THAT(above.events, ElementsAre("down 1 (200,150)", "up 1 (200,150)", "click 1 (200,150)"));
    EXPECT_THAT(below.events, ElementsAre("down 1 (120,110)", "up 1 (120,110)", "click 1 (120,110)"));
}

TEST_F(Stacks, AnImageThatIsARaycastTargetBlocksTheButtonUnderIt) {
    // Lock images sit over level buttons either as later siblings or as children.
    auto& level2 = listen(ui.box("Level_2", {100, 100}, {80, 80}));
    ui.box("Lock_imgs_1", {100, 100}, {80, 80});
    auto& level3 = listen(ui.box("Level_3", {200, 100}, {80, 80}));
    // A child's position is relative to its parent, so (0, 0) covers Level_3 exactly. The press
    // stops at this image and is not handed up to the listener on the parent.
    ui.box("Lock_imgs_2", {0, 0}, {80, 80}, &level3.object());
    auto& level4 = listen(ui.box("Level_4", {300, 100}, {80, 80}));
    SceneObject& hidden = ui.box("Lock_imgs_3", {300, 100}, {80, 80});
    hidden.getComponent<ui::Image>()->raycastTarget = false;  // shown, but lets presses through
    ui.start();
    tap({140, 140});
    tap({240, 140});
    tap({340, 140});
    EXPECT_THAT(level2.events, IsEmpty());
    EXPECT_THAT(level3.events, IsEmpty());
    EXPECT_THAT(level4.events, ElementsAre("down 1 (340,140)", "up 1 (340,140)", "click 1 (340,140)"));
}

TEST_F(Stacks, ANonInteractableButtonTakesNoClickYetBlocksWhatIsUnder) {
    auto& under = listen(ui.box("Under", {100, 100}, {200, 100}));
    ui::Button& buy = ui.button("Buy_btn", {100, 100}, {200, 100});
    auto& buyLog = listen(buy.object());
    testing::CallLog& shop = ui.scene.createObject("Shop").addComponent<testing::CallLog>();
    // A click on the button calls "Home" on the shop object, which records the call by name.
    buy.clickCalls.push_back(testing::binding(shop, "Home"));
    buy.interactable = false;
    ui.start();
    tap({200, 150});
    EXPECT_THAT(shop.calls, IsEmpty());
    // Switching the button off also silences other listeners on the same object, not just its own
    // click calls.
    EXPECT_THAT(buyLog.events, IsEmpty());
    EXPECT_THAT(under.events, IsEmpty());

    buy.interactable = true;
    tap({200, 150});
    EXPECT_THAT(shop.calls, ElementsAre("Home"));
}

TEST_F(Stacks, AnInactivePanelTakesNothing) {
    auto& under = listen(ui.box("Under", {0, 0}, {400, 400}));
    SceneObject& panel = ui.box("Buy_Panel", {0, 0}, {400, 400});
    auto& panelButton = listen(ui.box("Buy", {100, 100}, {100, 100}, &panel));
    panel.setActive(false);
    ui.start();
    tap({150, 150});
    EXPECT_THAT(panelButton.events, IsEmpty());
    EXPECT_THAT(under.events, ElementsAre("down 1 (150,150)", "up 1 (150,150)", "click 1 (150,150)"));

    panel.setActive(true);
    tap({150, 150});
    EXPECT_THAT(panelButton.events, ElementsAre("down 1 (150,150)", "up 1 (150,150)", "click 1 (150,150)"));
    // Still the three events of the first tap: once active, the panel keeps the second tap from
    // reaching the widget under it.
    EXPECT_EQ(under.events.size(), 3u);
}

TEST_F(Stacks, ALabelLetsThePressThroughToTheButtonItSitsOn) {
    ui::Button& next = ui.button("Next_btn", {100, 100}, {200, 80});
    auto& log = listen(next.object());
    // Anchors at opposite corners with no extra size stretch the label over the whole button, so
    // the tap is sure to land on the text.
    SceneObject& label = ui.widget("Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &next.object());
    auto& text = label.addComponent<ui::Text>();
    text.text = "NEXT";
    // Set on purpose: even as a raycast target, a text without a listener passes the press to its
    // button, unlike the lock image above.
    text.raycastTarget = true;
    ui.start();
    tap({200, 140});
    EXPECT_THAT(log.events, ElementsAre("down 1 (200,140)", "up 1 (200,140)", "click 1 (200,140)"));
}

TEST_F(Stacks, AWidgetHiddenWhileHeldHearsTheReleaseButNoClick) {
    SceneObject& pedal = ui.box("Pedal", {0, 0}, {100, 100});
    auto& log = listen(pedal);
    ui.start();
    ui.frame([](InputDevices& d) { d.touchDown(1, {50, 50}); });
    pedal.setActive(false);
    ui.frame([](InputDevices& d) { d.touchUp(1, {50, 50}); });
    EXPECT_THAT(log.events, ElementsAre("down 1 (50,50)", "up 1 (50,50)"));
    EXPECT_FALSE(ui.scene.service<ui::PointerRouter>().isHeld(pedal));
}

// The frame loop lays the UI out once, at the end of a frame, and the next frame's
// pointers are routed against that layout. These run the UI as the loop does.
void press(UiScene& ui, Vec2 at, int finger = 1) {
    ui.devices.beginFrame();
    ui.devices.touchDown(finger, at);
    UiSystem::dispatch(ui.scene, ui.devices);
}

TEST(FrameLayout, AWidgetRemovedSinceTheLayoutIsNeverRoutedTo) {
    UiScene ui;
    auto& under = ui.box("Under", {100, 100}, {200, 200}).addComponent<PointerLog>();
    SceneObject& gone = ui.box("Gone", {100, 100}, {200, 200});
    gone.addComponent<PointerLog>();
    ui.start();
    UiSystem::layout(ui.scene);
    ui.scene.destroy(gone);
    ui.scene.destroyPhase();
    press(ui, {150, 150});
    EXPECT_THAT(under.events, ElementsAre("down 1 (150,150)"));
}

TEST(FrameLayout, AResizedScreenIsLaidOutBeforeItsFirstPress) {
    UiScene ui;
    // Held to the right edge: 100 px wide, its left side 150 px in from that edge.
    SceneObject& edge = ui.widget("Edge", {{1, 0}, {1, 0}, {0, 0}, {-150, 100}, {100, 100}});
    edge.addComponent<ui::Image>();
    auto& log = edge.addComponent<PointerLog>();
    ui.start();
    UiSystem::layout(ui.scene);
    UiSystem::setScreenSize({1000, 720});
    press(ui, {900, 150});
    EXPECT_THAT(log.events, ElementsAre("down 1 (900,150)"));
}

TEST(FrameLayout, TheNextFramesPressLandsWhereTheFrameDrewTheWidget) {
    UiScene ui;
    SceneObject& moving = ui.box("Moving", {100, 100}, {100, 100});
    auto& log = moving.addComponent<PointerLog>();
    ui.start();
    UiSystem::layout(ui.scene);
    // The game moves it during a frame; that frame's layout shows it at its new place.
    moving.getComponent<ui::RectTransform>()->anchoredPosition = {600, 400};
    UiSystem::layout(ui.scene);
    press(ui, {150, 150});
    EXPECT_THAT(log.events, IsEmpty()) << "nothing is drawn at the old place any more";
    press(ui, {650, 450}, 2);
    EXPECT_THAT(log.events, ElementsAre("down 2 (650,450)"));
}

}  // namespace
}  // namespace greenlight
