/*
 * Adds money in 64-bit arithmetic and clamps the result to the 32-bit range before it goes back
 * into the store.
 */
#include "game/road/stored_cash.hpp"

#include <algorithm>
#include <limits>

#include "engine/store/prefs_store.hpp"

namespace game {

int32_t saturatingAdd(int32_t a, int64_t b) {
    constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHighest = std::numeric_limits<int32_t>::max();
    // Clamped first, so that the sum itself fits in 64 bits.
    const int64_t sum = static_cast<int64_t>(a) + std::clamp(b, 2 * kLowest, 2 * kHighest);
    // 2,147,483,600 plus 100 stops at 2,147,483,647.
    return static_cast<int32_t>(std::clamp(sum, kLowest, kHighest));
}

void addStoredCash(engine::PrefsStore& prefs, int64_t amount) {
    prefs.setInt("Cash", saturatingAdd(prefs.getInt("Cash"), amount));
}

}  // namespace game
