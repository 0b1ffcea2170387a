// The level's touch controls on a phone held upright (720 × 1280) and on its side: in
// every panel state a player reaches, each control a finger can press is at least 9 mm
// square at the baseline 160 dpi (57 pixels) and sits inside the screen's safe margin;
// and while driving the car shows above the wheel and the pedals, not under them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/scene/main_camera.hpp"
#include "engine/ui/pointer_router.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_tree.hpp"
#include "level_session.hpp"
#include "vehicle/car_controller.hpp"

namespace greenlight::testing {
namespace {

constexpr float kDpi = 160;
constexpr float kTargetMm = 9;
// Millimetres to inches to pixels: 9 / 25.4 * 160 = 56.7.
constexpr float kMinimumPixels = kTargetMm / 25.4f * kDpi;  // 56.7
constexpr float kSafeMargin = 8;                            // pixels from each edge

struct Box {
    float left, top, right, bottom;
};

// Screen y grows downwards, so top is the smallest y. The box starts inside out, which lets the
// first corner set all four sides; for a rotated widget the result is the upright box around it.
Box boxOf(const ui::UiNode& n) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 c : n.screenCorners())
        b = {std::min(b.left, c.x), std::min(b.top, c.y), std::max(b.right, c.x), std::max(b.bottom, c.y)};
    return b;
}

// Every widget a finger could press now: shown, taking pointer events, not covered.
std::vector<std::pair<std::string, Box>> touchTargets(LevelSession& s) {
    // Node corners and visibility come from the last layout, so it has to run again after whatever
    // the session has just done.
    UiSystem::layout(s.scene());
    const ui::UiTree& tree = s.scene().service<ui::UiTree>();
    std::vector<std::pair<std::string, Box>> out;
    // Cover is judged at the centre point alone: a widget whose centre lies under another is left
    // out, even if its edges are still free.
    for (const ui::UiNode& n : tree.nodes())
        if (n.visible && ui::PointerRouter::canReceive(*n.object) &&
            ui::PointerRouter::receiverAt(tree, n.screenCentre()) == n.object)
            out.emplace_back(n.object->name(), boxOf(n));
    return out;
}

void expectFingerSized(LevelSession& s, Vec2 screen, const std::string& state) {
    const auto targets = touchTargets(s);
    // Without this check a state that offers no targets would pass, as the loop below would have
    // nothing to test.
    EXPECT_FALSE(targets.empty()) << state;
    for (const auto& [name, b] : targets) {
        SCOPED_TRACE(state + ": " + name);
        EXPECT_GE(b.right - b.left, kMinimumPixels);
        EXPECT_GE(b.bottom - b.top, kMinimumPixels);
        EXPECT_GE(b.left, kSafeMargin);
        EXPECT_GE(b.top, kSafeMargin);
        // The far edges are measured from the screen size: on a 720 wide screen a control may
        // reach x = 712 at most.
        EXPECT_LE(b.right, screen.x - kSafeMargin);
        EXPECT_LE(b.bottom, screen.y - kSafeMargin);
    }
}

class TouchLayout : public ::testing::TestWithParam<Vec2> {};

TEST_P(TouchLayout, EveryControlIsFingerSizedInEveryPanelState) {
    const Vec2 screen = GetParam();
    struct State {
        const char* name;
        int level;
        // Brings a fresh session to the state and says whether it got there, so a state that was
        // missed fails the test and is not measured as if it were the right one.
        std::function<bool(LevelSession&)> reach;
    };
    const State states[] = {
        {"driving", 2,
         [](LevelSession& s) {
             s.run(1);
             return true;
         }},
        {"paused", 2,
         [](LevelSession& s) {
             s.run(1);
             s.press(Key::Escape);
             return s.shown("Pause_panel");
         }},
        {"game over", kCrashingLevel,
         [](LevelSession& s) {
             // The key stays down, as the car has to keep driving until it crashes; the limit is
             // 20 s.
             s.devices.keyDown(Key::Up);
             const bool crashed = s.runUntil([&] { return s.shown("Gameover_panel"); }, 20);
             // The ad card can be closed only after it has been up for 2 s, so the wait comes
             // before the tap. Left open, the card would cover the game over buttons and they
             // would not be measured.
             s.run(3);
             if (s.shown("Interstitial_close")) s.tap(*s.scene().findAny("Interstitial_close"));
             return crashed;
         }},
        {"finished", 1,
         [](LevelSession& s) {
             s.devices.keyDown(Key::Up);
             const bool finished = s.runUntil([&] { return s.shown("Coin_panel"); }, 40);
             if (s.shown("Interstitial_close")) s.tap(*s.scene().findAny("Interstitial_close"));
             return finished;
         }},
    };
    for (const State& state : states) {
        // Each state gets its own session, so a held key or an open panel does not carry over to
        // the next. The false means online.
        LevelSession s(state.level, false, screen);
        ASSERT_TRUE(state.reach(s)) << state.name;
        expectFingerSized(s, screen, state.name);
    }
}

TEST_P(TouchLayout, TheCarShowsClearOfTheDrivingControls) {
    // Held upright the car stands above the wheel and the pedals; on its side, between
    // them.
    const Vec2 screen = GetParam();
    LevelSession s(2, false, screen);
    // The car is measured while it drives, after 2 s, so the camera is judged as it follows and
    // not at the start position.
    s.devices.keyDown(Key::Up);
    s.run(2);
    const carController* car = s.scene().findComponent<carController>();
    ASSERT_NE(car, nullptr);
    const MainCamera* camera = MainCamera::current();
    ASSERT_NE(camera, nullptr);
    // The control boxes are read straight from the tree, so it must be laid out before they are
    // taken.
    UiSystem::layout(s.scene());
    const ui::UiTree& tree = s.scene().service<ui::UiTree>();
    std::vector<Box> controls;
    for (const char* control : {"steeringWheel", "Pedal_forward", "Pedal_reverse"})
        controls.push_back(boxOf(*tree.find(*s.scene().findAny(control))));
    // The car's roof, its middle and its four corners.
    const Transform& body = car->transform();
    // Points in the car's own space: a roof point 0.6 up, the origin, and four low corners that
    // span 1.8 across and 4 along. transformPoint carries them into the world with the car's
    // present position and turn.
    for (const Vec3 local : {Vec3{0, 0.6f, 0}, Vec3{0, 0, 0}, Vec3{-0.9f, -0.3f, 2}, Vec3{0.9f, -0.3f, 2},
                             Vec3{-0.9f, -0.3f, -2}, Vec3{0.9f, -0.3f, -2}}) {
        const Vec3 at = camera->worldToScreen(body.transformPoint(local));
        // Depth is checked as well because a point behind the camera can still project to an x and
        // y within the screen.
        EXPECT_GT(at.z, 0) << "in front of the camera";
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, screen.x);
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, screen.y);
        for (const Box& b : controls) {
            // Each box is widened by 10 pixels, so the car must keep that distance: with a left
            // edge at 500, a point at x = 495 counts as under if its height matches too.
            const bool under =
                at.x > b.left - 10 && at.x < b.right + 10 && at.y > b.top - 10 && at.y < b.bottom + 10;
            EXPECT_FALSE(under) << "a corner of the car under a control at (" << at.x << ", " << at.y << ")";
        }
        // Only upright must the car be higher than every control. On its side it may share their
        // height, as long as it stays between them.
        if (screen.y > screen.x) {
            for (const Box& b : controls)
                EXPECT_LT(at.y, b.top) << "upright, the car stands above the controls";
        }
    }
}

// The vectors are width by height, so 720 < 1280 is named Portrait.
INSTANTIATE_TEST_SUITE_P(Screens, TouchLayout, ::testing::Values(Vec2{720, 1280}, Vec2{1280, 720}),
                         [](const auto& info) {
                             return info.param.x < info.param.y ? "Portrait" : "Landscape";
                         });

}  // namespace
}  // namespace greenlight::testing
