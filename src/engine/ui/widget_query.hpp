#pragma once

// Finding and describing widgets for the host's input timeline and report, so that a
// test taps "@Select_Level:7" or reads a label without knowing the layout.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/core/math.hpp"

namespace greenlight {

class Scene;
class SceneObject;

// The centre, in screen pixels, of the active, interactable widget that `target` names:
//   "Next_btn"               an object of that name
//   "@Operation"             the widget with a binding that calls Operation
//   "@Operation:ARG"         ... with the argument ARG ("7", "1", "0.5", "true")
// Buttons that are not interactable do not count. When several widgets match, the
// first in drawing order that a press at its centre would reach wins, else the first
// (so a tap on a locked level's button lands on its lock, as a player's would).
std::optional<Vec2> locateWidget(Scene& scene, std::string_view target);

// For an object under a canvas: "rect" [x, y, w, h] (screen pixels, top-left corner; the
// bounds of a turned widget), "interactable" for a button, "text" for a label or, on a
// button, its first label below it, and "value" for a slider. Nothing for other objects.
void describeWidget(const SceneObject& object, nlohmann::json& out);

}  // namespace greenlight
