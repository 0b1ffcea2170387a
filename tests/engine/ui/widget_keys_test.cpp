/*
 * Drives UI widgets from the keyboard and checks that a bound key acts as a pointer of its own: it
 * presses, holds, releases and clicks the widget it is bound to. Each test builds a scene in code,
 * starts it, then feeds device events one frame at a time. The frame step lays out, drops the old
 * edges, dispatches and lays out again, so a change made between two frames is in place before the
 * next dispatch. What the widget did is read back from the call log, the router's held state and
 * the drawn colour.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/pointer_router.hpp"
#include "ui_fixture.hpp"

namespace greenlight {
namespace {

using testing::CallLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::UiScene;

// The forward pedal answers to the Up key as to a finger held on it.
class KeyedPedal : public ::testing::Test {
protected:
    // The calls are bound before the scene awakes, and the tests feed their first key after that.
    // The log sits on an object outside the canvas, so it stays reachable while a test hides the
    // pedal.
    void SetUp() override {
        log = &ui.scene.createObject("Controls").addComponent<CallLog>();
        pedal = &ui.box("Accel", {1100, 500}, {150, 150});
        auto& bindings = pedal->addComponent<ui::EventBindings>();
        bindings.key.key = Key::Up;
        // Pressing sends 1 and letting go sends 0. The log formats floats with std::to_string,
        // which gives six decimals, hence "1.000000" in the expectations.
        bindings.downCalls.push_back(testing::binding(*log, "VehicleAccelForward", 1.0f));
        bindings.upCalls.push_back(testing::binding(*log, "VehicleAccelForward", 0.0f));
        ui.start();
    }
    UiScene ui;
    // Borrowed pointers into the scene that ui owns, null until SetUp has run.
    CallLog* log = nullptr;
    SceneObject* pedal = nullptr;
};

TEST_F(KeyedPedal, HoldingTheKeyHoldsThePedal) {
    ui.frame([](InputDevices& d) { d.keyDown(Key::Up); });
    EXPECT_THAT(log->calls, ElementsAre("VehicleAccelForward 1.000000"));
    EXPECT_TRUE(ui.scene.service<ui::PointerRouter>().isHeld(*pedal));
    // A frame with no events leaves the key down: the hold rests on the key's state, not on a
    // fresh edge, and it makes no second down call.
    ui.frame();
    ui.frame([](InputDevices& d) { d.keyDown(Key::Up); });  // auto-repeat is no new press
    EXPECT_EQ(log->calls.size(), 1u);
    ui.frame([](InputDevices& d) { d.keyUp(Key::Up); });
    EXPECT_THAT(log->calls, ElementsAre("VehicleAccelForward 1.000000", "VehicleAccelForward 0.000000"));
    EXPECT_FALSE(ui.scene.service<ui::PointerRouter>().isHeld(*pedal));
}

TEST_F(KeyedPedal, KeyAndFingerAreSeparatePointers) {
    ui.frame([](InputDevices& d) { d.keyDown(Key::Up); });
    // The touch lies inside the pedal, which spans 1100 to 1250 across and 500 to 650 down.
    ui.frame([](InputDevices& d) { d.touchDown(1, {1170, 570}); });
    ui.frame([](InputDevices& d) { d.keyUp(Key::Up); });
    EXPECT_TRUE(ui.scene.service<ui::PointerRouter>().isHeld(*pedal));  // the finger is still on it
    ui.frame([](InputDevices& d) { d.touchUp(1, {1170, 570}); });
    // Two pointers with a down and an up call each make four. The pedal does not merge them into
    // one press, although it counts as held until the last one leaves.
    EXPECT_EQ(log->calls.size(), 4u);
}

// Hiding the widget ends the press without any key event, and the release call still goes out, so
// the vehicle is not left accelerating. Once a key has lost its widget this way, showing the
// widget again does not give it back. This differs from a key that went down while the pedal was
// hidden, which does take hold when the pedal appears.
TEST_F(KeyedPedal, APedalHiddenUnderItsHeldKeyLetsGo) {
    ui.frame([](InputDevices& d) { d.keyDown(Key::Up); });
    pedal->setActive(false);  // the finish hides the driving controls
    ui.frame();
    EXPECT_THAT(log->calls, ElementsAre("VehicleAccelForward 1.000000", "VehicleAccelForward 0.000000"));
    EXPECT_FALSE(ui.scene.service<ui::PointerRouter>().isHeld(*pedal));
    pedal->setActive(true);
    ui.frame();
    ui.frame([](InputDevices& d) { d.keyUp(Key::Up); });
    EXPECT_EQ(log->calls.size(), 2u) << "the key still held presses it no more";
}

TEST_F(KeyedPedal, OtherKeysAndHiddenPedalsDoNothing) {
    ui.frame([](InputDevices& d) { d.keyDown(Key::Down); });
    EXPECT_THAT(log->calls, IsEmpty());
    pedal->setActive(false);
    // The key goes down while the pedal is inactive, so there is nothing for it to press in this
    // frame.
    ui.frame([](InputDevices& d) { d.keyDown(Key::Up); });
    EXPECT_THAT(log->calls, IsEmpty());
}

TEST_F(KeyedPedal, AKeyAlreadyHeldWhenThePedalAppearsHoldsIt) {
    // Up held through a level's load: the new level's pedal starts pressed.
    pedal->setActive(false);
    // The down edge falls in a frame where the pedal is hidden and is dropped by the next one. The
    // later press can therefore come only from the key still being down.
    ui.frame([](InputDevices& d) { d.keyDown(Key::Up); });
    ui.frame();
    EXPECT_THAT(log->calls, IsEmpty());
    pedal->setActive(true);
    // No event is fed here; the pedal's appearance under a held key is enough for its down call.
    ui.frame();
    EXPECT_THAT(log->calls, ElementsAre("VehicleAccelForward 1.000000"));
    ui.frame([](InputDevices& d) { d.keyUp(Key::Up); });
    EXPECT_THAT(log->calls, ElementsAre("VehicleAccelForward 1.000000", "VehicleAccelForward 0.000000"));
}

TEST_F(KeyedPedal, HiddenWhileItsKeyHoldsItThePedalIsLetGo) {
    ui.frame([](InputDevices& d) { d.keyDown(Key::Up); });
    pedal->setActive(false);
    ui.frame();
    EXPECT_THAT(log->calls, ElementsAre("VehicleAccelForward 1.000000", "VehicleAccelForward 0.000000"));
    // The release is delivered once. A further frame with the pedal still hidden and the key still
    // down must not repeat it.
    ui.frame();
    EXPECT_EQ(log->calls.size(), 2u);
}

TEST(KeyedButton, ReleasingTheKeyClicksAndHoldingItShowsThePressedColour) {
    UiScene ui;
    CallLog& log = ui.scene.createObject("Menu").addComponent<CallLog>();
    ui::Button& pause = ui.button("Pause", {10, 10}, {60, 60});
    pause.key.key = Key::Escape;
    pause.clickCalls.push_back(testing::binding(log, "Home"));
    ui.start();
    // The image that the box helper added under the button, whose drawn colour shows the button's
    // state.
    auto* image = pause.object().getComponent<ui::Image>();

    ui.frame([](InputDevices& d) { d.keyDown(Key::Escape); });
    UiSystem::layout(ui.scene);
    EXPECT_EQ(image->drawnColor(), pause.pressedColor);
    // The press alone calls nothing; the click comes with the release.
    EXPECT_THAT(log.calls, IsEmpty());
    ui.frame([](InputDevices& d) { d.keyUp(Key::Escape); });
    UiSystem::layout(ui.scene);
    EXPECT_THAT(log.calls, ElementsAre("Home"));
    EXPECT_EQ(image->drawnColor(), pause.normalColor);

    // With interactable off, a full press and release adds no call, and the image shows the
    // disabled colour rather than returning to normal.
    pause.interactable = false;
    ui.frame([](InputDevices& d) { d.keyDown(Key::Escape); });
    ui.frame([](InputDevices& d) { d.keyUp(Key::Escape); });
    EXPECT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(image->drawnColor(), pause.disabledColor);
}

TEST(KeyedButton, AKeyHeldBeforeTheButtonAppearedClicksNothing) {
    // A button acts on a click, and a click needs a press that began on it.
    UiScene ui;
    CallLog& log = ui.scene.createObject("Menu").addComponent<CallLog>();
    ui::Button& back = ui.button("Back", {10, 10}, {60, 60});
    back.key.key = Key::Escape;
    back.clickCalls.push_back(testing::binding(log, "Home"));
    back.object().setActive(false);
    ui.start();
    // The button is hidden at this moment, so the press does not begin on it. The release two
    // frames later finds it visible but has no press to complete.
    ui.frame([](InputDevices& d) { d.keyDown(Key::Escape); });
    back.object().setActive(true);
    ui.frame();
    ui.frame([](InputDevices& d) { d.keyUp(Key::Escape); });
    EXPECT_THAT(log.calls, IsEmpty());
}

TEST(KeyedButton, AKeyPressesOnlyTheButtonNothingCovers) {
    // Escape is the pause button's key and the resume button's: with the pause panel
    // open over the game, it reaches only the resume button on it.
    UiScene ui;
    CallLog& log = ui.scene.createObject("Menu").addComponent<CallLog>();
    ui::Button& pause = ui.button("Pause", {10, 10}, {60, 60});
    pause.key.key = Key::Escape;
    pause.clickCalls.push_back(testing::binding(log, "Select_Level", 1));
    // The panel fills the whole 1280 by 720 screen and is created after the pause button, so it is
    // drawn over it. The resume button is the panel's child and lies on top of both.
    SceneObject& panel = ui.box("Pause_panel", {0, 0}, {1280, 720});
    ui::Button& resume = ui.button("Resume", {600, 300}, {100, 60}, &panel);
    resume.key.key = Key::Escape;
    resume.clickCalls.push_back(testing::binding(log, "Select_Level", 2));
    ui.start();
    // Press and release go in separate frames, so each dispatch sees one edge.
    auto escape = [&ui] {
        ui.frame([](InputDevices& d) { d.keyDown(Key::Escape); });
        ui.frame([](InputDevices& d) { d.keyUp(Key::Escape); });
    };
    escape();
    EXPECT_THAT(log.calls, ElementsAre("Select_Level 2"));
    // Hiding the panel hides its resume button too, which leaves the pause button uncovered and
    // first in reach of the key.
    panel.setActive(false);
    escape();
    EXPECT_THAT(log.calls, ElementsAre("Select_Level 2", "Select_Level 1"));

    // Covered while the key holds it, the button is not clicked by the release.
    ui.frame([](InputDevices& d) { d.keyDown(Key::Escape); });
    panel.setActive(true);
    // The resume button is taken away so that the release cannot be credited to it; the count then
    // shows that the covered pause button stayed silent as well.
    resume.object().setActive(false);
    ui.frame([](InputDevices& d) { d.keyUp(Key::Escape); });
    EXPECT_EQ(log.calls.size(), 2u);
}

}  // namespace
}  // namespace greenlight
