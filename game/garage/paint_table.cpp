/*
 * Builds the paint table in a fixed order, adding one colour and one gloss per step, so one index
 * finds both. Two fixed entries come first and hsvToRgb computes the rest. Changing the loop order
 * or bounds gives existing indexes other paints.
 */
#include "game/garage/paint_table.hpp"

#include <cmath>

namespace game {

engine::Color hsvToRgb(float h, float s, float v) {
    if (v == 0.0f) return {0.0f, 0.0f, 0.0f, 1.0f};
    if (s == 0.0f) return {v, v, v, 1.0f};
    const float scaled = h * 6.0f;
    const float sector = std::floor(scaled);
    const float f = scaled - sector;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // Hue 0.1, saturation 5/6, value 0.8: scaled is 0.6, so sector 0 and f 0.6, giving about (0.8,
    // 0.53, 0.13).
    switch (static_cast<int>(sector)) {
        case -1: return {v, p, q, 1.0f};
        case 0:
        case 6: return {v, t, p, 1.0f};
        case 1: return {q, v, p, 1.0f};
        case 2: return {p, v, t, 1.0f};
        case 3: return {p, q, v, 1.0f};
        case 4: return {t, p, v, 1.0f};
        case 5: return {v, p, q, 1.0f};
        default: return {0.0f, 0.0f, 0.0f, 1.0f};
    }
}

PaintTable generatePaintTable() {
    const engine::Color black{0.0f, 0.0f, 0.0f, 1.0f};
    PaintTable table;
    table.colors = {black, {1.0f, 1.0f, 1.0f, 1.0f}};
    table.gloss = {black, black};
    // An entry's index is 2 + 40(i - 1) + 10(j - 1) + k, so i = 2, j = 3, k = 4 lands at 66.
    for (int i = 1; i <= 5; ++i) {
        for (int j = 1; j <= 4; ++j) {
            for (int k = 0; k <= 9; ++k) {
                const float hue = static_cast<float>(k) / 10.0f;
                table.colors.push_back(hsvToRgb(hue, 1.0f - static_cast<float>(i) / 6.0f,
                                                1.0f - static_cast<float>(j) / 5.0f));
                table.gloss.push_back(k % 2 == 0 ? hsvToRgb(hue + 0.4f, 1.0f, 1.0f - static_cast<float>(j) / 15.0f)
                                                 : black);
            }
        }
    }
    return table;
}

}  // namespace game
