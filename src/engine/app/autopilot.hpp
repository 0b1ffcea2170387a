#pragma once

#include <nlohmann/json.hpp>

namespace greenlight {

class InputDevices;
class Scene;

// The game's driver for --autopilot: it works the player's own inputs in each frame's
// input phase, after the timeline's events, and says in the report how the drive went.
class Autopilot {
public:
    virtual ~Autopilot() = default;
    virtual void beforeFrame(Scene& scene, InputDevices& devices) = 0;
    // True once the drive is over, finished or failed; a headless run then ends.
    virtual bool over() const = 0;
    // The report's "autopilot" value.
    virtual nlohmann::json report() const = 0;
};

}  // namespace greenlight
