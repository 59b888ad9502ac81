#pragma once
// Keyboard keys, named after the character or label they carry on the
// player's layout (a French player's "A" key reports Key::A).

#include <optional>
#include <string_view>

namespace engine::platform {

enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash, Backslash, Semicolon, Apostrophe,
    LeftBracket, RightBracket, Backquote, CapsLock, Pause, PrintScreen,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
    /// The phone's back button.
    Back,
    Count
};

/// Lower-case name used in scene files and key bindings: "a", "1", "f11",
/// "space", "return", "left shift", "up", "[0]" for the keypad.
std::string_view keyName(Key key);
/// Inverse of keyName; nullopt for an unknown name.
std::optional<Key> keyFromName(std::string_view name);

}  // namespace engine::platform
