#pragma once
// Money earned on the road goes straight into the saved "Cash": read, add,
// write, nothing held in memory.

#include <cstdint>

namespace engine {
class PrefsStore;
}

namespace game {

/// a + b, held at the 32-bit limits instead of overflowing.
int32_t saturatingAdd(int32_t a, int64_t b);

/// "Cash" := "Cash" + amount, saturating: a huge payout leaves the player at
/// the largest amount the store holds rather than wrapping to a debt.
void addStoredCash(engine::PrefsStore& prefs, int64_t amount);

}  // namespace game
