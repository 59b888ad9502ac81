#pragma once
// The colour cyclers step an index through a list that the scene sets; an
// index the scene gives may lie outside the list, so it counts round it.

#include <cstddef>

namespace game {

/// `index` counted round a list of `count` entries (count > 0), negatives too.
inline std::size_t cycleIndex(int index, std::size_t count) {
    const long long n = static_cast<long long>(count);
    return static_cast<std::size_t>(((index % n) + n) % n);
}

}  // namespace game
