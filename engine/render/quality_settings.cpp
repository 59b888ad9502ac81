/*
 * Builds the four presets once, on first use, and hands out either the shared list or a copy of
 * one entry.
 */
#include "engine/render/quality_settings.hpp"

#include <algorithm>

namespace engine::render {

const std::vector<QualitySettings>& qualityLevels() {
    static const std::vector<QualitySettings> levels = {
        {"Low", 0, 0.75f, true, false, false, 1024, 1, 1, 1},
        {"Medium", 1, 1.0f, true, true, false, 1024, 2, 0, 2},
        {"High", 2, 1.0f, true, true, true, 2048, 4, 0, 4},
        {"Ultra", 3, 1.0f, true, true, true, 4096, 8, 0, 8},
    };
    return levels;
}

QualitySettings qualityLevel(int level) {
    const auto& levels = qualityLevels();
    // An out-of-range index lands on the nearest end: -1 gives Low, 9 gives Ultra.
    return levels[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(levels.size()) - 1))];
}

}  // namespace engine::render
