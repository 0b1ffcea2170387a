/*
 * Maps keys to their names and back through one constant table. Name to key is a linear search
 * that ignores letter case, while key to name indexes the table directly by enum value. That
 * indexing relies on the table's order, which is checked at compile time, so a key added to the
 * enum needs its row at the same place.
 */
#include "engine/input/key.hpp"

#include <array>

#include "engine/input/text_compare.hpp"

namespace greenlight {

namespace {

// The names view string literals, so they stay valid for the whole run of the program.
struct KeyName {
    Key key;
    std::string_view name;
};

// In the order of the enum, so that keyName can index it.
constexpr std::array<KeyName, kKeyCount> kKeyNames{{
    {Key::A, "a"},
    {Key::B, "b"},
    {Key::C, "c"},
    {Key::D, "d"},
    {Key::E, "e"},
    {Key::F, "f"},
    {Key::G, "g"},
    {Key::H, "h"},
    {Key::I, "i"},
    {Key::J, "j"},
    {Key::K, "k"},
    {Key::L, "l"},
    {Key::M, "m"},
    {Key::N, "n"},
    {Key::O, "o"},
    {Key::P, "p"},
    {Key::Q, "q"},
    {Key::R, "r"},
    {Key::S, "s"},
    {Key::T, "t"},
    {Key::U, "u"},
    {Key::V, "v"},
    {Key::W, "w"},
    {Key::X, "x"},
    {Key::Y, "y"},
    {Key::Z, "z"},
    {Key::Digit0, "0"},
    {Key::Digit1, "1"},
    {Key::Digit2, "2"},
    {Key::Digit3, "3"},
    {Key::Digit4, "4"},
    {Key::Digit5, "5"},
    {Key::Digit6, "6"},
    {Key::Digit7, "7"},
    {Key::Digit8, "8"},
    {Key::Digit9, "9"},
    {Key::F1, "f1"},
    {Key::F2, "f2"},
    {Key::F3, "f3"},
    {Key::F4, "f4"},
    {Key::F5, "f5"},
    {Key::F6, "f6"},
    {Key::F7, "f7"},
    {Key::F8, "f8"},
    {Key::F9, "f9"},
    {Key::F10, "f10"},
    {Key::F11, "f11"},
    {Key::F12, "f12"},
    {Key::Up, "up"},
    {Key::Down, "down"},
    {Key::Left, "left"},
    {Key::Right, "right"},
    {Key::Space, "space"},
    {Key::Return, "return"},
    {Key::Escape, "escape"},
    {Key::Backspace, "backspace"},
    {Key::Tab, "tab"},
    {Key::Insert, "insert"},
    {Key::Delete, "delete"},
    {Key::Home, "home"},
    {Key::End, "end"},
    {Key::PageUp, "pageup"},
    {Key::PageDown, "pagedown"},
    {Key::LeftShift, "left shift"},
    {Key::RightShift, "right shift"},
    {Key::LeftCtrl, "left ctrl"},
    {Key::RightCtrl, "right ctrl"},
    {Key::LeftAlt, "left alt"},
    {Key::RightAlt, "right alt"},
}};

// Swapping the rows for B and C would put C, value 2, at index 1 and return false. A missing row
// is caught too: the entries left over at the end are zero-filled, and key 0 doesn't belong there.
constexpr bool namesFollowEnumOrder() {
    for (int i = 0; i < kKeyCount; ++i) {
        if (static_cast<int>(kKeyNames[i].key) != i) return false;
    }
    return true;
}
// Without this check a misplaced row would still work in keyFromName but make keyName return
// another key's name.
static_assert(namesFollowEnumOrder(), "kKeyNames must list the keys in enum order");

}  // namespace

// Matches whole names only: "Left Shift" finds LeftShift, but "shift" alone gives nullopt, as does
// an empty text.
std::optional<Key> keyFromName(std::string_view sdlName) {
    for (const KeyName& entry : kKeyNames) {
        if (equalsIgnoringCase(entry.name, sdlName)) return entry.key;
    }
    return std::nullopt;
}

// The index isn't checked, so the key must be one that has a row. The result is the lower-case
// table spelling, which keyFromName turns back into the same key.
std::string_view keyName(Key key) { return kKeyNames[static_cast<int>(key)].name; }

}  // namespace greenlight
