// The menus walked with the keyboard or a gamepad alone: a focus ring that the arrows,
// the d-pad or the stick move between the buttons a player could press, Return or A to
// press it, Escape or B or Start for a widget's Escape. A pointer takes the ring away,
// and the driving pedals on screen keep the arrows for driving.

#include "engine/ui/focus_navigation.hpp"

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
using ui::Direction;

TEST(NextInDirection, TakesTheNearestThatWaySidewaysCountingTwice) {
    const std::vector<Vec2> centres{{100, 100}, {300, 100}, {100, 300}, {260, 180}, {600, 110}};
    struct Case {
        Vec2 from;
        Direction direction;
        int expected;
    };
    for (const Case& c : {Case{{100, 100}, Direction::Right, 1},  // (260, 180) is nearer but off the line
                          Case{{300, 100}, Direction::Right, 4},
                          Case{{600, 110}, Direction::Right, -1},  // nothing further right
                          Case{{100, 100}, Direction::Down, 2}, Case{{100, 300}, Direction::Up, 0},
                          Case{{300, 100}, Direction::Left, 0}, Case{{260, 180}, Direction::Up, 1}})
        EXPECT_EQ(ui::nextInDirection(c.from, c.direction, centres), c.expected)
            << "from (" << c.from.x << ", " << c.from.y << ")";
}

// A pause card: RESUME (the first focus) over RESTART over HOME, and the game's pause
// button under the card's shade.
class PauseCard : public ::testing::Test {
protected:
    void SetUp() override {
        log = &ui.scene.createObject("Menu").addComponent<CallLog>();
        pause = &button("Pause", {1180, 20}, 1);
        pause->key.key = Key::Escape;
        shade = &ui.box("Pause_panel", {0, 0}, {1280, 720});
        resume = &button("Resume", {540, 200}, 2, shade);
        resume->firstFocus = true;
        resume->key.key = Key::Escape;
        restart = &button("Restart", {540, 300}, 3, shade);
        home = &button("Home", {540, 400}, 4, shade);
        ui.start();
    }
    ui::Button& button(const char* name, Vec2 at, int level, SceneObject* parent = nullptr) {
        ui::Button& b = ui.button(name, at, {200, 60}, parent);
        b.clickCalls.push_back(testing::binding(*log, "Select_Level", level));
        return b;
    }
    const SceneObject* focused() { return UiSystem::focused(ui.scene); }
    void tap(Key key) {
        ui.frame([key](InputDevices& d) { d.keyDown(key); });
        ui.frame([key](InputDevices& d) { d.keyUp(key); });
    }
    void tap(GamepadButton b) {
        ui.frame([b](InputDevices& d) { d.gamepadButtonDown(b); });
        ui.frame([b](InputDevices& d) { d.gamepadButtonUp(b); });
    }

    UiScene ui;
    CallLog* log = nullptr;
    ui::Button *pause = nullptr, *resume = nullptr, *restart = nullptr, *home = nullptr;
    SceneObject* shade = nullptr;
};

TEST_F(PauseCard, ArrowsWalkTheButtonsAndReturnPressesTheOneInFocus) {
    ui.frame();
    EXPECT_EQ(focused(), nullptr) << "no ring until a key asks for one";
    tap(Key::Down);
    EXPECT_EQ(focused(), &resume->object()) << "the first move lands on the first focus";
    tap(Key::Down);
    tap(Key::Down);
    EXPECT_EQ(focused(), &home->object());
    tap(Key::Down);
    EXPECT_EQ(focused(), &home->object()) << "nothing further down";
    tap(Key::Up);
    EXPECT_EQ(focused(), &restart->object());
    EXPECT_THAT(log->calls, IsEmpty());
    tap(Key::Return);
    EXPECT_THAT(log->calls, ElementsAre("Select_Level 3"));
    EXPECT_NE(focused(), &pause->object()) << "the covered pause button is never in focus";
}

TEST_F(PauseCard, TheGamepadWalksWithItsPadAndStickAndPressesWithA) {
    tap(GamepadButton::DpadDown);
    EXPECT_EQ(focused(), &resume->object());
    ui.frame([](InputDevices& d) { d.gamepadAxis(GamepadAxis::LeftY, -0.9f); });  // down, once a push
    ui.frame();
    EXPECT_EQ(focused(), &restart->object());
    ui.frame([](InputDevices& d) { d.gamepadAxis(GamepadAxis::LeftY, 0); });
    ui.frame([](InputDevices& d) { d.gamepadAxis(GamepadAxis::LeftY, -0.9f); });
    EXPECT_EQ(focused(), &home->object());
    tap(GamepadButton::South);
    EXPECT_THAT(log->calls, ElementsAre("Select_Level 4"));

    tap(GamepadButton::Start);  // Escape on the pad: RESUME's key
    EXPECT_THAT(log->calls, ElementsAre("Select_Level 4", "Select_Level 2"));
    tap(GamepadButton::East);
    EXPECT_EQ(log->calls.size(), 3u);
}

TEST_F(PauseCard, APointerTakesTheRingAwayAndAClosedPanelHandsItOn) {
    tap(Key::Down);
    ASSERT_NE(focused(), nullptr);
    ui.frame([](InputDevices& d) {
        d.mouseMove({10, 700});
        d.mouseButtonDown(MouseButton::Left);
        d.mouseButtonUp(MouseButton::Left);
    });
    EXPECT_EQ(focused(), nullptr);

    tap(Key::Down);
    shade->setActive(false);  // the panel closes: the pause button is the one left
    ui.frame();
    EXPECT_EQ(focused(), &pause->object());
}

TEST(FocusWhileDriving, ThePedalsOnScreenKeepTheArrowsForDriving) {
    UiScene ui;
    CallLog& log = ui.scene.createObject("Controls").addComponent<CallLog>();
    auto& pedal = ui.box("Pedal", {1100, 500}, {150, 150}).addComponent<ui::EventBindings>();
    pedal.key.key = Key::Up;
    pedal.downCalls.push_back(testing::binding(log, "VehicleAccelForward", 1.0f));
    ui.button("Pause", {1180, 20}, {60, 60});
    ui.start();
    ui.frame([](InputDevices& d) { d.keyDown(Key::Left); });
    ui.frame([](InputDevices& d) { d.gamepadButtonDown(GamepadButton::DpadDown); });
    EXPECT_EQ(UiSystem::focused(ui.scene), nullptr);
}

}  // namespace
}  // namespace greenlight
