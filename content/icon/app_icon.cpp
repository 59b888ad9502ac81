#include "content/icon/app_icon.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/glm.hpp>

namespace content::icon {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSamplesPerAxis = 4;  ///< supersampling for smooth edges

/// Colour with coverage; shapes are painted back to front.
struct Paint {
    glm::vec3 colour{0.0f};
    float alpha = 0.0f;
};

void over(glm::vec3& target, const Paint& paint) { target = glm::mix(target, paint.colour, paint.alpha); }

float roundedSquareDistance(glm::vec2 p, float halfSide, float radius) {
    const glm::vec2 q = glm::abs(p) - glm::vec2(halfSide - radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

/// The colour of the icon at `p` in [-1, 1]², y up; alpha 0 outside the tile.
glm::vec4 shade(glm::vec2 p) {
    if (roundedSquareDistance(p, 0.94f, 0.22f) > 0.0f) return glm::vec4(0.0f);

    // Night sky: deep blue at the top, a warmer glow towards the road.
    const float height = (p.y + 1.0f) * 0.5f;
    glm::vec3 colour = glm::mix(glm::vec3(0.10f, 0.07f, 0.16f), glm::vec3(0.05f, 0.09f, 0.22f), height);

    // Road surface with a lane line, below the wheel.
    if (p.y < -0.52f) {
        colour = glm::vec3(0.13f, 0.13f, 0.15f);
        if (std::abs(p.y + 0.74f) < 0.025f && std::fmod(p.x + 2.0f, 0.42f) < 0.24f) colour = glm::vec3(0.85f, 0.82f, 0.70f);
    }

    const glm::vec2 wheelCentre(0.16f, -0.12f);
    const glm::vec2 w = p - wheelCentre;
    const float r = glm::length(w);
    const float angle = std::atan2(w.y, w.x);

    // Tyre smoke: soft puffs trailing left of the wheel along the ground.
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 centre(-0.30f - 0.17f * static_cast<float>(i), -0.36f + 0.09f * static_cast<float>(i));
        const float radius = 0.20f + 0.05f * static_cast<float>(i);
        const float fall = 1.0f - glm::clamp(glm::length(p - centre) / radius, 0.0f, 1.0f);
        over(colour, {glm::vec3(0.80f, 0.82f, 0.88f), 0.55f * fall * fall});
    }

    // The drift line: an orange arc sweeping round the wheel, brightest at its head.
    const float arcRadius = 0.70f;
    const float arcWidth = 0.085f;
    const float along = (angle + kPi) / (2.0f * kPi);  // 0..1 round the wheel
    if (std::abs(r - arcRadius) < arcWidth && along > 0.28f && along < 0.98f) {
        const float head = (along - 0.28f) / 0.70f;
        over(colour, {glm::mix(glm::vec3(0.90f, 0.20f, 0.10f), glm::vec3(1.00f, 0.62f, 0.12f), head), 0.35f + 0.65f * head});
    }

    // Tyre with its sidewall ring, then the rim and five spokes.
    if (r < 0.50f) colour = glm::vec3(0.06f, 0.06f, 0.07f);
    if (std::abs(r - 0.43f) < 0.012f) colour = glm::vec3(0.30f, 0.30f, 0.33f);
    if (r < 0.36f) {
        const float spoke = std::abs(std::sin(angle * 2.5f));  // five spokes: 0 on each spoke's axis
        const bool metal = r < 0.09f || r > 0.31f || spoke < 0.22f;
        const glm::vec3 steel = glm::mix(glm::vec3(0.55f, 0.58f, 0.64f), glm::vec3(0.93f, 0.94f, 0.97f),
                                         glm::clamp(0.5f + 0.5f * (w.y - w.x) / 0.36f, 0.0f, 1.0f));
        colour = metal ? steel : glm::vec3(0.10f, 0.10f, 0.12f);
        if (r < 0.045f) colour = glm::vec3(0.90f, 0.22f, 0.14f);
    }
    return glm::vec4(colour, 1.0f);
}

std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::lround(glm::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

engine::render::Image drawAppIcon(int size) {
    if (size < 16 || size > 1024) throw std::invalid_argument("icon size must be 16 to 1024 pixels");
    engine::render::Image image = engine::render::Image::filled(size, size, {0, 0, 0, 0});
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec3 colour(0.0f);
            float coverage = 0.0f;
            for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
                for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
                    const glm::vec2 p(-1.0f + (static_cast<float>(x) + (sx + 0.5f) / kSamplesPerAxis) * pixel,
                                      1.0f - (static_cast<float>(y) + (sy + 0.5f) / kSamplesPerAxis) * pixel);
                    const glm::vec4 sample = shade(p);
                    colour += glm::vec3(sample) * sample.a;
                    coverage += sample.a;
                }
            }
            const float samples = static_cast<float>(kSamplesPerAxis * kSamplesPerAxis);
            // Colour is stored unpremultiplied; edges fade through alpha.
            const glm::vec3 mean = coverage > 0.0f ? colour / coverage : glm::vec3(0.0f);
            image.set(x, y, {toByte(mean.r), toByte(mean.g), toByte(mean.b), toByte(coverage / samples)});
        }
    }
    return image;
}

}  // namespace content::icon
