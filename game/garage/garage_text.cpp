/*
 * Turns dates, amounts and names into the short texts of the garage. The functions keep no state
 * and each returns a new string; formatCredits builds on formatWhole.
 */
#include "game/garage/garage_text.hpp"

#include <fmt/format.h>

namespace game {

std::string shortDate(std::chrono::year_month_day date) {
    return fmt::format("{}/{}/{}", static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       static_cast<int>(date.year()));
}

std::string formatWhole(std::int64_t value) { return fmt::format("{}", value); }

std::string formatCredits(std::int64_t value) { return formatWhole(value) + " CR"; }

std::string carLabel(std::string_view objectName) {
    constexpr std::size_t kSuffix = 7;  // "(Clone)"
    // The last seven characters go without a check of what they are: "Racer(Clone)" gives "Racer",
    // and a shorter name gives an empty label.
    return std::string(objectName.substr(0, objectName.size() >= kSuffix ? objectName.size() - kSuffix : 0));
}

std::string limitCharacters(std::string_view text, int limit) {
    std::size_t end = 0;
    // A limit of zero or less gives an empty text. "né" is three bytes but two characters, so a
    // limit of 2 keeps it whole.
    for (int taken = 0; end < text.size() && taken < limit; ++taken) {
        ++end;  // past the lead byte, then past its continuation bytes
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(text.substr(0, end));
}

}  // namespace game
