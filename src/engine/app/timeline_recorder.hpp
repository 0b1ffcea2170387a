#pragma once

// Writes what the player did as an input timeline (--record), in the form --input plays:
// key and mouse-button presses and releases, and every finger's down, moves and up.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/input_timeline.hpp"

namespace greenlight {

class InputDevices;

class TimelineRecorder {
public:
    // Notes this frame's changes of the devices, at `time` unscaled seconds from the start.
    void capture(double time, const InputDevices& devices);
    const std::vector<TimelineEvent>& events() const { return events_; }
    // Writes the timeline to `file`; empty on success, else why it could not.
    std::string write(const std::filesystem::path& file) const;

private:
    std::vector<TimelineEvent> events_;
};

}  // namespace greenlight
