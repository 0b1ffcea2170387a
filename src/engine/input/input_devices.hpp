#pragma once

// What the player's devices are doing: keyboard, mouse, touches and one gamepad.
// The app layer feeds it from window events (one call per event, in arrival order) and
// everything else reads it. Reads come in three kinds: held (down now), pressed (went
// down this frame) and released (went up this frame). A tap that goes down and up
// within one frame reads as pressed and released but not held.
//
// Frame protocol: beginFrame() once per frame before that frame's events are fed; it
// forgets the previous frame's edges, wheel motion and ended touches.

#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/key.hpp"

namespace greenlight {

enum class MouseButton : std::uint8_t { Left, Right, Middle, Count };

// The buttons of a standard gamepad, named by position (South is the lowest face button).
enum class GamepadButton : std::uint8_t {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

// Sticks in [-1, 1] with x to the right and y up; triggers in [0, 1].
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

// One finger on the screen. Positions in pixels, origin top left.
struct Touch {
    int id = 0;
    Vec2 position;
    Vec2 startPosition;
    Vec2 delta;  // movement this frame
    TouchPhase phase = TouchPhase::Began;
    // Went down this frame; stays set when the finger also lifted this frame, whose
    // phase then reads Ended.
    bool beganThisFrame = true;
};

// Held / pressed / released for a fixed set of buttons.
template <int N>
class ButtonStates {
public:
    void down(int i) {
        if (held_[i]) return;  // auto-repeat and duplicate events are not new presses
        held_[i] = true;
        pressed_[i] = true;
    }
    void up(int i) {
        if (!held_[i]) return;
        held_[i] = false;
        released_[i] = true;
    }
    void releaseAll() {
        released_ |= held_;
        held_.reset();
    }
    void clearEdges() {
        pressed_.reset();
        released_.reset();
    }
    bool held(int i) const { return held_[i]; }
    bool pressed(int i) const { return pressed_[i]; }
    bool released(int i) const { return released_[i]; }

private:
    std::bitset<N> held_, pressed_, released_;
};

class InputDevices {
public:
    void beginFrame();

    // Everything held goes up, with release edges: the window lost focus and will not
    // see the matching up events.
    void releaseAll();

    void keyDown(Key key) { keys_.down(index(key)); }
    void keyUp(Key key) { keys_.up(index(key)); }
    bool held(Key key) const { return keys_.held(index(key)); }
    bool pressed(Key key) const { return keys_.pressed(index(key)); }
    bool released(Key key) const { return keys_.released(index(key)); }

    // Pixels, origin top left.
    void mouseMove(Vec2 position);
    void mouseButtonDown(MouseButton button) { mouseButtons_.down(index(button)); }
    void mouseButtonUp(MouseButton button) { mouseButtons_.up(index(button)); }
    // Wheel steps; y > 0 scrolls away from the player. Adds up over the frame.
    void mouseWheel(Vec2 steps) { wheel_ = wheel_ + steps; }
    bool held(MouseButton button) const { return mouseButtons_.held(index(button)); }
    bool pressed(MouseButton button) const { return mouseButtons_.pressed(index(button)); }
    bool released(MouseButton button) const { return mouseButtons_.released(index(button)); }
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseDelta() const { return mouseDelta_; }  // movement this frame
    Vec2 wheel() const { return wheel_; }            // wheel steps this frame

    // Fingers, each with the id the platform gave it. A finger that ends stays listed,
    // with phase Ended, until the next frame begins.
    void touchDown(int id, Vec2 position);
    void touchMove(int id, Vec2 position);
    void touchUp(int id, Vec2 position);
    // In the order the fingers went down.
    std::span<const Touch> touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* touch(int id) const;

    // The first connected gamepad; a disconnected one reads as all released and centred.
    void gamepadConnected(bool connected);
    bool gamepadConnected() const { return gamepadConnected_; }
    void gamepadButtonDown(GamepadButton button) { gamepadButtons_.down(index(button)); }
    void gamepadButtonUp(GamepadButton button) { gamepadButtons_.up(index(button)); }
    void gamepadAxis(GamepadAxis axis, float value);
    bool held(GamepadButton button) const { return gamepadButtons_.held(index(button)); }
    bool pressed(GamepadButton button) const { return gamepadButtons_.pressed(index(button)); }
    bool released(GamepadButton button) const { return gamepadButtons_.released(index(button)); }
    float axis(GamepadAxis axis) const { return axes_[index(axis)]; }

    // Controls that on-screen widgets hold on a touch player's behalf (a flyer's lift
    // button holds the mouse's left button, say). The input actions read them as held;
    // held() and the UI's own pointer routing do not, so an on-screen button never
    // presses another widget. They stay held until released, across frames.
    void holdOnScreen(Key key) { screenKeys_.set(index(key)); }
    void releaseOnScreen(Key key) { screenKeys_.reset(index(key)); }
    void holdOnScreen(MouseButton button) { screenMouseButtons_.set(index(button)); }
    void releaseOnScreen(MouseButton button) { screenMouseButtons_.reset(index(button)); }

    // Set by the UI while a widget holds the mouse's left press: that press is the
    // widget's, so the input actions do not see the left button meanwhile (clicking an
    // on-screen pedal must not also lift a flyer).
    void setMouseLeftOnWidget(bool onWidget) { mouseLeftOnWidget_ = onWidget; }

    // Whether a key or mouse button counts as held for the input actions: held by the
    // device (a widget's mouse press aside) or held on screen.
    bool actionHeld(Key key) const { return held(key) || screenKeys_[index(key)]; }
    bool actionHeld(MouseButton button) const {
        const bool ownPress = held(button) && !(button == MouseButton::Left && mouseLeftOnWidget_);
        return ownPress || screenMouseButtons_[index(button)];
    }
    bool actionHeld(GamepadButton button) const { return held(button); }

    // The state the host feeds and components read. Never null: until the host sets
    // one, a state that nothing feeds (everything released). Pass nullptr to go back
    // to it. The caller keeps ownership of what it sets.
    static InputDevices& current();
    static void setCurrent(InputDevices* devices);

private:
    template <typename E>
    static constexpr int index(E e) {
        return static_cast<int>(e);
    }
    template <typename Self>
    static auto* findTouch(Self& self, int id);

    ButtonStates<kKeyCount> keys_;
    ButtonStates<static_cast<int>(MouseButton::Count)> mouseButtons_;
    ButtonStates<static_cast<int>(GamepadButton::Count)> gamepadButtons_;
    Vec2 mousePosition_, mouseDelta_, wheel_;
    std::vector<Touch> touches_;
    std::bitset<kKeyCount> screenKeys_;
    std::bitset<static_cast<int>(MouseButton::Count)> screenMouseButtons_;
    bool mouseLeftOnWidget_ = false;
    bool gamepadConnected_ = false;
    float axes_[static_cast<int>(GamepadAxis::Count)] = {};
};

}  // namespace greenlight
