#include "content/models/livery_layout.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>

namespace content::models {
namespace {

/// Height (m) and half width (m) each view covers.
constexpr float kHeightRange = 1.6f;
constexpr float kHalfWidthRange = 1.15f;
/// Room (m) past the body's ends for parts that reach beyond them (splitters, wings).
constexpr float kLengthMargin = 0.35f;

/// Bands of v (0 at the bottom of the texture), with gutters between them.
struct Band {
    float v0;
    float v1;
};
constexpr std::array<Band, 4> kBands = {{
    {0.000f, 0.370f},  // right side
    {0.380f, 0.750f},  // left side
    {0.760f, 0.930f},  // top
    {0.940f, 1.000f},  // front (u < 0.5) and back (u >= 0.5)
}};

}  // namespace

LiveryLayout::LiveryLayout(const CarDesign& design)
    : m_zMin(design.rearZ - kLengthMargin), m_zMax(design.frontZ + kLengthMargin) {}

LiveryView LiveryLayout::viewFor(const glm::vec3& position, const glm::vec3& n) {
    const glm::vec3 a = glm::abs(n);
    if (a.z > a.x && a.z > a.y) return n.z > 0.0f ? LiveryView::Front : LiveryView::Back;
    if (n.y > a.x) return LiveryView::Top;
    if (a.x >= a.y) return n.x > 0.0f ? LiveryView::Right : LiveryView::Left;
    // Undersides take the side they are on.
    return position.x > 0.0f ? LiveryView::Right : LiveryView::Left;
}

glm::vec2 LiveryLayout::uv(const glm::vec3& p, const glm::vec3& faceNormal) const {
    const float length = m_zMax - m_zMin;
    const float along = (p.z - m_zMin) / length;
    const float high = std::clamp(p.y / kHeightRange, -0.02f, 1.02f);
    const auto in = [](const Band& band, float f) { return band.v0 + (band.v1 - band.v0) * f; };
    switch (viewFor(p, faceNormal)) {
        case LiveryView::Right: return {along, in(kBands[0], high)};
        case LiveryView::Left: return {1.0f - along, in(kBands[1], high)};
        case LiveryView::Top: return {along, in(kBands[2], (p.x + kHalfWidthRange) / (2.0f * kHalfWidthRange))};
        case LiveryView::Front: return {0.5f * (kHalfWidthRange - p.x) / (2.0f * kHalfWidthRange), in(kBands[3], high)};
        case LiveryView::Back:
            return {0.5f + 0.5f * (p.x + kHalfWidthRange) / (2.0f * kHalfWidthRange), in(kBands[3], high)};
    }
    return {0.0f, 0.0f};
}

LiveryPoint LiveryLayout::texel(int column, int row) const {
    const float u = (static_cast<float>(column) + 0.5f) / kWidth;
    const float v = 1.0f - (static_cast<float>(row) + 0.5f) / kHeight;
    // The band whose centre is nearest, so gutter texels continue their neighbour.
    std::size_t band = 0;
    for (std::size_t b = 1; b < kBands.size(); ++b) {
        if (v >= 0.5f * (kBands[b - 1].v1 + kBands[b].v0)) band = b;
    }
    const float f = (v - kBands[band].v0) / (kBands[band].v1 - kBands[band].v0);
    const float length = m_zMax - m_zMin;
    switch (band) {
        case 0: return {LiveryView::Right, {m_zMin + u * length, f * kHeightRange}};
        case 1: return {LiveryView::Left, {-(m_zMax - u * length), f * kHeightRange}};
        case 2: return {LiveryView::Top, {m_zMin + u * length, f * 2.0f * kHalfWidthRange - kHalfWidthRange}};
        default: break;
    }
    if (u < 0.5f) {
        const float x = kHalfWidthRange - (u / 0.5f) * 2.0f * kHalfWidthRange;
        return {LiveryView::Front, {-x, f * kHeightRange}};
    }
    const float x = ((u - 0.5f) / 0.5f) * 2.0f * kHalfWidthRange - kHalfWidthRange;
    return {LiveryView::Back, {x, f * kHeightRange}};
}

}  // namespace content::models
