#pragma once
// How the garage writes dates, money and names on screen.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

/// The short date of the game's culture, month/day/year without leading
/// zeros ("1/4/2027"); the daily bonus compares these texts.
std::string shortDate(std::chrono::year_month_day date);
/// A whole number as plain digits ("F0").
std::string formatWhole(std::int64_t value);
/// A price as the shop shows it: "1500 CR".
std::string formatCredits(std::int64_t value);
/// The car's object name without the 7-character copy suffix "(Clone)".
std::string carLabel(std::string_view objectName);
/// `text` cut to at most `limit` characters (UTF-8 code points), never inside one.
std::string limitCharacters(std::string_view text, int limit);

}  // namespace game
