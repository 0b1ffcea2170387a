/*
 * Feeds raw key, mouse, touch and gamepad events into an InputDevices and checks the state derived
 * from them: what is held, which edges belong to the current frame and how far things moved.
 * Calling beginFrame() draws the line between frames: it clears press and release edges, the mouse
 * delta and the wheel, and drops ended touches, while held state and positions carry over. An
 * event therefore has to arrive after the beginFrame() of the frame it should show up in. The
 * final test covers the shared instance behind current().
 */
#include "engine/input/input_devices.hpp"

#include <gtest/gtest.h>

#include "engine/input/key.hpp"

namespace greenlight {
namespace {

// Letter case is ignored, and digits go by their character. An unknown or empty name gives
// nullopt, so a misspelt name can't turn into some default key.
TEST(KeyNames, SdlNamesInAnyCaseMapToKeys) {
    struct Case {
        const char* name;
        Key key;
    };
    for (const Case& c :
         {Case{"up", Key::Up}, Case{"W", Key::W}, Case{"space", Key::Space},
          Case{"Left Shift", Key::LeftShift}, Case{"F11", Key::F11}, Case{"escape", Key::Escape},
          Case{"Return", Key::Return}, Case{"PageUp", Key::PageUp}, Case{"7", Key::Digit7}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyFromName(c.name), c.key);
    }
    EXPECT_EQ(keyFromName("nope"), std::nullopt);
    EXPECT_EQ(keyFromName(""), std::nullopt);
}

// Walks the enum by number, which relies on Key values running from 0 to kKeyCount - 1 without
// gaps. A key without a usable name, or two keys sharing one, fails here.
TEST(KeyNames, EveryKeyNameReadsBackAsItsKey) {
    for (int i = 0; i < kKeyCount; ++i) {
        Key key = static_cast<Key>(i);
        EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
    }
}

TEST(Keyboard, PressHoldReleaseAcrossFrames) {
    InputDevices devices;
    devices.beginFrame();
    devices.keyDown(Key::W);
    EXPECT_TRUE(devices.held(Key::W));
    EXPECT_TRUE(devices.pressed(Key::W));
    EXPECT_FALSE(devices.released(Key::W));

    devices.beginFrame();
    devices.keyDown(Key::W);  // auto-repeat while held is no new press
    EXPECT_TRUE(devices.held(Key::W));
    EXPECT_FALSE(devices.pressed(Key::W));

    devices.beginFrame();
    devices.keyUp(Key::W);
    EXPECT_FALSE(devices.held(Key::W));
    EXPECT_TRUE(devices.released(Key::W));

    // An edge lasts for one frame, so the release is gone once the next frame begins.
    devices.beginFrame();
    EXPECT_FALSE(devices.released(Key::W));
    EXPECT_FALSE(devices.held(Key::S));
}

// Edges are kept apart from the held state. A tap that starts and ends between two frames would be
// lost to code that looks at held alone.
TEST(Keyboard, TapWithinOneFrameIsPressedAndReleasedButNotHeld) {
    InputDevices devices;
    devices.beginFrame();
    devices.keyDown(Key::Space);
    devices.keyUp(Key::Space);
    EXPECT_TRUE(devices.pressed(Key::Space));
    EXPECT_TRUE(devices.released(Key::Space));
    EXPECT_FALSE(devices.held(Key::Space));
}

// A release edge needs a key that was down before, so a stray key-up must leave no trace.
TEST(Keyboard, UpWithoutDownIsNoRelease) {
    InputDevices devices;
    devices.keyUp(Key::A);
    EXPECT_FALSE(devices.released(Key::A));
}

TEST(Devices, ReleaseAllLetsEverythingGoWithReleaseEdges) {
    InputDevices devices;
    devices.keyDown(Key::D);
    devices.mouseButtonDown(MouseButton::Right);
    devices.gamepadButtonDown(GamepadButton::South);
    devices.touchDown(3, {10, 10});
    // Moves the presses into an earlier frame, so the edges checked below can come only from
    // releaseAll().
    devices.beginFrame();
    devices.releaseAll();
    EXPECT_FALSE(devices.held(Key::D));
    EXPECT_TRUE(devices.released(Key::D));
    EXPECT_TRUE(devices.released(MouseButton::Right));
    EXPECT_TRUE(devices.released(GamepadButton::South));
    // A lifted finger stays in the list as Ended for the rest of its frame, giving readers a
    // chance to see it, and goes at the next beginFrame().
    ASSERT_EQ(devices.touchCount(), 1);
    EXPECT_EQ(devices.touches()[0].phase, TouchPhase::Ended);
    devices.beginFrame();
    EXPECT_EQ(devices.touchCount(), 0);
}

TEST(Mouse, PositionDeltaWheelAndButtons) {
    InputDevices devices;
    // Sets a known starting point before the frame that is measured.
    devices.mouseMove({100, 50});
    devices.beginFrame();
    // The delta covers the whole frame, not just the last event: 130 - 100 = 30 and 45 - 50 = -5.
    // Wheel steps add up in the same way, 1 + 2 = 3.
    devices.mouseMove({110, 40});
    devices.mouseMove({130, 45});
    devices.mouseWheel({0, 1});
    devices.mouseWheel({0, 2});
    devices.mouseButtonDown(MouseButton::Left);
    EXPECT_EQ(devices.mousePosition(), (Vec2{130, 45}));
    EXPECT_EQ(devices.mouseDelta(), (Vec2{30, -5}));
    EXPECT_EQ(devices.wheel(), (Vec2{0, 3}));
    EXPECT_TRUE(devices.held(MouseButton::Left));
    EXPECT_TRUE(devices.pressed(MouseButton::Left));
    EXPECT_FALSE(devices.held(MouseButton::Middle));

    devices.beginFrame();
    EXPECT_EQ(devices.mousePosition(), (Vec2{130, 45}));
    EXPECT_EQ(devices.mouseDelta(), (Vec2{0, 0}));
    EXPECT_EQ(devices.wheel(), (Vec2{0, 0}));
    EXPECT_TRUE(devices.held(MouseButton::Left));
    EXPECT_FALSE(devices.pressed(MouseButton::Left));
}

TEST(Touches, EachFingerGoesThroughItsPhases) {
    InputDevices devices;
    devices.beginFrame();
    devices.touchDown(7, {10, 20});
    devices.touchDown(9, {300, 400});
    ASSERT_EQ(devices.touchCount(), 2);
    EXPECT_EQ(devices.touches()[0].id, 7);  // in the order they went down
    EXPECT_EQ(devices.touches()[0].phase, TouchPhase::Began);

    // Two moves in one frame add up to (18 - 10, 26 - 20) = (8, 6), while startPosition keeps the
    // place where the finger first went down. Finger 9 sends nothing in this frame and so turns
    // Stationary.
    devices.beginFrame();
    devices.touchMove(7, {15, 20});
    devices.touchMove(7, {18, 26});
    const Touch* moved = devices.touch(7);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->phase, TouchPhase::Moved);
    EXPECT_EQ(moved->delta, (Vec2{8, 6}));
    EXPECT_EQ(moved->startPosition, (Vec2{10, 20}));
    EXPECT_FALSE(moved->beganThisFrame);
    EXPECT_EQ(devices.touch(9)->phase, TouchPhase::Stationary);

    // The lift carries a position of its own, which must be stored even though no move event came
    // before it.
    devices.beginFrame();
    devices.touchUp(9, {305, 400});
    EXPECT_EQ(devices.touch(9)->phase, TouchPhase::Ended);
    EXPECT_EQ(devices.touch(9)->position, (Vec2{305, 400}));
    EXPECT_EQ(devices.touch(7)->phase, TouchPhase::Stationary);

    devices.beginFrame();
    EXPECT_EQ(devices.touch(9), nullptr);
    EXPECT_EQ(devices.touchCount(), 1);
}

// A touch has a single phase, and Ended replaces Began here. The beganThisFrame flag keeps the
// half of the tap that the phase can no longer show.
TEST(Touches, TapWithinOneFrameShowsAsBeganAndEnded) {
    InputDevices devices;
    devices.beginFrame();
    devices.touchDown(1, {5, 5});
    devices.touchUp(1, {5, 5});
    const Touch* tap = devices.touch(1);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->phase, TouchPhase::Ended);
    EXPECT_TRUE(tap->beganThisFrame);
}

// Finger 1 lifts and lands again within one frame. The new touch takes the place of the ended one,
// so the id stays unique in the list and the old start position doesn't leak into the new gesture.
TEST(Touches, ReusedIdAfterLiftStartsAFreshTouch) {
    InputDevices devices;
    devices.touchDown(1, {5, 5});
    devices.beginFrame();
    devices.touchUp(1, {6, 6});
    devices.touchDown(1, {200, 100});
    ASSERT_EQ(devices.touchCount(), 1);
    EXPECT_EQ(devices.touch(1)->phase, TouchPhase::Began);
    EXPECT_EQ(devices.touch(1)->startPosition, (Vec2{200, 100}));
    devices.touchMove(42, {1, 1});  // a finger never seen is ignored
    EXPECT_EQ(devices.touchCount(), 1);
}

// Sticks are limited to -1..1 and triggers to 0..1, so -1.5 becomes -1 and -0.5 becomes 0, while
// 0.25 passes unchanged. Disconnecting also gives held buttons a release edge, so code waiting for
// a release isn't left hanging.
TEST(Gamepad, AxesAreClampedAndDisconnectCentresEverything) {
    InputDevices devices;
    devices.gamepadConnected(true);
    devices.gamepadAxis(GamepadAxis::LeftX, -1.5f);
    devices.gamepadAxis(GamepadAxis::RightTrigger, -0.5f);
    devices.gamepadAxis(GamepadAxis::LeftY, 0.25f);
    devices.gamepadButtonDown(GamepadButton::Start);
    EXPECT_EQ(devices.axis(GamepadAxis::LeftX), -1.0f);
    EXPECT_EQ(devices.axis(GamepadAxis::RightTrigger), 0.0f);
    EXPECT_EQ(devices.axis(GamepadAxis::LeftY), 0.25f);
    devices.gamepadConnected(false);
    EXPECT_FALSE(devices.gamepadConnected());
    EXPECT_EQ(devices.axis(GamepadAxis::LeftY), 0.0f);
    EXPECT_FALSE(devices.held(GamepadButton::Start));
    EXPECT_TRUE(devices.released(GamepadButton::Start));
}

TEST(CurrentDevices, HostSetStateIsCurrentAndNullRestoresAnUnfedOne) {
    InputDevices fed;
    fed.keyDown(Key::Up);
    InputDevices::setCurrent(&fed);
    EXPECT_EQ(&InputDevices::current(), &fed);
    EXPECT_TRUE(InputDevices::current().held(Key::Up));
    // The current state is kept by address, as the comparison above shows, and fed is a local. It
    // has to be taken out before this function returns, or later callers of current() would reach
    // a destroyed object.
    InputDevices::setCurrent(nullptr);
    EXPECT_NE(&InputDevices::current(), &fed);
    EXPECT_FALSE(InputDevices::current().held(Key::Up));
}

}  // namespace
}  // namespace greenlight
