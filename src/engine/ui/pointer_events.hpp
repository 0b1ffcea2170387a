#pragma once

// What a widget hears from the pointers that press it. Every finger on a touch screen
// is its own pointer, so one finger can hold a pedal while another turns the wheel;
// the mouse is one more pointer, and a widget's keyboard key another.
//
// A pointer goes down on the topmost pressable widget under it; everything that pointer
// does after (drags, the release, the end of a drag) goes to that same widget, wherever
// the pointer has moved. A click is a release over the widget that took the down.
//
// A widget hidden (made inactive) while a pointer holds it hears that pointer's release
// at the next dispatch, as if the pointer had lifted there: an up, and an end of drag
// after a drag, but no click. The pointer then presses nothing until it lifts, so a
// pedal hidden under a held finger or key does not stay pressed.

#include "engine/core/math.hpp"
#include "engine/input/key.hpp"

namespace greenlight::ui {

inline constexpr int kMousePointerId = -1;
// A widget's keyboard key presses it as the pointer -2 - (the key's number).
constexpr int keyPointerId(Key key) { return -2 - static_cast<int>(key); }

struct PointerEvent {
    int pointerId = 0;   // kMousePointerId, a finger's touch id, or keyPointerId(key)
    Vec2 position;       // pixels, origin at the top-left corner, y downward
    Vec2 delta;          // movement since this pointer's previous event
    Vec2 pressPosition;  // where it went down
};

// Implemented by components that want the pointer events of the widget they sit on
// (the steering wheel). Only active, enabled components hear them. Called during the
// UI dispatch at the start of the frame, before physics and updates.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}     // each move while held, from the first one on
    virtual void onEndDrag(const PointerEvent&) {}  // at the release, after a drag
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}  // at the release, over this widget

protected:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;
    PointerHandler& operator=(const PointerHandler&) = default;
};

}  // namespace greenlight::ui
