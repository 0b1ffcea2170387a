#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

namespace greenlight {

class ComponentRegistry;
class InputDevices;
class Scene;

// The game's driver for --autopilot: it works the player's own inputs before each frame
// and says in the report how the drive went.
class Autopilot {
public:
    virtual ~Autopilot() = default;
    virtual void beforeFrame(Scene& scene, InputDevices& devices) = 0;
    // True once the drive is over, finished or failed; a headless run then ends.
    virtual bool over() const = 0;
    // The report's "autopilot" value.
    virtual nlohmann::json report() const = 0;
};

// What the game adds to the engine's host program, without the engine depending on it.
struct GameHooks {
    std::function<void(ComponentRegistry&)> registerTypes;
    // Fills the report's game keys ("vehicle", "interstitials").
    std::function<void(Scene&, nlohmann::json& report)> extendReport;
    std::function<std::unique_ptr<Autopilot>()> makeAutopilot;
    std::filesystem::path defaultContentDir;
};

// The whole program: command line, store, content, the loop (headless or windowed),
// report. Returns the exit status: 0 normal, 1 content or start-up error, 2 bad
// command line.
int runHost(int argc, const char* const* argv, const GameHooks& hooks);

}  // namespace greenlight
