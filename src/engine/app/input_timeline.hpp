#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/content.hpp"

namespace greenlight {

// One line of an input timeline (the --input and --record file format), at a time in
// unscaled seconds from the start of the run:
//   T key NAME down|up               SDL key names in lower case: up, w, space
//   T mouse left|right|middle down|up [X Y]   with X Y, the mouse moves there first
//   T mouse move X Y
//   T pointer ID down|move|up X Y    screen pixels, origin top left
//   T tap|press|release TARGET       at the centre of the active, interactable widget
//                                    named TARGET, or "@Operation[:ARG]" for the widget
//                                    whose binding calls that operation
//   T pad connect|disconnect         a gamepad plugged in or pulled out
//   T pad BUTTON down|up             SDL's controller names: a, b, start, dpleft, ...
//   T pad AXIS VALUE                 leftx, lefty (up is +1), righttrigger: -1 ... 1
//   T window blur|focus              the window left the front (minimised, another
//                                    window took the focus) or came back
// Blank lines and lines starting with '#' are ignored.
struct TimelineEvent {
    enum class Kind { Key, Mouse, Pointer, Tap, Press, Release, Pad, Window };
    // A pad's axis line is a Move to `x`; connect and disconnect are its name, no action.
    enum class Action { Down, Up, Move, None };

    double time = 0;
    Kind kind = Kind::Key;
    Action action = Action::None;
    std::string name;  // key name, mouse button, target, or the pad's button or axis
    int pointerId = 0;
    float x = 0, y = 0;
    bool hasPosition = false;  // a mouse event that gives X Y
    int line = 0;              // in the file it came from
};

// The largest timeline file loadTimeline reads: hours of play recorded event by event.
inline constexpr std::size_t kMaxTimelineBytes = 16u * 1024 * 1024;

// Events sorted by time (stable for equal times). Errors name the file and line.
Result<std::vector<TimelineEvent>> parseTimeline(std::string_view text, const std::string& fileName);
Result<std::vector<TimelineEvent>> loadTimeline(const std::filesystem::path& file);
std::string formatTimelineEvent(const TimelineEvent& event);

}  // namespace greenlight
