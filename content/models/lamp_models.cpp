#include "content/models/lamp_models.hpp"

#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "content/models/surface_builder.hpp"
#include "engine/render/mesh_builder.hpp"

namespace content::models {
namespace {

constexpr float kTau = 6.28318530718f;

// Stand-off from the paint, m: housing, lens, and the glows over the lenses.
constexpr float kHousingOffset = 0.0025f;
constexpr float kLensOffset = 0.005f;
constexpr float kGlowOffset = 0.007f;
/// How far a housing reaches past its lens: in height (m) and round the end (u).
constexpr float kRimHeight = 0.014f;
constexpr float kRimAcross = 0.035f;
/// Vertex colours of the lamps (sRGB, multiplying the lamp material's white).
constexpr glm::vec4 kHeadlightShade{0.86f, 0.89f, 0.93f, 1.0f};
constexpr glm::vec4 kTaillightShade{0.55f, 0.02f, 0.03f, 1.0f};
constexpr glm::vec4 kHousingShade{0.05f, 0.05f, 0.06f, 1.0f};

/// A lamp's outline as a grid: (a, b) in 0..1 maps to (u round the end, y).
struct LampArea {
    LampShape shape;
    glm::vec2 across;
    glm::vec2 height;
    float slant;
};

glm::vec2 lampPoint(const LampArea& lamp, float a, float b, int part) {
    switch (lamp.shape) {
        case LampShape::Round:
        case LampShape::TwinRound: {
            glm::vec2 across = lamp.across;
            if (lamp.shape == LampShape::TwinRound) {
                const float mid = 0.5f * (across.x + across.y);
                across = part == 0 ? glm::vec2(across.x, mid) : glm::vec2(mid, across.y);
            }
            const glm::vec2 centre(0.5f * (across.x + across.y), 0.5f * (lamp.height.x + lamp.height.y));
            const glm::vec2 radius(0.5f * (across.y - across.x), 0.5f * (lamp.height.y - lamp.height.x));
            const float angle = kTau * a;
            return centre + radius * b * glm::vec2(std::cos(angle), std::sin(angle));
        }
        case LampShape::Wedge: {
            // The outer end rises by the slant; its lower edge more, so the lamp narrows outwards.
            const float bottom = lamp.height.x + 1.6f * lamp.slant * a;
            const float top = lamp.height.y + lamp.slant * a;
            return {glm::mix(lamp.across.x, lamp.across.y, a), glm::mix(bottom, top, b)};
        }
        case LampShape::Rectangle: break;
    }
    return {glm::mix(lamp.across.x, lamp.across.y, a), glm::mix(lamp.height.x, lamp.height.y, b)};
}

void addLamp(SurfaceBuilder& out, const BodySurface& surface, End end, const LampArea& lamp, float offset,
             std::size_t subMesh) {
    const bool round = lamp.shape == LampShape::Round || lamp.shape == LampShape::TwinRound;
    const int parts = lamp.shape == LampShape::TwinRound ? 2 : 1;
    const int columns = round ? 12 : 5;
    const int rows = 1;
    for (const Side side : {Side::Left, Side::Right}) {
        for (int part = 0; part < parts; ++part) {
            std::vector<std::vector<glm::vec3>> grid;
            glm::vec3 outward(0.0f);
            for (int j = 0; j <= rows; ++j) {
                auto& row = grid.emplace_back();
                for (int i = 0; i <= columns; ++i) {
                    const glm::vec2 uy = lampPoint(lamp, static_cast<float>(i) / columns, static_cast<float>(j) / rows, part);
                    const float t = surface.endT(end, uy.x);
                    const float s = surface.sForHeight(t, side, uy.y);
                    row.push_back(surface.offsetPoint(t, s, offset));
                    outward += surface.normal(t, s);
                }
            }
            out.addGridFacing(std::move(grid), outward, subMesh);
        }
    }
}

LampArea areaOf(const LampSpec& recipe) { return {recipe.shape, recipe.across, recipe.height, recipe.slant}; }

LampArea housingOf(const LampSpec& recipe) {
    LampArea area = areaOf(recipe);
    area.across += glm::vec2(-kRimAcross, kRimAcross);
    area.height += glm::vec2(-kRimHeight, kRimHeight);
    return area;
}

}  // namespace

engine::render::Mesh buildLights(const BodySurface& surface) {
    const CarDesign& d = surface.design();
    // One glossy material for all of them, told apart by vertex colour: one draw per car.
    SurfaceBuilder headlights, taillights, housings;
    addLamp(headlights, surface, End::Front, areaOf(d.headlight), kLensOffset, 0);
    addLamp(taillights, surface, End::Rear, areaOf(d.taillight), kLensOffset, 0);
    addLamp(housings, surface, End::Front, housingOf(d.headlight), kHousingOffset, 0);
    addLamp(housings, surface, End::Rear, housingOf(d.taillight), kHousingOffset, 0);
    if (d.grilleBetweenLamps) {
        const LampArea grille{LampShape::Rectangle, {0.0f, d.headlight.across.x - kRimAcross}, d.headlight.height, 0.0f};
        addLamp(housings, surface, End::Front, grille, kHousingOffset, 0);
    }
    engine::render::Mesh mesh;
    mesh.subMeshes.resize(1);
    for (const auto& [part, shade] : {std::pair{&headlights, kHeadlightShade}, std::pair{&taillights, kTaillightShade},
                                      std::pair{&housings, kHousingShade}}) {
        engine::render::Mesh painted = part->build(40.0f);
        engine::render::paint(painted, shade);
        engine::render::merge(mesh, painted);
    }
    return mesh;
}

engine::render::Mesh buildBrakeLights(const BodySurface& surface) {
    SurfaceBuilder out;
    // Just in front of the running glow, which may be on at the same time.
    addLamp(out, surface, End::Rear, areaOf(surface.design().taillight), kGlowOffset + 0.002f, 0);
    return out.build(40.0f);
}

engine::render::Mesh buildHeadlightGlow(const BodySurface& surface) {
    const CarDesign& d = surface.design();
    SurfaceBuilder out;
    addLamp(out, surface, End::Front, areaOf(d.headlight), kGlowOffset, 0);
    addLamp(out, surface, End::Rear, areaOf(d.taillight), kGlowOffset, 2);
    // Each beam lights a fan of road ahead of its lamp: a quad on the ground,
    // narrow at the car and spreading out, lit by the beam texture.
    const glm::vec3 lamp = surface.point(surface.endT(End::Front, 0.5f * (d.headlight.across.x + d.headlight.across.y)),
                                         surface.sForHeight(surface.endT(End::Front, 1.0f), Side::Right, d.headlight.height.x));
    constexpr float kLength = 14.0f;
    constexpr float kNear = 0.4f;
    constexpr float kFar = 1.6f;
    constexpr float kOutward = 0.7f;
    constexpr float kHeight = 0.015f;
    for (const float sign : {-1.0f, 1.0f}) {
        const float x = sign * std::abs(lamp.x);
        const glm::vec3 a(x - sign * kNear, kHeight, d.frontZ);
        const glm::vec3 b(x + sign * kNear, kHeight, d.frontZ);
        // Straight ahead, spreading a little more to the outside than to the middle.
        const glm::vec3 c(x + sign * (kFar + kOutward), kHeight, d.frontZ + kLength);
        const glm::vec3 e(x - sign * (kFar - kOutward), kHeight, d.frontZ + kLength);
        // Facing up whichever side it is on.
        if (sign > 0.0f) {
            out.addQuad(a, e, c, b, 1);
        } else {
            out.addQuad(a, b, c, e, 1);
        }
    }
    return out.build(40.0f, [&](const glm::vec3& p, const glm::vec3&) {
        // u across the beam (0..1), v from the car (0) out to its far end (1).
        const float v = (p.z - d.frontZ) / kLength;
        const float half = glm::mix(kNear, kFar, v);
        const float centre = (p.x > 0.0f ? 1.0f : -1.0f) * (std::abs(lamp.x) + kOutward * v);
        return glm::vec2(0.5f + 0.5f * (p.x - centre) / std::max(half, 1e-3f), v);
    });
}

}  // namespace content::models
