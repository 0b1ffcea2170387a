/*
 * Translates a gamepad button or axis name into its enum value by a linear search through one
 * fixed table per kind. Nothing is returned for a name that is not in the table, so the caller
 * decides what an unknown name means.
 */
#include "engine/input/gamepad_names.hpp"

#include <array>
#include <utility>

namespace greenlight {
namespace {

// The size is written out, so a new row needs a new count. Too small a count does not compile; too
// large a one leaves an entry with an empty name that an empty input would match.
constexpr std::array<std::pair<std::string_view, GamepadButton>, 15> kButtons{{
    {"a", GamepadButton::South},
    {"b", GamepadButton::East},
    {"x", GamepadButton::West},
    {"y", GamepadButton::North},
    {"back", GamepadButton::Back},
    {"guide", GamepadButton::Guide},
    {"start", GamepadButton::Start},
    {"leftstick", GamepadButton::LeftStick},
    {"rightstick", GamepadButton::RightStick},
    {"leftshoulder", GamepadButton::LeftShoulder},
    {"rightshoulder", GamepadButton::RightShoulder},
    {"dpup", GamepadButton::DpadUp},
    {"dpdown", GamepadButton::DpadDown},
    {"dpleft", GamepadButton::DpadLeft},
    {"dpright", GamepadButton::DpadRight},
}};

constexpr std::array<std::pair<std::string_view, GamepadAxis>, 6> kAxes{{
    {"leftx", GamepadAxis::LeftX},
    {"lefty", GamepadAxis::LeftY},
    {"rightx", GamepadAxis::RightX},
    {"righty", GamepadAxis::RightY},
    {"lefttrigger", GamepadAxis::LeftTrigger},
    {"righttrigger", GamepadAxis::RightTrigger},
}};

// The comparison is exact, unlike that of control paths: dpup is found, DpUp is not.
template <class T, std::size_t N>
std::optional<T> lookUp(const std::array<std::pair<std::string_view, T>, N>& table, std::string_view name) {
    for (const auto& [n, value] : table)
        if (n == name) return value;
    return std::nullopt;
}

}  // namespace

std::optional<GamepadButton> gamepadButtonFromName(std::string_view name) { return lookUp(kButtons, name); }
std::optional<GamepadAxis> gamepadAxisFromName(std::string_view name) { return lookUp(kAxes, name); }

}  // namespace greenlight
