#pragma once

// Control paths of action-map bindings: "<Keyboard>/space", "<Mouse>/leftButton",
// "<Gamepad>/leftStick/x". Device and control names match in any letter case.

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "engine/input/input_devices.hpp"

namespace greenlight {

enum class DeviceKind : std::uint8_t { Keyboard, Mouse, Gamepad };

struct ControlPath {
    DeviceKind device = DeviceKind::Keyboard;
    std::variant<Key, MouseButton, GamepadButton, GamepadAxis> control;
};

// Nothing when the device or the control is not one this engine has.
std::optional<ControlPath> parseControlPath(std::string_view path);

// Buttons read 0 or 1 (held as the input actions see it: InputDevices::actionHeld),
// sticks -1..1, triggers 0..1.
float readControl(const InputDevices& devices, const ControlPath& path);

// "Keyboard", "Mouse" or "Gamepad", as the angle brackets of a path name the device.
std::string_view deviceName(DeviceKind device);

}  // namespace greenlight
