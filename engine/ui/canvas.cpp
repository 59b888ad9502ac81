/*
 * Registers the canvas settings as fields and computes how many pixels one canvas unit covers,
 * from either a fixed factor or the window's size relative to a reference.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

constexpr float kSmallestScale = 1e-3f;  // px per unit; keeps a broken setting from dividing by zero

float usable(float scale) { return std::isfinite(scale) && scale > kSmallestScale ? scale : kSmallestScale; }

}  // namespace

void Canvas::reflect(TypeBuilder<Canvas>& t) {
    t.field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("sortOrder", &Canvas::sortOrder);
}

float Canvas::scaleFor(Vec2 screenPixels) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return usable(scaleFactor);
    // Written as negated comparisons so that NaN is caught along with zero and negative sizes,
    // before the divisions and logarithms.
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f) || !(screenPixels.x > 0.0f) ||
        !(screenPixels.y > 0.0f)) {
        return 1.0f;
    }
    const float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    const float logWidth = std::log2(screenPixels.x / referenceResolution.x);
    const float logHeight = std::log2(screenPixels.y / referenceResolution.y);
    // Blending logarithms makes opposite ratios cancel: width ratio 2 and height ratio 0.5 at
    // match 0.5 give 2^0 = 1, where a plain average would give 1.25.
    return usable(std::exp2(logWidth + (logHeight - logWidth) * match));
}

}  // namespace engine::ui
