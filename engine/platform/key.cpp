/*
 * Converts keys to their text names and back through one table indexed by the enum's value, so
 * both directions agree.
 */
#include "engine/platform/key.hpp"

#include <array>
#include <cstddef>

namespace engine::platform {
namespace {

// The order must match Key exactly: a key added to the enum needs its name at the same position
// here, or later names shift.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames = {
    "unknown",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u",
    "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "space", "return", "escape", "tab", "backspace", "delete", "insert", "home", "end", "page up", "page down",
    "left", "right", "up", "down",
    "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
    "-", "=", ",", ".", "/", "\\", ";", "'",
    "[", "]", "`", "caps lock", "pause", "print screen",
    "[0]", "[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]",
    "enter", "[+]", "[-]", "[*]", "[/]", "[.]",
    "back",
};

}  // namespace

std::string_view keyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    // A value outside the table reads as "unknown".
    return index < kNames.size() ? kNames[index] : kNames[0];
}

std::optional<Key> keyFromName(std::string_view name) {
    // Starts at 1, so "unknown" itself yields nullopt. The match is exact, including case.
    for (std::size_t i = 1; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace engine::platform
