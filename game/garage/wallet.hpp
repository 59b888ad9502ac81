#pragma once
// Money in the saved state. Every credit and purchase reads "Cash", checks,
// writes and commits at once, so a crash right after a purchase keeps both
// the money and the item. Cash never goes below 0 and never wraps past the
// largest 32-bit value.

#include <cstdint>

namespace engine {
class PrefsStore;
}

namespace game {

/// Adds `amount` (≥ 0) to "Cash", stopping at the largest value it can hold; commits.
void creditCash(engine::PrefsStore& prefs, std::int64_t amount);
/// Takes `price` from "Cash" when it is at least that much. The caller
/// stores the item bought and then commits both in one go (commitPurchase).
/// A negative price (a broken template) is never charged.
bool spendCash(engine::PrefsStore& prefs, std::int64_t price);
/// "Cash", read as 0 when a damaged store holds a negative amount.
std::int32_t readCash(const engine::PrefsStore& prefs);
/// Writes the purchase (money and item) to disk now.
void commitPurchase(engine::PrefsStore& prefs);

}  // namespace game
