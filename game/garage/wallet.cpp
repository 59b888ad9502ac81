/*
 * Changes the stored cash, each time starting from readCash, so a negative stored amount counts as
 * 0. creditCash commits by itself, while spendCash leaves that to commitPurchase.
 */
#include "game/garage/wallet.hpp"

#include <algorithm>
#include <limits>

#include "engine/store/prefs_store.hpp"

namespace game {

namespace {
constexpr std::int64_t kMostCash = std::numeric_limits<std::int32_t>::max();
}

std::int32_t readCash(const engine::PrefsStore& prefs) { return std::max(prefs.getInt("Cash"), 0); }

void creditCash(engine::PrefsStore& prefs, std::int64_t amount) {
    // The sum is 64-bit: 2147483000 plus 1000 is clamped to 2147483647 before the narrowing cast.
    const std::int64_t total = std::clamp<std::int64_t>(readCash(prefs) + std::max<std::int64_t>(amount, 0), 0, kMostCash);
    prefs.setInt("Cash", static_cast<std::int32_t>(total));
    prefs.commit();
}

bool spendCash(engine::PrefsStore& prefs, std::int64_t price) {
    const std::int64_t cash = readCash(prefs);
    if (price < 0 || cash < price) return false;
    prefs.setInt("Cash", static_cast<std::int32_t>(cash - price));
    return true;
}

void commitPurchase(engine::PrefsStore& prefs) { prefs.commit(); }

}  // namespace game
