#pragma once

#include <nlohmann/json.hpp>

namespace greenlight {

class ComponentRegistry;
class Scene;

// Every component type of the game, under the class names scenes use.
void registerGameTypes(ComponentRegistry& registry);

// The game's part of the host's report: the player's vehicle and the interstitials shown.
void extendReport(Scene& scene, nlohmann::json& report);

}  // namespace greenlight
