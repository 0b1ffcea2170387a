#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/app/input_timeline.hpp"
#include "engine/core/math.hpp"

namespace greenlight {

class InputDevices;
class Scene;

// Screen position (pixels, origin top left) of the centre of the active, interactable
// widget that a tap/press/release TARGET names, or nothing when none matches.
using WidgetLocator = std::function<std::optional<Vec2>(Scene&, std::string_view target)>;

// Feeds a timeline into the device state as the run's unscaled clock passes each event.
// Taps become a touch that goes down in one frame and up in the next, so that widgets
// see a whole press.
class TimelinePlayer {
public:
    TimelinePlayer(std::vector<TimelineEvent> events, WidgetLocator locator);

    // Applies every event due by `unscaledTime`; call after InputDevices::beginFrame.
    void play(double unscaledTime, InputDevices& devices, Scene& scene);
    bool finished() const { return next_ >= events_.size() && pendingReleases_.empty(); }

    // Validates key names up front so a typo fails the run at start, with its line.
    static Status check(const std::vector<TimelineEvent>& events, const std::string& file);

private:
    struct PendingRelease {
        int touchId;
        Vec2 at;
    };
    void apply(const TimelineEvent& event, InputDevices& devices, Scene& scene);

    std::vector<TimelineEvent> events_;
    WidgetLocator locator_;
    std::size_t next_ = 0;
    std::vector<PendingRelease> pendingReleases_;
    std::vector<std::pair<std::string, Vec2>> pressedTargets_;  // press … release
};

}  // namespace greenlight
