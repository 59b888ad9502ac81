/*
 * Joins prefix, word and index with no separator, and caps the number of stored gear ratios at
 * seven.
 */
#include "game/vehicle/car_keys.hpp"

#include <algorithm>

namespace game {

std::string CarKeys::key(std::string_view word) const {
    std::string out = m_prefix;
    out += word;
    return out;
}

std::string CarKeys::indexed(std::string_view word, int index) const { return key(word) + std::to_string(index); }

// Five gears give 5, nine give 7.
int storedGearCount(std::size_t gearCount) { return static_cast<int>(std::min<std::size_t>(gearCount, 7)); }

}  // namespace game
