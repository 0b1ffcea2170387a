/*
 * Replays a list of timed input events into the input devices. Each call to play first lifts the
 * touches of the previous call's taps, then hands every event now due to apply, in list order.
 * Key, mouse, pointer, pad and window events map directly to a device or focus call. Tap, press
 * and release become touches: the locator turns a target into a screen point, and the touch ids
 * are chosen so that a later release finds its press.
 */
#include "engine/app/timeline_player.hpp"

#include <algorithm>
#include <string>

#include "engine/app/window_focus.hpp"
#include "engine/core/log.hpp"
#include "engine/input/gamepad_names.hpp"
#include "engine/input/input_devices.hpp"

namespace greenlight {
namespace {

// Touch ids the timeline's taps use, far from the ids of `pointer` lines and fingers.
constexpr int kTapTouchId = 1 << 20;

// Any other name gives nothing, so a plain mouse move passes through apply without touching a
// button.
std::optional<MouseButton> mouseButton(std::string_view name) {
    if (name == "left") return MouseButton::Left;
    if (name == "right") return MouseButton::Right;
    if (name == "middle") return MouseButton::Middle;
    return std::nullopt;
}

}  // namespace

TimelinePlayer::TimelinePlayer(std::vector<TimelineEvent> events, WidgetLocator locator)
    : events_(std::move(events)), locator_(std::move(locator)) {}

// Stops at the first unknown key. Only key events are looked at; names of other kinds pass.
Status TimelinePlayer::check(const std::vector<TimelineEvent>& events, const std::string& file) {
    for (const auto& e : events) {
        if (e.kind == TimelineEvent::Kind::Key && !keyFromName(e.name)) {
            ContentError error;
            error.file = file;
            error.line = e.line;
            error.message = "unknown key name '" + e.name + "' (SDL key names in lower case: up, w, space)";
            return error;
        }
    }
    return {};
}

// The events must be sorted by time, since the loop stops at the first one not yet due. A slow
// frame catches up in one call: with events at 1.0, 1.2 and 1.5, a call at 1.2 that follows one at
// 0.9 applies the first two.
void TimelinePlayer::play(double unscaledTime, InputDevices& devices, Scene& scene) {
    // Lifting comes before the new events: done after them, a tap would go down and up within the
    // same call.
    for (const auto& release : pendingReleases_) devices.touchUp(release.touchId, release.at);
    pendingReleases_.clear();
    // Half a millisecond of slack: frame times add up in floating point.
    while (next_ < events_.size() && events_[next_].time <= unscaledTime + 0.0005)
        apply(events_[next_++], devices, scene);
}

void TimelinePlayer::apply(const TimelineEvent& e, InputDevices& devices, Scene& scene) {
    using Kind = TimelineEvent::Kind;
    using Action = TimelineEvent::Action;
    switch (e.kind) {
        case Kind::Key:
            if (auto key = keyFromName(e.name)) {
                if (e.action == Action::Down)
                    devices.keyDown(*key);
                else
                    devices.keyUp(*key);
            }
            return;
        case Kind::Mouse:
            // The move goes first so that the button changes at the event's own position.
            if (e.hasPosition) devices.mouseMove({e.x, e.y});
            if (auto button = mouseButton(e.name)) {
                if (e.action == Action::Down)
                    devices.mouseButtonDown(*button);
                else
                    devices.mouseButtonUp(*button);
            }
            return;
        case Kind::Pointer: {
            Vec2 at{e.x, e.y};
            if (e.action == Action::Down)
                devices.touchDown(e.pointerId, at);
            else if (e.action == Action::Move)
                devices.touchMove(e.pointerId, at);
            else
                devices.touchUp(e.pointerId, at);
            return;
        }
        case Kind::Window:
            applyWindowFocus(e.name == "focus");
            return;
        case Kind::Pad:
            // The name alone decides the meaning, tried as connection, then button, then axis; a
            // name that matches none does nothing.
            if (e.name == "connect" || e.name == "disconnect") {
                devices.gamepadConnected(e.name == "connect");
            } else if (auto button = gamepadButtonFromName(e.name)) {
                if (e.action == Action::Down)
                    devices.gamepadButtonDown(*button);
                else
                    devices.gamepadButtonUp(*button);
            } else if (auto axis = gamepadAxisFromName(e.name)) {
                devices.gamepadAxis(*axis, e.x);
            }
            return;
        case Kind::Tap:
        case Kind::Press:
        case Kind::Release:
            break;
    }

    if (e.kind == Kind::Release) {
        // The first match wins, so two presses of the same target are released oldest first.
        auto held = std::find_if(pressedTargets_.begin(), pressedTargets_.end(),
                                 [&](const auto& p) { return p.first == e.name; });
        if (held == pressedTargets_.end()) {
            logError("input timeline line " + std::to_string(e.line) + ": release " + e.name +
                     " without a press before it");
            return;
        }
        // The slot's index gives back the id its press used, and the touch ends where it began.
        // The widget is not located again, so a release works even if it has moved or gone.
        devices.touchUp(kTapTouchId + static_cast<int>(held - pressedTargets_.begin()), held->second);
        held->first.clear();  // keeps the other presses' ids stable
        return;
    }

    // Without a locator, every target counts as not found.
    std::optional<Vec2> at = locator_ ? locator_(scene, e.name) : std::nullopt;
    if (!at) {
        logError("input timeline line " + std::to_string(e.line) +
                 ": no active, interactable widget matches '" + e.name + "'");
        return;
    }
    if (e.kind == Kind::Tap) {
        int id = kTapTouchId - 1 - e.line;  // distinct per line, never a press's id
        devices.touchDown(id, *at);
        // The touch stays down until the next call to play, and finished() stays false until then.
        pendingReleases_.push_back({id, *at});
        return;
    }
    // Must be read before the push below, as the id is the index of the new slot. Slots are never
    // removed, so after presses of A and B and a release of A, the next press gets offset 2 and
    // cannot collide with B.
    int id = kTapTouchId + static_cast<int>(pressedTargets_.size());
    pressedTargets_.push_back({e.name, *at});
    devices.touchDown(id, *at);
}

}  // namespace greenlight
