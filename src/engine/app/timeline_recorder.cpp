/*
 * Turns the devices' state into timeline events, frame by frame, and writes them out as text.
 * capture compares nothing itself: it reads the pressed, released and moved state that the devices
 * report for the current frame and appends matching events to one growing list. write formats that
 * list in the order it was captured.
 */
#include "engine/app/timeline_recorder.hpp"

#include "engine/core/file_output.hpp"
#include "engine/input/input_devices.hpp"

namespace greenlight {

namespace {

using Kind = TimelineEvent::Kind;
using Action = TimelineEvent::Action;

TimelineEvent event(double time, Kind kind, Action action, std::string name = {}) {
    TimelineEvent e;
    e.time = time;
    e.kind = kind;
    e.action = action;
    e.name = std::move(name);
    return e;
}

TimelineEvent withPosition(TimelineEvent e, Vec2 at) {
    e.x = at.x;
    e.y = at.y;
    e.hasPosition = true;
    return e;
}

// Leaves hasPosition false: that flag marks mouse events that give X Y, whereas a pointer event
// has a position in any case.
TimelineEvent pointer(double time, Action action, int id, Vec2 at) {
    TimelineEvent e = event(time, Kind::Pointer, action);
    e.pointerId = id;
    e.x = at.x;
    e.y = at.y;
    return e;
}

}  // namespace

// Call it once per frame, after the frame's input has arrived; a second call in the same frame
// would record the same changes twice. Events of one frame share one time, so their order in the
// list is what keeps them in sequence.
void TimelineRecorder::capture(double time, const InputDevices& devices) {
    for (int k = 0; k < kKeyCount; ++k) {
        const Key key = static_cast<Key>(k);
        const std::string name(keyName(key));
        // Down is tested before up, so a key reported as both in one frame replays as a full
        // press.
        if (devices.pressed(key)) events_.push_back(event(time, Kind::Key, Action::Down, name));
        if (devices.released(key)) events_.push_back(event(time, Kind::Key, Action::Up, name));
    }
    // The mouse's moves matter only while a button drags something (the wheel).
    const Vec2 mouse = devices.mousePosition();
    const bool dragging = devices.held(MouseButton::Left) || devices.held(MouseButton::Right) ||
                          devices.held(MouseButton::Middle);
    if (dragging && devices.mouseDelta() != Vec2{0, 0})
        events_.push_back(withPosition(event(time, Kind::Mouse, Action::Move), mouse));
    for (auto [button, name] : {std::pair{MouseButton::Left, "left"}, std::pair{MouseButton::Right, "right"},
                                std::pair{MouseButton::Middle, "middle"}}) {
        // Button events carry the mouse position, so a click lands in the right place although
        // moves without a held button are not recorded.
        if (devices.pressed(button))
            events_.push_back(withPosition(event(time, Kind::Mouse, Action::Down, name), mouse));
        if (devices.released(button))
            events_.push_back(withPosition(event(time, Kind::Mouse, Action::Up, name), mouse));
    }
    for (const Touch& touch : devices.touches()) {
        // The down uses the start position and the move below the current one: a finger that lands
        // at 10, 10 and reaches 30, 10 in the same frame gives both points.
        if (touch.beganThisFrame)
            events_.push_back(pointer(time, Action::Down, touch.id, touch.startPosition));
        if (touch.delta != Vec2{0, 0})
            events_.push_back(pointer(time, Action::Move, touch.id, touch.position));
        if (touch.phase == TouchPhase::Ended)
            events_.push_back(pointer(time, Action::Up, touch.id, touch.position));
    }
}

std::string TimelineRecorder::write(const std::filesystem::path& file) const {
    // The leading '#' makes this a line that the timeline format ignores.
    std::string text = "# greenlight input timeline: seconds from the start, then the event\n";
    for (const TimelineEvent& e : events_) text += formatTimelineEvent(e) + "\n";
    return writeWholeFile(file, text);
}

}  // namespace greenlight
