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
    void SetUp() override {
        log = &ui.scene.createObject("Controls").addComponent<CallLog>();
        pedal = &ui.box("Accel", {1100, 500}, {150, 150});
        auto& bindings = pedal->addComponent<ui::EventBindings>();
        bindings.key.key = Key::Up;
        bindings.downCalls.push_back(testing::binding(*log, "VehicleAccelForward", 1.0f));
        bindings.upCalls.push_back(testing::binding(*log, "VehicleAccelForward", 0.0f));
        ui.start();
    }
    UiScene ui;
    CallLog* log = nullptr;
    SceneObject* pedal = nullptr;
};

TEST_F(KeyedPedal, HoldingTheKeyHoldsThePedal) {
    ui.frame([](InputDevices& d) { d.keyDown(Key::Up); });
    EXPECT_THAT(log->calls, ElementsAre("VehicleAccelForward 1.000000"));
    EXPECT_TRUE(ui.scene.service<ui::PointerRouter>().isHeld(*pedal));
    ui.frame();
    ui.frame([](InputDevices& d) { d.keyDown(Key::Up); });  // auto-repeat is no new press
    EXPECT_EQ(log->calls.size(), 1u);
    ui.frame([](InputDevices& d) { d.keyUp(Key::Up); });
    EXPECT_THAT(log->calls, ElementsAre("VehicleAccelForward 1.000000", "VehicleAccelForward 0.000000"));
    EXPECT_FALSE(ui.scene.service<ui::PointerRouter>().isHeld(*pedal));
}

TEST_F(KeyedPedal, KeyAndFingerAreSeparatePointers) {
    ui.frame([](InputDevices& d) { d.keyDown(Key::Up); });
    ui.frame([](InputDevices& d) { d.touchDown(1, {1170, 570}); });
    ui.frame([](InputDevices& d) { d.keyUp(Key::Up); });
    EXPECT_TRUE(ui.scene.service<ui::PointerRouter>().isHeld(*pedal));  // the finger is still on it
    ui.frame([](InputDevices& d) { d.touchUp(1, {1170, 570}); });
    EXPECT_EQ(log->calls.size(), 4u);
}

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
    ui.frame([](InputDevices& d) { d.keyDown(Key::Up); });
    EXPECT_THAT(log->calls, IsEmpty());
}

TEST(KeyedButton, ReleasingTheKeyClicksAndHoldingItShowsThePressedColour) {
    UiScene ui;
    CallLog& log = ui.scene.createObject("Menu").addComponent<CallLog>();
    ui::Button& pause = ui.button("Pause", {10, 10}, {60, 60});
    pause.key.key = Key::Escape;
    pause.clickCalls.push_back(testing::binding(log, "Home"));
    ui.start();
    auto* image = pause.object().getComponent<ui::Image>();

    ui.frame([](InputDevices& d) { d.keyDown(Key::Escape); });
    UiSystem::layout(ui.scene);
    EXPECT_EQ(image->drawnColor(), pause.pressedColor);
    EXPECT_THAT(log.calls, IsEmpty());
    ui.frame([](InputDevices& d) { d.keyUp(Key::Escape); });
    UiSystem::layout(ui.scene);
    EXPECT_THAT(log.calls, ElementsAre("Home"));
    EXPECT_EQ(image->drawnColor(), pause.normalColor);

    pause.interactable = false;
    ui.frame([](InputDevices& d) { d.keyDown(Key::Escape); });
    ui.frame([](InputDevices& d) { d.keyUp(Key::Escape); });
    EXPECT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(image->drawnColor(), pause.disabledColor);
}

}  // namespace
}  // namespace greenlight
