#include "content/models/car_liveries.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "content/models/body_surface.hpp"
#include "content/models/livery_layout.hpp"

namespace content::models {
namespace {

using engine::render::Image;

/// Width (m) over which a shape's edge blends: about one texel on the sides.
constexpr float kEdge = 0.014f;

/// Share of a point inside a shape at signed distance d (m, negative inside).
float cover(float d) { return std::clamp(0.5f - d / kEdge, 0.0f, 1.0f); }

float box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float round) {
    const glm::vec2 q = glm::abs(p - centre) - half + round;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

/// Distance to a seven-segment digit of height `h` centred on the origin,
/// leaning forwards a little like a race number.
float digit(glm::vec2 p, int value, float h) {
    // Segments a, b, c, d, e, f, g as bits 0..6.
    static constexpr std::array<int, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const float w = 0.52f * h;
    p.x -= 0.12f * p.y;
    const std::array<std::array<glm::vec2, 2>, 7> ends = {{
        {glm::vec2(-w, h) * 0.5f, glm::vec2(w, h) * 0.5f},
        {glm::vec2(w, h) * 0.5f, glm::vec2(w * 0.5f, 0.0f)},
        {glm::vec2(w * 0.5f, 0.0f), glm::vec2(w, -h) * 0.5f},
        {glm::vec2(-w, -h) * 0.5f, glm::vec2(w, -h) * 0.5f},
        {glm::vec2(-w * 0.5f, 0.0f), glm::vec2(-w, -h) * 0.5f},
        {glm::vec2(-w, h) * 0.5f, glm::vec2(-w * 0.5f, 0.0f)},
        {glm::vec2(-w * 0.5f, 0.0f), glm::vec2(w * 0.5f, 0.0f)},
    }};
    float d = 1e9f;
    for (int s = 0; s < 7; ++s) {
        if (kSegments[static_cast<std::size_t>(value % 10)] & (1 << s)) {
            d = std::min(d, capsule(p, ends[static_cast<std::size_t>(s)][0], ends[static_cast<std::size_t>(s)][1], 0.09f * h));
        }
    }
    return d;
}

/// A one- or two-digit number of height h centred on the origin.
float number(glm::vec2 p, int value, float h) {
    value = std::clamp(value, 0, 99);
    if (value < 10) return digit(p, value, h);
    const float gap = 0.36f * h;
    return std::min(digit(p + glm::vec2(gap, 0.0f), value / 10, h), digit(p - glm::vec2(gap, 0.0f), value % 10, h));
}

/// Where things go on this car, from its body.
struct Placement {
    float doorZ;      ///< middle of the front door
    float doorY;      ///< middle height of the door panel
    float beltY;      ///< shoulder height at the door
    float bonnetZ;    ///< middle of the bonnet
    float quarterZ;   ///< middle of the rear quarter panel
    float frontZ;
    float rearZ;
};

Placement placementOf(const CarDesign& d) {
    const BodySurface surface(d);
    const Greenhouse& cabin = d.cabin;
    const float doorFront = cabin.doorSeams.empty() ? cabin.cowlZ : cabin.doorSeams.front();
    const float doorRear = cabin.doorSeams.size() > 1 ? cabin.doorSeams[1] : cabin.roofRearZ;
    Placement p{};
    p.doorZ = 0.5f * (doorFront + doorRear);
    p.beltY = surface.beltY(p.doorZ);
    p.doorY = 0.5f * (surface.wellY(p.doorZ) + 0.08f + p.beltY);
    p.bonnetZ = 0.5f * (d.frontZ + cabin.cowlZ);
    p.quarterZ = 0.5f * (d.cabin.doorSeams.empty() ? d.wheels.rearZ : std::min(d.cabin.doorSeams.back(), d.wheels.rearZ + 0.55f)) +
                 0.5f * d.wheels.rearZ;
    p.frontZ = d.frontZ;
    p.rearZ = d.rearZ;
    return p;
}

bool isSide(LiveryView v) { return v == LiveryView::Right || v == LiveryView::Left; }

/// Car z of a side point (the left side's `across` runs backwards).
float carZ(const LiveryPoint& p) { return p.view == LiveryView::Left ? -p.coord.x : p.coord.x; }

/// A number disc on a side, read the right way round (`across` is the
/// viewer's right): a ring, a disc in the detail colour, the number in the ring's.
glm::vec3 sideRoundel(glm::vec3 colour, const LiveryPoint& p, glm::vec2 centre, float radius, const LiveryDesign& l,
                      glm::vec3 ring) {
    const float across = p.view == LiveryView::Left ? -centre.x : centre.x;
    const glm::vec2 local = p.coord - glm::vec2(across, centre.y);
    const float r = glm::length(local);
    if (r > radius + kEdge) return colour;
    colour = glm::mix(colour, ring, cover(r - radius));
    colour = glm::mix(colour, l.detail, cover(r - radius * 0.84f));
    return glm::mix(colour, ring, cover(number(local, l.number, radius * 1.1f)));
}

glm::vec3 stripes(const LiveryDesign& l, const Placement& at, const LiveryPoint& p) {
    glm::vec3 c = l.base;
    // Twin stripes either side of the centre line over the top and both faces.
    const float x = std::abs(p.coord.y);
    if (p.view == LiveryView::Top) c = glm::mix(c, l.accent, cover(std::abs(x - 0.135f) - 0.085f));
    if (p.view == LiveryView::Front || p.view == LiveryView::Back) {
        c = glm::mix(c, l.accent, cover(std::abs(std::abs(p.coord.x) - 0.135f) - 0.085f));
    }
    if (isSide(p.view)) {
        // A pin line under the shoulder, and the number on the doors.
        c = glm::mix(c, l.accent, cover(std::abs(p.coord.y - (at.beltY - 0.07f)) - 0.018f));
        c = sideRoundel(c, p, {at.doorZ, at.doorY}, 0.17f, l, l.accent);
    }
    return c;
}

glm::vec3 roundel(const LiveryDesign& l, const Placement& at, const LiveryPoint& p) {
    glm::vec3 c = l.base;
    if (isSide(p.view)) {
        // A band along the lower body with a kick up behind the front wheel.
        const float z = carZ(p);
        const float kick = 0.12f * glm::smoothstep(at.frontZ - 1.0f, at.frontZ - 1.6f, z);
        c = glm::mix(c, l.accent, cover(p.coord.y - (0.36f + kick)));
        c = sideRoundel(c, p, {at.doorZ, at.doorY + 0.02f}, 0.22f, l, l.accent);
    }
    if (p.view == LiveryView::Front || p.view == LiveryView::Back) c = glm::mix(c, l.accent, cover(p.coord.y - 0.36f));
    if (p.view == LiveryView::Top) {
        // The bonnet's disc, its number read from the front of the car.
        const glm::vec2 local(p.coord.y, at.bonnetZ - p.coord.x);
        const float r = glm::length(local);
        if (r < 0.26f + kEdge) {
            c = glm::mix(c, l.accent, cover(r - 0.26f));
            c = glm::mix(c, l.detail, cover(r - 0.22f));
            c = glm::mix(c, l.accent, cover(number(glm::vec2(-local.x, -local.y), l.number, 0.24f)));
        }
    }
    return c;
}

glm::vec3 fade(const LiveryDesign& l, const Placement& at, const LiveryPoint& p) {
    // Base at the nose to accent at the tail: a halftone of dots that grow
    // through the middle of the car.
    float z = at.frontZ;
    glm::vec2 dotSpace = p.coord;
    if (isSide(p.view) || p.view == LiveryView::Top) z = isSide(p.view) ? carZ(p) : p.coord.x;
    if (p.view == LiveryView::Back) z = at.rearZ;
    const float t = std::clamp((at.frontZ - z) / (at.frontZ - at.rearZ), 0.0f, 1.0f);
    const float amount = glm::smoothstep(0.25f, 0.75f, t);
    constexpr float kPitch = 0.075f;
    const glm::vec2 cell = dotSpace / kPitch;
    const glm::vec2 inCell = (cell - glm::floor(cell) - 0.5f) * kPitch;
    const float radius = 0.72f * kPitch * std::sqrt(amount);
    float share = cover(glm::length(inCell) - radius);
    if (amount > 0.97f) share = 1.0f;
    glm::vec3 c = glm::mix(l.base, l.accent, share);
    if (isSide(p.view)) {
        // A slash in the detail colour climbing back from the front wheel arch.
        const float zCar = carZ(p);
        const float slash = (zCar - (at.frontZ - 1.2f)) + 0.9f * (p.coord.y - 0.5f);
        c = glm::mix(c, l.detail, cover(std::abs(slash) - 0.06f) * cover(p.coord.y - (at.beltY - 0.02f)));
        c = glm::mix(c, l.detail, cover(std::abs(slash - 0.2f) - 0.025f) * cover(p.coord.y - (at.beltY - 0.02f)));
    }
    return c;
}

glm::vec3 block(const LiveryDesign& l, const Placement& at, const LiveryPoint& p) {
    glm::vec3 c = l.base;
    if (p.view == LiveryView::Top) c = glm::mix(c, l.accent, cover(std::abs(p.coord.y - 0.22f) - 0.12f));
    if (p.view == LiveryView::Front || p.view == LiveryView::Back) {
        const float x = p.view == LiveryView::Front ? -p.coord.x : p.coord.x;
        c = glm::mix(c, l.accent, cover(std::abs(x - 0.22f) - 0.12f));
    }
    if (isSide(p.view)) {
        // The sponsor panel: a slanted block with a chevron and three bars of "lettering".
        const float across = p.view == LiveryView::Left ? -at.quarterZ : at.quarterZ;
        glm::vec2 local = p.coord - glm::vec2(across, at.doorY + 0.03f);
        local.x -= 0.18f * local.y;
        const float panel = box(local, {0.0f, 0.0f}, {0.5f, 0.15f}, 0.03f);
        if (panel > kEdge) return sideRoundel(c, p, {at.doorZ, at.doorY}, 0.15f, l, l.accent);
        c = glm::mix(c, l.accent, cover(panel));
        c = glm::mix(c, l.detail, cover(std::abs(panel + 0.035f) - 0.008f));
        const glm::vec2 chevron = local + glm::vec2(0.33f, 0.0f);
        const float mark = std::min(capsule(chevron, {-0.07f, 0.08f}, {0.05f, 0.0f}, 0.032f),
                                    capsule(chevron, {-0.07f, -0.08f}, {0.05f, 0.0f}, 0.032f));
        c = glm::mix(c, l.detail, cover(mark));
        for (int bar = 0; bar < 3; ++bar) {
            const float y = 0.06f - 0.06f * static_cast<float>(bar);
            const float length = bar == 1 ? 0.26f : 0.2f;
            c = glm::mix(c, l.detail, cover(capsule(local, {-0.17f, y}, {-0.17f + 2.0f * length, y}, 0.018f)));
        }
        // A number on the front door.
        c = sideRoundel(c, p, {at.doorZ, at.doorY}, 0.15f, l, l.accent);
    }
    return c;
}

glm::u8vec4 toPixel(const glm::vec3& c, float alpha = 1.0f) {
    const glm::vec3 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<std::uint8_t>(v.r), static_cast<std::uint8_t>(v.g), static_cast<std::uint8_t>(v.b),
            static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f)};
}

}  // namespace

Image liveryImage(const CarDesign& design, int number) {
    if (number < 1 || static_cast<std::size_t>(number) > design.liveries.size()) {
        throw std::out_of_range(design.name + " has no livery " + std::to_string(number));
    }
    const LiveryDesign& l = design.liveries[static_cast<std::size_t>(number) - 1];
    const LiveryLayout layout(design);
    const Placement at = placementOf(design);
    Image image = Image::filled(LiveryLayout::kWidth, LiveryLayout::kHeight, {0, 0, 0, 255});
    for (int row = 0; row < LiveryLayout::kHeight; ++row) {
        for (int column = 0; column < LiveryLayout::kWidth; ++column) {
            const LiveryPoint p = layout.texel(column, row);
            glm::vec3 c{0.0f};
            switch (l.style) {
                case LiveryStyle::Stripes: c = stripes(l, at, p); break;
                case LiveryStyle::Roundel: c = roundel(l, at, p); break;
                case LiveryStyle::Fade: c = fade(l, at, p); break;
                case LiveryStyle::Block: c = block(l, at, p); break;
            }
            image.set(column, row, toPixel(c));
        }
    }
    return image;
}

Image shadowImage() {
    constexpr int kSize = 64;
    Image image = Image::filled(kSize, kSize, {255, 255, 255, 0});
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const glm::vec2 p = (glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) / float(kSize) * 2.0f - 1.0f;
            // Rounded-rectangle distance, soft over the outer 45 %.
            const float d = box(p, {0.0f, 0.0f}, {0.55f, 0.55f}, 0.35f);
            const float alpha = 1.0f - glm::smoothstep(-0.15f, 0.42f, d);
            image.set(x, y, toPixel(glm::vec3(1.0f), alpha));
        }
    }
    return image;
}

Image plateImage() {
    constexpr int kWidth = 128, kHeight = 32;
    Image image = Image::filled(kWidth, kHeight, {0, 0, 0, 255});
    const glm::vec3 paper{0.93f, 0.93f, 0.88f}, ink{0.08f, 0.08f, 0.1f};
    for (int row = 0; row < kHeight; ++row) {
        for (int column = 0; column < kWidth; ++column) {
            // Plate coordinates in metres on a 0.52 × 0.13 plate, y up.
            const glm::vec2 p((static_cast<float>(column) + 0.5f) / kWidth * 0.52f - 0.26f,
                              0.065f - (static_cast<float>(row) + 0.5f) / kHeight * 0.13f);
            const float frame = std::abs(box(p, {0.0f, 0.0f}, {0.25f, 0.055f}, 0.01f)) - 0.003f;
            float figures = 1e9f;
            constexpr int kFigures[] = {8, 6, 4, 2, 7};
            for (int i = 0; i < 5; ++i) {
                const float x = -0.17f + 0.085f * static_cast<float>(i) + (i >= 2 ? 0.02f : 0.0f);
                figures = std::min(figures, digit(p - glm::vec2(x, 0.0f), kFigures[i], 0.075f));
            }
            figures = std::min(figures, capsule(p, {-0.052f, 0.0f}, {-0.032f, 0.0f}, 0.006f));
            // The plate is small: edges blend over about a texel (4 mm).
            const float share = std::max(std::clamp(0.5f - frame / 0.004f, 0.0f, 1.0f), std::clamp(0.5f - figures / 0.004f, 0.0f, 1.0f));
            image.set(column, row, toPixel(glm::mix(paper, ink, share)));
        }
    }
    return image;
}

Image beamImage() {
    constexpr int kWidth = 64, kHeight = 128;
    Image image = Image::filled(kWidth, kHeight, {0, 0, 0, 255});
    for (int row = 0; row < kHeight; ++row) {
        // v = 0 at the lamp (the bottom row), 1 far ahead.
        const float v = 1.0f - (static_cast<float>(row) + 0.5f) / kHeight;
        for (int column = 0; column < kWidth; ++column) {
            const float u = (static_cast<float>(column) + 0.5f) / kWidth * 2.0f - 1.0f;
            const float across = 1.0f - glm::smoothstep(0.35f, 1.0f, std::abs(u));
            const float along = glm::smoothstep(0.0f, 0.08f, v) * (1.0f - glm::smoothstep(0.3f, 1.0f, v));
            image.set(column, row, toPixel(glm::vec3(across * along)));
        }
    }
    return image;
}

}  // namespace content::models
