/*
 * Turns a written path into a typed device control once, so that later reads need no text
 * comparison. parseControlPath splits the path, picks a table by device and looks the control name
 * up in it; readControl then chooses how to read from the type held in the variant. Gamepads have
 * two tables because their buttons and axes are different types.
 */
#include "engine/input/control_path.hpp"

#include <type_traits>

#include "engine/input/text_compare.hpp"

namespace greenlight {

namespace {

template <typename Control>
struct NamedControl {
    std::string_view name;
    Control control;
};

// Several names may lead to one key: both 1 and digit1 give Key::Digit1. The search returns the
// first match, so a name listed twice would make the later row unreachable.
constexpr NamedControl<Key> kKeyboardControls[] = {
    {"a", Key::A},
    {"b", Key::B},
    {"c", Key::C},
    {"d", Key::D},
    {"e", Key::E},
    {"f", Key::F},
    {"g", Key::G},
    {"h", Key::H},
    {"i", Key::I},
    {"j", Key::J},
    {"k", Key::K},
    {"l", Key::L},
    {"m", Key::M},
    {"n", Key::N},
    {"o", Key::O},
    {"p", Key::P},
    {"q", Key::Q},
    {"r", Key::R},
    {"s", Key::S},
    {"t", Key::T},
    {"u", Key::U},
    {"v", Key::V},
    {"w", Key::W},
    {"x", Key::X},
    {"y", Key::Y},
    {"z", Key::Z},
    {"0", Key::Digit0},
    {"1", Key::Digit1},
    {"2", Key::Digit2},
    {"3", Key::Digit3},
    {"4", Key::Digit4},
    {"5", Key::Digit5},
    {"6", Key::Digit6},
    {"7", Key::Digit7},
    {"8", Key::Digit8},
    {"9", Key::Digit9},
    {"digit0", Key::Digit0},
    {"digit1", Key::Digit1},
    {"digit2", Key::Digit2},
    {"digit3", Key::Digit3},
    {"digit4", Key::Digit4},
    {"digit5", Key::Digit5},
    {"digit6", Key::Digit6},
    {"digit7", Key::Digit7},
    {"digit8", Key::Digit8},
    {"digit9", Key::Digit9},
    {"f1", Key::F1},
    {"f2", Key::F2},
    {"f3", Key::F3},
    {"f4", Key::F4},
    {"f5", Key::F5},
    {"f6", Key::F6},
    {"f7", Key::F7},
    {"f8", Key::F8},
    {"f9", Key::F9},
    {"f10", Key::F10},
    {"f11", Key::F11},
    {"f12", Key::F12},
    {"upArrow", Key::Up},
    {"downArrow", Key::Down},
    {"leftArrow", Key::Left},
    {"rightArrow", Key::Right},
    {"space", Key::Space},
    {"enter", Key::Return},
    {"escape", Key::Escape},
    {"backspace", Key::Backspace},
    {"tab", Key::Tab},
    {"insert", Key::Insert},
    {"delete", Key::Delete},
    {"home", Key::Home},
    {"end", Key::End},
    {"pageUp", Key::PageUp},
    {"pageDown", Key::PageDown},
    {"leftShift", Key::LeftShift},
    {"rightShift", Key::RightShift},
    {"leftCtrl", Key::LeftCtrl},
    {"rightCtrl", Key::RightCtrl},
    {"leftAlt", Key::LeftAlt},
    {"rightAlt", Key::RightAlt},
};

constexpr NamedControl<MouseButton> kMouseControls[] = {
    {"leftButton", MouseButton::Left},
    {"rightButton", MouseButton::Right},
    {"middleButton", MouseButton::Middle},
};

// A name here is everything after the device, so it may contain a slash, as in dpad/up. Pressing a
// stick is a button, while its x and y movements are in the axis table.
constexpr NamedControl<GamepadButton> kGamepadButtons[] = {
    {"buttonSouth", GamepadButton::South},
    {"buttonEast", GamepadButton::East},
    {"buttonWest", GamepadButton::West},
    {"buttonNorth", GamepadButton::North},
    {"select", GamepadButton::Back},
    {"start", GamepadButton::Start},
    {"leftStickPress", GamepadButton::LeftStick},
    {"rightStickPress", GamepadButton::RightStick},
    {"leftShoulder", GamepadButton::LeftShoulder},
    {"rightShoulder", GamepadButton::RightShoulder},
    {"dpad/up", GamepadButton::DpadUp},
    {"dpad/down", GamepadButton::DpadDown},
    {"dpad/left", GamepadButton::DpadLeft},
    {"dpad/right", GamepadButton::DpadRight},
};

constexpr NamedControl<GamepadAxis> kGamepadAxes[] = {
    {"leftStick/x", GamepadAxis::LeftX},       {"leftStick/y", GamepadAxis::LeftY},
    {"rightStick/x", GamepadAxis::RightX},     {"rightStick/y", GamepadAxis::RightY},
    {"leftTrigger", GamepadAxis::LeftTrigger}, {"rightTrigger", GamepadAxis::RightTrigger},
};

// The control's type comes from the table, and assigning it to the variant selects the matching
// alternative, which readControl later relies on.
template <typename Control, std::size_t N>
std::optional<ControlPath> find(DeviceKind device, const NamedControl<Control> (&table)[N],
                                std::string_view name) {
    for (const auto& entry : table) {
        if (equalsIgnoringCase(entry.name, name)) return ControlPath{device, entry.control};
    }
    return std::nullopt;
}

}  // namespace

// parseControlPath compares against these same names, so changing one here also changes which
// paths are accepted. The final return covers a value outside the enum.
std::string_view deviceName(DeviceKind device) {
    switch (device) {
        case DeviceKind::Keyboard:
            return "Keyboard";
        case DeviceKind::Mouse:
            return "Mouse";
        case DeviceKind::Gamepad:
            return "Gamepad";
    }
    return "?";
}

// For <Mouse>/leftButton the closing bracket is at index 6, so the device is the 5 characters from
// index 1 and the control starts at index 8, past the two-character separator.
std::optional<ControlPath> parseControlPath(std::string_view path) {
    // The size test keeps front() off an empty view. With '<' at index 0 the separator can be
    // found at 1 at the earliest, so close - 1 below cannot wrap around.
    if (path.size() < 2 || path.front() != '<') return std::nullopt;
    std::size_t close = path.find(">/");
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view device = path.substr(1, close - 1);
    std::string_view control = path.substr(close + 2);
    if (equalsIgnoringCase(device, deviceName(DeviceKind::Keyboard))) {
        return find(DeviceKind::Keyboard, kKeyboardControls, control);
    }
    if (equalsIgnoringCase(device, deviceName(DeviceKind::Mouse))) {
        return find(DeviceKind::Mouse, kMouseControls, control);
    }
    if (equalsIgnoringCase(device, deviceName(DeviceKind::Gamepad))) {
        // The names in the two gamepad tables do not overlap, so trying buttons first only sets
        // the search order.
        if (auto button = find(DeviceKind::Gamepad, kGamepadButtons, control)) return button;
        return find(DeviceKind::Gamepad, kGamepadAxes, control);
    }
    return std::nullopt;
}

// Only the variant decides how to read; path.device is not consulted.
float readControl(const InputDevices& devices, const ControlPath& path) {
    return std::visit(
        [&devices](auto control) -> float {
            // The branch must be chosen at compile time: the lambda is instantiated for each
            // control type, and the discarded call is not compiled for a type it may not accept.
            if constexpr (std::is_same_v<decltype(control), GamepadAxis>) {
                return devices.axis(control);
            } else {
                return devices.actionHeld(control) ? 1.0f : 0.0f;
            }
        },
        path.control);
}

}  // namespace greenlight
