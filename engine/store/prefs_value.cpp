/*
 * Turns a value's kind and a key into short text for storage and log lines, keeping no state.
 */
#include "engine/store/prefs_value.hpp"

#include <fmt/format.h>

namespace engine {

std::string_view kindName(PrefsKind kind) {
    switch (kind) {
        case PrefsKind::Int: return "int";
        case PrefsKind::Float: return "float";
        case PrefsKind::String: return "string";
    }
    return "?";
}

std::string keyForLog(std::string_view key) {
    constexpr size_t kShownBytes = 64;
    if (key.size() <= kShownBytes) return fmt::format("{:?}", key);
    // Cut at a character boundary: UTF-8 continuation bytes are 10xxxxxx.
    size_t cut = kShownBytes;
    while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80) --cut;
    // If a two-byte character fills bytes 63 and 64, the cut steps back from 64 to 63 and leaves
    // that character out whole.
    return fmt::format("{:?}... ({} bytes)", key.substr(0, cut), key.size());
}

}  // namespace engine
