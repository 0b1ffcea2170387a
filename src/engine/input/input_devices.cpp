/*
 * Turns device events into per-frame input state. Events between two beginFrame() calls add to the
 * held states, press and release edges, motion sums and touch phases, and the next beginFrame()
 * clears what belonged to one frame. Readers reach the state through current(), which falls back
 * to an idle instance kept in the engine context.
 */
#include "engine/input/input_devices.hpp"

#include <algorithm>

#include "engine/core/engine_context.hpp"

namespace greenlight {

namespace {

struct CurrentDevices {
    InputDevices* devices = nullptr;
    InputDevices unfed;  // what is read while nobody feeds any
};

CurrentDevices& currentDevices() { return EngineContext::instance().state<CurrentDevices>(); }

}  // namespace

void InputDevices::beginFrame() {
    keys_.clearEdges();
    mouseButtons_.clearEdges();
    gamepadButtons_.clearEdges();
    mouseDelta_ = {};
    wheel_ = {};
    // Ended touches must go before the loop, which would otherwise turn a lifted finger back into
    // a Stationary one.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
        t.beganThisFrame = false;
    }
}

// Edges and Ended touches stay readable until the next beginFrame(). On-screen holds and gamepad
// axes are left as they are.
void InputDevices::releaseAll() {
    keys_.releaseAll();
    mouseButtons_.releaseAll();
    gamepadButtons_.releaseAll();
    for (Touch& t : touches_) t.phase = TouchPhase::Ended;
}

void InputDevices::mouseMove(Vec2 position) {
    // The delta needs the old position, so it is updated first. Moves from x 10 to 14 to 11 in one
    // frame sum to 4 - 3 = 1.
    mouseDelta_ = mouseDelta_ + (position - mousePosition_);
    mousePosition_ = position;
}

template <typename Self>
auto* InputDevices::findTouch(Self& self, int id) {
    auto it =
        std::find_if(self.touches_.begin(), self.touches_.end(), [id](const Touch& t) { return t.id == id; });
    return it == self.touches_.end() ? nullptr : &*it;
}

const Touch* InputDevices::touch(int id) const { return findTouch(*this, id); }

void InputDevices::touchDown(int id, Vec2 position) {
    Touch* existing = findTouch(*this, id);
    if (existing && existing->phase != TouchPhase::Ended) {
        // A second down for a finger already on the glass is only a move.
        touchMove(id, position);
        return;
    }
    // The platform may reuse the id of a finger that lifted earlier in this frame.
    if (existing) std::erase_if(touches_, [id](const Touch& t) { return t.id == id; });
    // Appending after the erase puts a reused id last, keeping the list in the order fingers went
    // down.
    touches_.push_back({id, position, position, {}, TouchPhase::Began, true});
}

void InputDevices::touchMove(int id, Vec2 position) {
    Touch* t = findTouch(*this, id);
    if (!t || t->phase == TouchPhase::Ended) return;
    t->delta = t->delta + (position - t->position);
    t->position = position;
    // A finger that went down this frame keeps Began even if it moves; its delta still records the
    // motion.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void InputDevices::touchUp(int id, Vec2 position) {
    Touch* t = findTouch(*this, id);
    if (!t || t->phase == TouchPhase::Ended) return;
    t->delta = t->delta + (position - t->position);
    t->position = position;
    t->phase = TouchPhase::Ended;
}

void InputDevices::gamepadConnected(bool connected) {
    gamepadConnected_ = connected;
    if (!connected) {
        // Held buttons get release edges here, so readers see them go up rather than just vanish.
        gamepadButtons_.releaseAll();
        std::fill(std::begin(axes_), std::end(axes_), 0.0f);
    }
}

void InputDevices::gamepadAxis(GamepadAxis axis, float value) {
    // Triggers have no negative half: -0.2 becomes 0 on a trigger but stays -0.2 on a stick.
    float low = (axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger) ? 0.0f : -1.0f;
    axes_[index(axis)] = std::clamp(value, low, 1.0f);
}

InputDevices& InputDevices::current() {
    CurrentDevices& c = currentDevices();
    return c.devices ? *c.devices : c.unfed;
}

void InputDevices::setCurrent(InputDevices* devices) { currentDevices().devices = devices; }

}  // namespace greenlight
