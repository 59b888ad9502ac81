#pragma once
// Checks that a loop joins without a click: the step from its last sample
// back to its first must be no larger than the steps right around the seam
// (a click is a jump the surrounding signal does not make).

#include <algorithm>
#include <cstdlib>

#include "content/audio/clip.hpp"

namespace content::audio::testing {

/// The seam's step divided by the largest step within 2 ms on either side of
/// it (mono clips). Below 1 for a clean seam.
inline double seamStepRatio(const Clip& loop) {
    const auto& s = loop.samples;
    const std::size_t window = std::min<std::size_t>(s.size() / 2 - 1, static_cast<std::size_t>(loop.sampleRate / 500));
    int largest = 1;
    for (std::size_t i = 1; i <= window; ++i) {
        largest = std::max(largest, std::abs(s[i] - s[i - 1]));
        largest = std::max(largest, std::abs(s[s.size() - i] - s[s.size() - i - 1]));
    }
    return std::abs(s.front() - s.back()) / static_cast<double>(largest);
}

}  // namespace content::audio::testing
