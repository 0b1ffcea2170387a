// One mouse, two hands' work: a latching pedal stays down from one click to the next,
// so the same pointer can turn the wheel meanwhile; fingers and keys hold it only while
// they are down. A mouse press on the UI is the UI's: the game's own mouse-button
// actions do not see it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/pointer_router.hpp"
#include "ui_fixture.hpp"

namespace greenlight {
namespace {

using testing::CallLog;
using ::testing::ElementsAre;
using testing::PointerLog;
using testing::UiScene;

// Both pedals write to one CallLog, so a test can check the order of calls across them, while the
// wheel keeps its own PointerLog. Each test works through the widgets built here and reads those
// two logs, plus the router's or devices' held state.
class LatchingPedals : public ::testing::Test {
protected:
    void SetUp() override {
        log = &ui.scene.createObject("Controls").addComponent<CallLog>();
        forward = &pedal("Forward", {1100, 500}, 1.0f);
        reverse = &pedal("Reverse", {950, 500}, -1.0f);
        wheel = &ui.box("Wheel", {40, 440}, {240, 240}).addComponent<PointerLog>();
        ui.start();
    }
    // The box starts at its top-left corner, so Forward covers x 1100 to 1220 and Reverse x 950 to
    // 1070, both y 500 to 650. The tests click at (1160,570) and (1010,570), inside one pedal
    // each.
    ui::EventBindings& pedal(const char* name, Vec2 at, float amount) {
        auto& e = ui.box(name, at, {120, 150}).addComponent<ui::EventBindings>();
        e.mouseLatch = true;
        // Down and up call the same name and differ only in the amount, so in the log a value of 0
        // is what marks a release.
        e.downCalls.push_back(testing::binding(*log, "VehicleAccelForward", amount));
        e.upCalls.push_back(testing::binding(*log, "VehicleAccelForward", 0.0f));
        return e;
    }
    // Press and release go into separate frames, so the router sees the button held between them.
    // The move comes first so that the press lands at the given point.
    void click(Vec2 at) {
        ui.frame([&](InputDevices& d) {
            d.mouseMove(at);
            d.mouseButtonDown(MouseButton::Left);
        });
        ui.frame([](InputDevices& d) { d.mouseButtonUp(MouseButton::Left); });
    }
    // Asks the router itself, so a test can tell a pedal that is down from one that merely logged
    // a call.
    bool held(const ui::EventBindings& e) { return ui.scene.service<ui::PointerRouter>().isHeld(e.object()); }

    UiScene ui;
    CallLog* log = nullptr;
    ui::EventBindings* forward = nullptr;
    ui::EventBindings* reverse = nullptr;
    PointerLog* wheel = nullptr;
};

TEST_F(LatchingPedals, AClickHoldsThePedalWhileTheSameMouseTurnsTheWheel) {
    click({1160, 570});
    EXPECT_THAT(log->calls, ElementsAre("VehicleAccelForward 1.000000"));
    EXPECT_TRUE(held(*forward)) << "still down after the button came up";

    ui.frame([](InputDevices& d) {
        d.mouseMove({160, 660});
        d.mouseButtonDown(MouseButton::Left);
    });
    ui.frame([](InputDevices& d) { d.mouseMove({250, 560}); });
    ui.frame([](InputDevices& d) { d.mouseButtonUp(MouseButton::Left); });
    // The release frame sends no move, so the up, click and endDrag repeat the last drag position.
    // The click still comes after a drag because the pointer ended over the wheel.
    EXPECT_THAT(wheel->events, ElementsAre("down -1 (160,660)", "drag -1 (250,560)", "up -1 (250,560)",
                                           "click -1 (250,560)", "endDrag -1 (250,560)"));
    EXPECT_EQ(log->calls.size(), 1u) << "the pedal stayed down through the steering";
    EXPECT_TRUE(held(*forward));

    click({1160, 570});
    EXPECT_THAT(log->calls, ElementsAre("VehicleAccelForward 1.000000", "VehicleAccelForward 0.000000"));
    EXPECT_FALSE(held(*forward));
}

TEST_F(LatchingPedals, ClickingTheOtherPedalLetsGoOfTheFirst) {
    click({1160, 570});
    // Forward's 0 has to come before Reverse's -1: both pedals send the same call, so the other
    // order would leave 0 as the last value while Reverse is down.
    click({1010, 570});
    EXPECT_THAT(log->calls, ElementsAre("VehicleAccelForward 1.000000", "VehicleAccelForward 0.000000",
                                        "VehicleAccelForward -1.000000"));
    EXPECT_FALSE(held(*forward));
    EXPECT_TRUE(held(*reverse));
}

TEST_F(LatchingPedals, FingersAndHidingDoNotLatch) {
    ui.frame([](InputDevices& d) { d.touchDown(3, {1160, 570}); });
    ui.frame([](InputDevices& d) { d.touchUp(3, {1160, 570}); });
    EXPECT_THAT(log->calls, ElementsAre("VehicleAccelForward 1.000000", "VehicleAccelForward 0.000000"))
        << "a finger holds it only while down";

    click({1160, 570});
    forward->object().setActive(false);  // the finish hides the controls
    // No input is sent in this frame: hiding the pedal is enough to release the latch, without
    // waiting for another click.
    ui.frame();
    EXPECT_EQ(log->calls.back(), "VehicleAccelForward 0.000000");
    EXPECT_FALSE(held(*forward));
}

TEST_F(LatchingPedals, AMousePressOnTheUiIsNotTheGames) {
    ui.frame([](InputDevices& d) {
        d.mouseMove({160, 660});
        d.mouseButtonDown(MouseButton::Left);
    });
    // The button is physically down, so held is true, while actionHeld leaves out a press that the
    // UI took.
    EXPECT_TRUE(ui.devices.held(MouseButton::Left));
    EXPECT_FALSE(ui.devices.actionHeld(MouseButton::Left)) << "a flyer does not lift while the wheel turns";
    ui.frame([](InputDevices& d) { d.mouseButtonUp(MouseButton::Left); });
    EXPECT_FALSE(ui.devices.actionHeld(MouseButton::Left));

    // Over the world (no widget there) the press is the game's: a flyer's lift.
    ui.frame([](InputDevices& d) {
        // (640,200) lies above the wheel and pedals, which start at y 440 and 500. The earlier
        // press on the wheel must not keep this new one from the game.
        d.mouseMove({640, 200});
        d.mouseButtonDown(MouseButton::Left);
        d.mouseButtonDown(MouseButton::Right);
    });
    EXPECT_TRUE(ui.devices.actionHeld(MouseButton::Left));
    EXPECT_TRUE(ui.devices.actionHeld(MouseButton::Right));
}

}  // namespace
}  // namespace greenlight
