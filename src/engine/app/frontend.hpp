#pragma once

#include <memory>
#include <nlohmann/json.hpp>

namespace greenlight {

class FrameProfile;
class InputDevices;
class Scene;
struct HostOptions;

// What the host loop talks to besides the engine: a window with its renderer and sound,
// or nothing at all in headless mode.
class Frontend {
public:
    virtual ~Frontend() = default;
    // Feeds this frame's window events into the devices; false when the player closed
    // the window.
    virtual bool pollEvents(InputDevices& devices) = 0;
    // Seconds since the last frame, for runs without a fixed frame time.
    virtual double measuredFrameTime() = 0;
    // Draws the frame; the developer overlay shows the profile's recent times.
    virtual void present(Scene&, const FrameProfile&) {}
    // After present: holds the drawn frame, where the display does not, until it is due,
    // then shows it. The wait is no phase's; handing the frame over is the render phase's.
    virtual void pace(const Scene&, FrameProfile&) {}
    // Once at the end of the run (a screenshot, if one was asked for); false, with the
    // reason on stderr, when what was asked for could not be written.
    virtual bool finish(Scene&) { return true; }
    // Adds what the frontend measured to the run's report.
    virtual void extendReport(nlohmann::json&) {}
};

std::unique_ptr<Frontend> makeHeadlessFrontend();
// Null, with the reason on stderr, when no window can be opened.
std::unique_ptr<Frontend> makeWindowFrontend(const HostOptions& options);

}  // namespace greenlight
