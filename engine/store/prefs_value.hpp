#pragma once
// One value of the saved player state: a 32-bit signed integer, a 32-bit
// float or a string. The variant index is the kind, so a value always knows
// which kind it was written with.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefsValue = std::variant<int32_t, float, std::string>;

enum class PrefsKind { Int = 0, Float = 1, String = 2 };

inline PrefsKind kindOf(const PrefsValue& value) { return static_cast<PrefsKind>(value.index()); }

/// The kind's name as stored in the database's kind column and shown in logs.
std::string_view kindName(PrefsKind kind);

/// The key quoted and escaped for a log line, cut short past 64 bytes so that
/// a runaway key cannot flood the log.
std::string keyForLog(std::string_view key);

}  // namespace engine
