/*
 * Works out how much of a screen pixel a quad covers. sampleShape turns the pixel centre into the
 * quad's frame, takes the signed distance to the outline, softens it into coverage, and multiplies
 * that by the fill and clip masks.
 */
#include "engine/ui/shape_coverage.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

constexpr float kTwoPi = 6.28318530718f;

float boxDistance(Vec2 p, Vec2 half, float radius) {
    const Vec2 q = glm::abs(p) - half + Vec2(radius);
    // The first term measures outside the box, the second inside: with half size (10, 5) and no
    // radius, (13, 9) gives 5 and the centre gives -5.
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float ellipseDistance(Vec2 p, Vec2 half) {
    // An empty ellipse is far from everything, so a ring at least as thick as its half size
    // becomes a solid ellipse.
    if (half.x <= 0.0f || half.y <= 0.0f) return 1e9f;
    return (glm::length(p / half) - 1.0f) * std::min(half.x, half.y);
}

// The outline itself gives 0.5, and half a pixel to either side reaches 0 or 1.
float soft(float signedAmount) { return std::clamp(signedAmount + 0.5f, 0.0f, 1.0f); }

}  // namespace

float clipMask(const Rect& clip, Vec2 screen) {
    const Vec2 inside = glm::min(screen - clip.min, clip.max() - screen);
    return soft(inside.x) * soft(inside.y);
}

float shapeDistance(const UiQuad& quad, Vec2 local) {
    const Vec2 half = quad.size * 0.5f;
    switch (quad.shape) {
    case QuadShape::Rectangle: return boxDistance(local, half, 0.0f);
    case QuadShape::RoundedRectangle:
        return boxDistance(local, half, std::clamp(quad.cornerRadius, 0.0f, std::min(half.x, half.y)));
    case QuadShape::Ellipse: return ellipseDistance(local, half);
    case QuadShape::Ring: {
        const float outer = ellipseDistance(local, half);
        const float inner = ellipseDistance(local, half - Vec2(quad.ringThickness));
        return std::max(outer, -inner);
    }
    }
    return 1e9f;
}

float fillMask(const UiQuad& quad, Vec2 local) {
    const float amount = std::clamp(quad.fillAmount, 0.0f, 1.0f);
    switch (quad.fill) {
    case QuadFill::None: return 1.0f;
    case QuadFill::Horizontal: return soft(amount * quad.size.x - (local.x + quad.size.x * 0.5f));
    case QuadFill::Vertical: return soft(amount * quad.size.y - (local.y + quad.size.y * 0.5f));
    case QuadFill::Radial: {
        if (amount >= 1.0f) return 1.0f;
        const float angle = std::atan2(local.y, local.x);
        float turned = quad.fillClockwise ? quad.fillStart - angle : angle - quad.fillStart;
        // fmod keeps the sign, so negative angles get a full turn added to land in the range the
        // fill is compared with.
        turned = std::fmod(turned, kTwoPi);
        if (turned < 0.0f) turned += kTwoPi;
        return turned <= amount * kTwoPi ? 1.0f : 0.0f;
    }
    }
    return 1.0f;
}

ShapeSample sampleShape(const UiQuad& quad, Vec2 screen) {
    const Vec2 d = screen - quad.center;
    const float c = std::cos(quad.rotation);
    const float s = std::sin(quad.rotation);
    // Rotates by the negative angle, undoing the quad's rotation.
    const Vec2 local{d.x * c + d.y * s, -d.x * s + d.y * c};
    const float distance = shapeDistance(quad, local);
    ShapeSample sample;
    sample.coverage = soft(-distance) * fillMask(quad, local);
    if (quad.edgeWidth > 0.0f && quad.edgeColor.a > 0.0f) sample.edge = soft(distance + quad.edgeWidth);
    // The clip rectangle is not rotated with the quad, so it is tested against the screen point.
    if (quad.clipped) sample.coverage *= clipMask(quad.clipRect, screen);
    return sample;
}

}  // namespace engine::ui
