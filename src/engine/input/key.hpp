#pragma once

// Keyboard keys the game and the host know by name. Names are the SDL key names in
// lower case ("up", "w", "space", "left shift"), which is what the host's input
// timeline and the app layer's event translation use; this header needs no SDL.

#include <cstdint>
#include <optional>
#include <string_view>

namespace greenlight {

enum class Key : std::uint8_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Up,
    Down,
    Left,
    Right,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// The key an SDL key name stands for, in any letter case; nothing for keys the game
// does not know (the host then ignores the event).
std::optional<Key> keyFromName(std::string_view sdlName);

// The lower-case SDL name of a key, as keyFromName accepts it.
std::string_view keyName(Key key);

}  // namespace greenlight
