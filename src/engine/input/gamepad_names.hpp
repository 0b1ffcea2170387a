#pragma once

// Gamepad buttons and axes by the names SDL's game-controller layer gives them ("a",
// "start", "dpleft"; "leftx", "righttrigger"), as the host's input timeline writes them.

#include <optional>
#include <string_view>

#include "engine/input/input_devices.hpp"

namespace greenlight {

std::optional<GamepadButton> gamepadButtonFromName(std::string_view name);
std::optional<GamepadAxis> gamepadAxisFromName(std::string_view name);

}  // namespace greenlight
