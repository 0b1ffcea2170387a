#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/app/autopilot.hpp"

namespace greenlight {

class ComponentRegistry;
class Scene;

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
