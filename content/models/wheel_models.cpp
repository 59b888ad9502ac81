#include "content/models/wheel_models.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builder.hpp"

namespace content::models {
namespace {

using engine::render::Mesh;

constexpr float kTau = 6.28318530718f;
constexpr int kTyreAround = 24;  ///< steps round the axle for the tyre
constexpr int kRimAround = 20;   ///< and for the rim (its lip hides inside the tyre's bead)

// Rim proportions in the wheel's frame, m.
constexpr float kRimRadius = 0.262f;   ///< inside of the barrel, where the spokes end
constexpr float kLipRadius = 0.284f;   ///< outer edge of the lip (the tyre's bead)
constexpr float kRimFace = 0.132f;     ///< x of the lip's outer face
constexpr float kRimBack = -0.12f;     ///< x of the barrel's inner end
constexpr float kHubRadius = 0.08f;

constexpr std::size_t kPolished = 0;
constexpr std::size_t kPainted = 1;

/// A point in the wheel's plane at `radius` and `angle` (radians from +Y towards +Z).
glm::vec2 polar(float radius, float angle) { return {radius * std::cos(angle), radius * std::sin(angle)}; }

/// Extrudes an outline drawn in the wheel's plane ((y, z) points, m) across
/// x from x0 to x1: the profile's (x, y) is the wheel's (-z, y), its sweep the
/// wheel's x.
Mesh extrudeInPlane(const std::vector<glm::vec2>& outline, float x0, float x1, float bevel) {
    std::vector<glm::vec2> profile;
    profile.reserve(outline.size());
    for (const glm::vec2& p : outline) profile.push_back({-p.y, p.x});
    Mesh part = engine::render::extrudeProfile(profile, {x1 - x0, bevel, 35.0f});
    // (px, py, pz) -> (pz, py, -px): a proper rotation, plus the move to the middle of x0..x1.
    const glm::mat4 turn(glm::vec4(0, 0, -1, 0), glm::vec4(0, 1, 0, 0), glm::vec4(1, 0, 0, 0),
                         glm::vec4(0.5f * (x0 + x1), 0, 0, 1));
    engine::render::transform(part, turn);
    return part;
}

/// A tapered bar from `from` to `to` in the wheel's plane.
std::vector<glm::vec2> bar(const glm::vec2& from, const glm::vec2& to, float widthFrom, float widthTo) {
    const glm::vec2 along = glm::normalize(to - from);
    const glm::vec2 side(-along.y, along.x);
    return {from - side * (0.5f * widthFrom), to - side * (0.5f * widthTo), to + side * (0.5f * widthTo),
            from + side * (0.5f * widthFrom)};
}

struct SpokeDepth {
    float front;  ///< x of the spokes' outer face
    float back;   ///< x of their back
};

void addBar(Mesh& rim, const std::vector<glm::vec2>& outline, SpokeDepth depth, float bevel) {
    engine::render::merge(rim, extrudeInPlane(outline, depth.back, depth.front, bevel), glm::mat4(1.0f), kPainted);
}

/// Barrel and lip: the polished lip's face and edge, the painted barrel inside.
void addBarrel(Mesh& rim, float lipInner) {
    const Mesh lip = engine::render::lathe({{kRimFace - 0.03f, kLipRadius}, {kRimFace, kLipRadius - 0.006f}, {kRimFace, lipInner}},
                                           kRimAround, 40.0f);
    engine::render::merge(rim, lip, glm::mat4(1.0f), kPolished);
    const Mesh barrel = engine::render::lathe({{kRimFace, lipInner}, {kRimBack, kRimRadius}}, kRimAround, 50.0f);
    engine::render::merge(rim, barrel, glm::mat4(1.0f), kPainted);
}

/// The hub's face at the spokes' face, and the polished centre cap on it.
void addHub(Mesh& rim, float face) {
    const Mesh hub = engine::render::lathe({{face + 0.006f, kHubRadius - 0.01f}, {face + 0.006f, 0.04f}}, 12, 40.0f);
    engine::render::merge(rim, hub, glm::mat4(1.0f), kPainted);
    const Mesh cap = engine::render::lathe({{face + 0.006f, 0.04f}, {face + 0.024f, 0.0f}}, 10, 60.0f);
    engine::render::merge(rim, cap, glm::mat4(1.0f), kPolished);
}

void classicFive(Mesh& rim) {
    addBarrel(rim, kRimRadius - 0.006f);
    for (int i = 0; i < 5; ++i) {
        const float a = kTau * static_cast<float>(i) / 5.0f;
        addBar(rim, bar(polar(0.06f, a), polar(kRimRadius + 0.004f, a), 0.085f, 0.055f), {0.118f, 0.088f}, 0.006f);
    }
    addHub(rim, 0.118f);
}

void meshSpokes(Mesh& rim) {
    addBarrel(rim, kRimRadius - 0.004f);
    // Seven spokes leaning each way cross into a lattice.
    for (int i = 0; i < 7; ++i) {
        const float a = kTau * static_cast<float>(i) / 7.0f;
        for (const float lean : {0.55f, -0.55f}) {
            const float front = lean > 0.0f ? 0.114f : 0.108f;
            addBar(rim, bar(polar(0.07f, a), polar(kRimRadius + 0.004f, a + lean), 0.016f, 0.012f),
                   {front, front - 0.016f}, 0.0f);
        }
    }
    addHub(rim, 0.112f);
}

void splitTen(Mesh& rim) {
    addBarrel(rim, kRimRadius - 0.006f);
    for (int i = 0; i < 5; ++i) {
        const float a = kTau * static_cast<float>(i) / 5.0f;
        for (const float spread : {0.11f, -0.11f}) {
            addBar(rim, bar(polar(0.07f, a + spread * 0.25f), polar(kRimRadius + 0.004f, a + spread), 0.026f, 0.02f),
                   {0.116f, 0.094f}, 0.0f);
        }
    }
    addHub(rim, 0.116f);
}

void turbine(Mesh& rim) {
    addBarrel(rim, kRimRadius - 0.006f);
    // A polished disc behind the blades shows through as slots.
    const Mesh disc = engine::render::lathe({{0.07f, kRimRadius}, {0.07f, kHubRadius}}, kRimAround, 30.0f);
    engine::render::merge(rim, disc, glm::mat4(1.0f), kPolished);
    constexpr int kBlades = 7;
    for (int i = 0; i < kBlades; ++i) {
        const float a = kTau * static_cast<float>(i) / kBlades;
        // Each blade sweeps round as it runs out: four stations along a curve.
        std::vector<glm::vec2> leading, trailing;
        for (int k = 0; k <= 2; ++k) {
            const float f = static_cast<float>(k) / 2.0f;
            const float radius = glm::mix(kHubRadius - 0.01f, kRimRadius + 0.004f, f);
            const float sweep = a + 0.55f * f * f;
            const float half = glm::mix(0.06f, 0.11f, f);
            leading.push_back(polar(radius, sweep - half));
            trailing.push_back(polar(radius, sweep + half * 0.1f));
        }
        std::vector<glm::vec2> outline = leading;
        outline.insert(outline.end(), trailing.rbegin(), trailing.rend());
        addBar(rim, outline, {0.112f, 0.072f}, 0.0f);
    }
    addHub(rim, 0.112f);
}

void deepDish(Mesh& rim) {
    // A wide polished lip stepping down into a deep dish; the spokes sit far in.
    constexpr float kDish = 0.2f;
    constexpr float kFace = 0.03f;
    const Mesh lip = engine::render::lathe({{kRimFace - 0.03f, kLipRadius},
                                            {kRimFace, kLipRadius - 0.006f},
                                            {kRimFace, kDish + 0.006f},
                                            {kRimFace - 0.008f, kDish},
                                            {kFace, kDish - 0.004f}},
                                           kRimAround, 40.0f);
    engine::render::merge(rim, lip, glm::mat4(1.0f), kPolished);
    const Mesh barrel = engine::render::lathe({{kFace, kDish - 0.004f}, {kRimBack, kDish - 0.004f}}, kRimAround, 50.0f);
    engine::render::merge(rim, barrel, glm::mat4(1.0f), kPainted);
    for (int i = 0; i < 6; ++i) {
        const float a = kTau * static_cast<float>(i) / 6.0f;
        addBar(rim, bar(polar(0.06f, a), polar(kDish + 0.002f, a), 0.06f, 0.05f), {kFace + 0.02f, kFace - 0.01f}, 0.0f);
    }
    addHub(rim, kFace + 0.02f);
}

void ySpoke(Mesh& rim) {
    addBarrel(rim, kRimRadius - 0.006f);
    for (int i = 0; i < 5; ++i) {
        const float a = kTau * static_cast<float>(i) / 5.0f;
        const glm::vec2 fork = polar(0.16f, a);
        addBar(rim, bar(polar(0.06f, a), fork, 0.06f, 0.045f), {0.118f, 0.09f}, 0.0f);
        for (const float branch : {0.2f, -0.2f}) {
            addBar(rim, bar(fork, polar(kRimRadius + 0.004f, a + branch), 0.03f, 0.026f), {0.116f, 0.09f}, 0.0f);
        }
    }
    addHub(rim, 0.118f);
}

}  // namespace

const std::vector<std::string>& rimDesignNames() {
    static const std::vector<std::string> names = {"Classic Five", "Mesh", "Split Ten", "Turbine", "Deep Dish", "Y Spoke"};
    return names;
}

Mesh buildRim(RimDesign design) {
    Mesh rim;
    rim.subMeshes.resize(2);
    switch (design) {
        case RimDesign::ClassicFive: classicFive(rim); break;
        case RimDesign::Mesh: meshSpokes(rim); break;
        case RimDesign::SplitTen: splitTen(rim); break;
        case RimDesign::Turbine: turbine(rim); break;
        case RimDesign::DeepDish: deepDish(rim); break;
        case RimDesign::YSpoke: ySpoke(rim); break;
    }
    return rim;
}

Mesh buildTyre() {
    // Profile (x, radius) from the inner sidewall over the tread to the outer
    // one; the ring on the outer sidewall is its own sub-mesh.
    constexpr float kHalf = 0.131f;      // half width at the tread
    constexpr float kWall = 0.136f;      // sidewalls bulge a little past the tread
    constexpr float kShoulder = 0.028f;  // rounding of the tread's edges
    constexpr float kRing0 = 0.305f, kRing1 = 0.318f;
    const float bead = kLipRadius - 0.006f;
    // The inner side is never seen closely: one step from the bead to the tread's edge.
    Mesh tyre = engine::render::lathe({{-kHalf + 0.01f, bead},
                                       {-kWall, kTyreRadius - kShoulder},
                                       {-kHalf + kShoulder, kTyreRadius},
                                       {kHalf - kShoulder, kTyreRadius},
                                       {kWall, kTyreRadius - kShoulder},
                                       {kWall, kRing1}},
                                      kTyreAround, 50.0f);
    const Mesh ring = engine::render::lathe({{kWall, kRing1}, {kWall + 0.003f, kRing0}}, kTyreAround, 30.0f);
    engine::render::merge(tyre, ring, glm::mat4(1.0f), 1);
    const Mesh lower = engine::render::lathe({{kWall + 0.003f, kRing0}, {kHalf - 0.01f, bead}}, kTyreAround, 50.0f);
    engine::render::merge(tyre, lower, glm::mat4(1.0f), 0);
    return tyre;
}

Mesh buildBrakeDisc() {
    Mesh disc = engine::render::lathe({{-0.02f, 0.215f}, {0.012f, 0.215f}, {0.012f, 0.1f}}, 14, 40.0f);
    const Mesh hat = engine::render::lathe({{0.012f, 0.1f}, {0.055f, 0.1f}, {0.055f, 0.0f}}, 10, 40.0f);
    engine::render::merge(disc, hat, glm::mat4(1.0f), 1);
    return disc;
}

}  // namespace content::models
