/*
 * Turns a track plan into meshes, one named part at a time. trackParts decides which parts a plan
 * has; buildTrackPart checks the name against that list and calls the builder, which returns the
 * mesh, one material per slot in slot order, and whether the part is solid. Surfaces that follow
 * the road are laid between neighbouring samples, mostly through addStrip, while rails walk its
 * edge in even steps. buildTrackCollision reuses the triangles of solid parts, except that rails
 * become plain walls along the same walk.
 */
#include "content/tracks/track_models.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/city/city_models.hpp"
#include "content/tracks/track_adverts.hpp"
#include "content/tracks/track_mesh.hpp"
#include "engine/core/random.hpp"
#include "engine/render/mesh_builder.hpp"

namespace content::tracks {
namespace {

constexpr const char* kAsphalt = "materials/city/Asphalt";
constexpr const char* kPaint = "materials/city/PaintWhite";
constexpr const char* kMetal = "materials/city/Metal";
constexpr const char* kGrass = "materials/city/Grass";
constexpr const char* kPavement = "materials/city/Pavement";
constexpr const char* kBark = "materials/city/Bark";
constexpr const char* kLeaves = "materials/city/Leaves";
constexpr const char* kFacade = "materials/city/FacadeConcrete";
constexpr const char* kRoof = "materials/city/Roof";
constexpr const char* kSnow = "materials/tracks/Snow";
constexpr const char* kRock = "materials/tracks/Rock";
constexpr const char* kWater = "materials/tracks/Water";
constexpr const char* kContainer = "materials/tracks/Container";
constexpr const char* kBanner = "materials/tracks/Banner";

constexpr float kGroundCell = 5.0f;     // m
constexpr float kAsphaltTile = 6.0f;    // m per texture repeat, as the city's streets
constexpr float kGroundTile = 4.0f;
// The layers need different heights, or they would flicker through each other: verges at 0.01 m,
// asphalt at 0.02 m, paint at 0.035 m. Keep that order when changing one.
constexpr float kRoadLift = 0.02f;      // m the road stands above the carved ground under it
constexpr float kPaintLift = 0.035f;

std::size_t sampleCount(const TrackPlan& plan) { return plan.centre.size(); }
/// Segments along the road: a loop closes back on its first sample.
std::size_t segmentCount(const TrackPlan& plan) { return plan.loop ? plan.centre.size() : plan.centre.size() - 1; }
// The wrap matters only on a loop. On an open road segmentCount stops one sample early, so callers
// that run up to it never join the end to the start.
std::size_t nextSample(const TrackPlan& plan, std::size_t i) { return (i + 1) % sampleCount(plan); }

/// The point `across` m right of the centre at sample i, `lift` m above the road.
glm::vec3 across(const TrackPlan& plan, std::size_t i, float offset, float lift) {
    return plan.centre[i] + roadRight(plan, i) * offset + glm::vec3(0.0f, lift, 0.0f);
}

/// A strip along the road between two offsets (m right of the centre), for
/// sample ranges where keep(i) holds; v runs along in metres / vTile.
template <typename Keep>
void addStrip(TrackMesh& mesh, std::size_t slot, const TrackPlan& plan, float left, float right, float lift,
              float uTile, float vTile, Keep keep, glm::vec4 colour = glm::vec4(1.0f)) {
    // Measured on the centre line, so both edges of the strip share v at a sample; in a bend the
    // texture stretches a little on the outside and shrinks on the inside.
    float distance = 0.0f;
    for (std::size_t i = 0; i < segmentCount(plan); ++i) {
        const std::size_t j = nextSample(plan, i);
        const float step = glm::distance(plan.centre[i], plan.centre[j]);
        if (keep(i)) {
            // left must be the smaller offset: the quad's front faces up only when its first edge
            // runs from left to right.
            const glm::vec3 corners[4] = {across(plan, i, left, lift), across(plan, i, right, lift),
                                          across(plan, j, right, lift), across(plan, j, left, lift)};
            // u comes from the offset itself, not from the strip's own width, so strips that share
            // an edge and a tile size, such as asphalt and verge, continue one another's texture.
            const float u0 = left / uTile, u1 = right / uTile;
            const float v0 = distance / vTile, v1 = (distance + step) / vTile;
            const glm::vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            mesh.quad(slot, corners, uvs, colour);
        }
        // Skipped segments count too, so the texture after a gap lies where it would on an
        // unbroken strip.
        distance += step;
    }
}

glm::vec4 groundColour(const TrackPlan& plan, glm::vec2 p, float height) {
    switch (plan.kind) {
        case TrackKind::MountainPass: {
            // Grass giving way to bare rock up the slopes and on the steep.
            const float slope = std::abs(groundHeight(plan, p + glm::vec2(2.0f, 0.0f)) - height) +
                                std::abs(groundHeight(plan, p + glm::vec2(0.0f, 2.0f)) - height);
            // On level ground rock begins to show above 96 m, where (96 - 80) / 40 cancels the
            // 0.4, and is complete at 136 m. Below 80 m only slope counts: a slope of 1 gives 0.9
            // - 0.4 = 0.5, half rock.
            const float rock = glm::clamp(slope * 0.9f - 0.4f + std::max(0.0f, height - 80.0f) / 40.0f, 0.0f, 1.0f);
            return glm::vec4(glm::mix(glm::vec3(0.78f, 0.86f, 0.62f), glm::vec3(0.62f, 0.6f, 0.57f), rock), 1.0f);
        }
        case TrackKind::SnowCourse: {
            // Height 0 gives 0.9; the shade reaches full white at 5 m and stops darkening at -4 m.
            // Blue is kept 0.05 brighter, up to 1, for a cold tint.
            const float shade = glm::clamp(0.9f + height * 0.02f, 0.82f, 1.0f);
            return {shade, shade, std::min(1.0f, shade + 0.05f), 1.0f};
        }
        case TrackKind::NightHarbour: return {0.7f, 0.7f, 0.7f, 1.0f};
        case TrackKind::RaceStrip: return {0.9f, 0.95f, 0.75f, 1.0f};
    }
    return glm::vec4(1.0f);
}

const char* groundMaterial(TrackKind kind) {
    switch (kind) {
        case TrackKind::SnowCourse: return kSnow;
        case TrackKind::NightHarbour: return kPavement;
        // The mountain pass and the race strip land here, as would a kind added later.
        default: return kGrass;
    }
}

TrackModel buildGround(const TrackPlan& plan) {
    TrackMesh mesh;
    const glm::vec2 size = plan.groundMax - plan.groundMin;
    // Rounded up so that the cells cover the whole rectangle; the last column or row may reach
    // past groundMax by less than a cell. A width of 203 m gives 41 columns, 205 m.
    const int columns = static_cast<int>(std::ceil(size.x / kGroundCell));
    const int rows = static_cast<int>(std::ceil(size.y / kGroundCell));
    // Heights are sampled once per grid corner, row by row, with one more corner than cells each
    // way. Neighbouring cells read the same entry, so their edges meet without cracks, and an
    // inner corner costs one groundHeight call instead of four.
    std::vector<float> heights(static_cast<std::size_t>((columns + 1) * (rows + 1)));
    const auto point = [&](int c, int r) {
        return plan.groundMin + glm::vec2(static_cast<float>(c), static_cast<float>(r)) * kGroundCell;
    };
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) heights[static_cast<std::size_t>(r * (columns + 1) + c)] = groundHeight(plan, point(c, r));
    }
    const auto vertex = [&](int c, int r) {
        const glm::vec2 p = point(c, r);
        return glm::vec3(p.x, heights[static_cast<std::size_t>(r * (columns + 1) + c)], p.y);
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const glm::vec3 corners[4] = {vertex(c, r), vertex(c + 1, r), vertex(c + 1, r + 1), vertex(c, r + 1)};
            glm::vec2 uvs[4];
            for (int k = 0; k < 4; ++k) uvs[k] = glm::vec2(corners[k].x, corners[k].z) / kGroundTile;
            const glm::vec2 middle = point(c, r) + glm::vec2(kGroundCell * 0.5f);
            mesh.quad(0, corners, uvs, groundColour(plan, middle, corners[0].y));
        }
    }
    if (plan.kind == TrackKind::NightHarbour) {
        // The quay wall down to the water along the north edge.
        const float z = plan.groundMax.y;
        // Runs from the largest x to the smallest so that the wall's front faces the water, not
        // the quay.
        const glm::vec3 corners[4] = {{plan.groundMax.x, -2.5f, z}, {plan.groundMin.x, -2.5f, z},
                                      {plan.groundMin.x, 0.0f, z}, {plan.groundMax.x, 0.0f, z}};
        const glm::vec2 uvs[4] = {{0, 0}, {size.x / kGroundTile, 0}, {size.x / kGroundTile, 0.6f}, {0, 0.6f}};
        mesh.quad(0, corners, uvs, {0.5f, 0.5f, 0.52f, 1.0f});
    }
    return {mesh.finish(), {groundMaterial(plan.kind)}, true};
}

TrackModel buildRoad(const TrackPlan& plan) {
    TrackMesh mesh;
    const float half = plan.roadWidth * 0.5f;
    addStrip(mesh, 0, plan, -half, half, kRoadLift, kAsphaltTile, kAsphaltTile, [](std::size_t) { return true; });
    // Verges of asphalt rubbed into the ground either side, so that the edge reads.
    addStrip(mesh, 0, plan, -half - 1.2f, -half, kRoadLift - 0.01f, kAsphaltTile, kAsphaltTile,
             [](std::size_t) { return true; }, {0.75f, 0.72f, 0.68f, 1.0f});
    addStrip(mesh, 0, plan, half, half + 1.2f, kRoadLift - 0.01f, kAsphaltTile, kAsphaltTile,
             [](std::size_t) { return true; }, {0.75f, 0.72f, 0.68f, 1.0f});
    return {mesh.finish(), {kAsphalt}, true};
}

/// The sample nearest to depth z (a race strip runs along +Z).
std::size_t sampleAtDepth(const TrackPlan& plan, float z) {
    // A plain scan, which keeps the earlier sample when two are equally near. The answer is
    // unambiguous only where z keeps growing along the road.
    std::size_t best = 0;
    for (std::size_t i = 0; i < sampleCount(plan); ++i) {
        if (std::abs(plan.centre[i].z - z) < std::abs(plan.centre[best].z - z)) best = i;
    }
    return best;
}

/// A chequered band across the road at sample i, `rows` squares deep.
void addChequer(TrackMesh& mesh, const TrackPlan& plan, std::size_t i, int rows) {
    const float half = plan.roadWidth * 0.5f;
    // Truncating makes the squares at least 1 m wide while they still fill the road exactly: a 7.5
    // m road gets 7 columns of about 1.07 m.
    const int columns = static_cast<int>(plan.roadWidth / 1.0f);
    const float square = plan.roadWidth / static_cast<float>(columns);
    const glm::vec3 right = roadRight(plan, i);
    const glm::vec3 along{-right.z, 0.0f, right.x};
    // The left end of the band at sample i. The band is laid flat at this height and runs forward
    // from the sample, so it does not follow a slope.
    const glm::vec3 base = plan.centre[i] + glm::vec3(0.0f, kPaintLift, 0.0f) - right * half;
    for (int r = 0; r < rows; ++r) {
        // Odd rows start one square further right, which makes the chequer. Only the painted
        // squares get a quad; the asphalt shows through as the others.
        for (int c = (r % 2); c < columns; c += 2) {
            const glm::vec3 a = base + right * (square * static_cast<float>(c)) + along * (square * static_cast<float>(r));
            const glm::vec3 corners[4] = {a, a + right * square, a + right * square + along * square, a + along * square};
            const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            mesh.quad(0, corners, uvs);
        }
    }
}

TrackModel buildPaint(const TrackPlan& plan) {
    TrackMesh mesh;
    // The edge lines are centred 0.35 m inside the asphalt and are 0.18 m wide.
    const float edge = plan.roadWidth * 0.5f - 0.35f;
    const auto always = [](std::size_t) { return true; };
    // Two segments painted, two left bare. With samples 2.5 m apart that is a 5 m dash and a 5 m
    // gap.
    const auto dashes = [](std::size_t i) { return i % 4 < 2; };
    addStrip(mesh, 0, plan, -edge - 0.09f, -edge + 0.09f, kPaintLift, 1.0f, 1.0f, always);
    addStrip(mesh, 0, plan, edge - 0.09f, edge + 0.09f, kPaintLift, 1.0f, 1.0f, always);
    addStrip(mesh, 0, plan, -0.08f, 0.08f, kPaintLift, 1.0f, 1.0f, dashes);
    if (plan.kind == TrackKind::RaceStrip) {
        addChequer(mesh, plan, sampleAtDepth(plan, plan.finishZ), 2);
        // Reads the first start, so a race strip's plan must have at least one. The line lies 3.5
        // m ahead of that position.
        addChequer(mesh, plan, sampleAtDepth(plan, plan.starts.front().position.z + 3.5f), 1);
    } else {
        addChequer(mesh, plan, 0, 1);
    }
    return {mesh.finish(), {kPaint}, false};
}

/// Points along one edge of the road every `spacing` m, `offset` m from the centre.
std::vector<glm::vec3> edgeWalk(const TrackPlan& plan, float offset, float spacing) {
    std::vector<glm::vec3> points;
    // The distance walked since the last point. Starting at a full spacing puts the first point
    // right at the road's start.
    float carried = spacing;
    for (std::size_t i = 0; i < segmentCount(plan); ++i) {
        const glm::vec3 a = across(plan, i, offset, 0.0f);
        const glm::vec3 b = across(plan, nextSample(plan, i), offset, 0.0f);
        const float length = glm::distance(a, b);
        // With a spacing of 4 m and segments of 2.5 m, the first segment gets a point at 0 and
        // carries 2.5 m; the second gets one at 1.5 m and carries 1 m; the third gets none and
        // carries 3.5 m; the fourth gets one at 0.5 m. A segment of no length fails the loop test
        // at once, so t / length never divides by zero.
        for (float t = spacing - carried; t < length; t += spacing) points.push_back(a + (b - a) * (t / length));
        carried = std::fmod(carried + length, spacing);
    }
    return points;
}

// Stands 0.2 m outside the 1.2 m verge. The model and the collision walls both take the offset
// from here, so the car hits the rail where it is seen.
float railOffset(const TrackPlan& plan) { return plan.roadWidth * 0.5f + 1.4f; }

/// Sides with rails: −1 left, +1 right.
std::vector<float> railSides(const TrackPlan& plan) {
    std::vector<float> sides;
    if (plan.railsLeft) sides.push_back(-1.0f);
    if (plan.railsRight) sides.push_back(1.0f);
    return sides;
}

TrackModel buildRails(const TrackPlan& plan) {
    TrackMesh mesh;
    const engine::render::Mesh section = city::buildGuardrail().mesh;
    for (const float side : railSides(plan)) {
        const std::vector<glm::vec3> posts = edgeWalk(plan, side * railOffset(plan), 4.0f);
        for (std::size_t k = 0; k + 1 < posts.size(); ++k) {
            const glm::vec3 a = posts[k], b = posts[k + 1];
            // The rail's face looks at the road; the section runs along local x,
            // turned end for end on the left so that its posts stay upright.
            const glm::vec3 z = glm::normalize(glm::vec3(b.z - a.z, 0.0f, a.x - b.x)) * -side;
            const glm::vec3 x = glm::normalize(b - a) * side;
            // For a road along +Z, the right rail gets z = (-1, 0, 0) and x = (0, 0, 1), the left
            // rail both negated, and y is (0, 1, 0) for either. The axes turn the section without
            // mirroring it, so its faces keep their fronts. On a climb x rises with the road and
            // the section tilts along.
            const glm::vec3 y = glm::cross(z, x);
            glm::mat4 at(1.0f);
            at[0] = glm::vec4(x, 0.0f);
            at[1] = glm::vec4(y, 0.0f);
            at[2] = glm::vec4(z, 0.0f);
            at[3] = glm::vec4((a + b) * 0.5f, 1.0f);
            mesh.part(0, section, at);
        }
    }
    return {mesh.finish(), {kMetal}, true};
}

TrackModel buildBanks(const TrackPlan& plan) {
    const float half = plan.roadWidth * 0.5f;
    // Ploughed snow either side: up from the verge to a crest 1.1 m high, down behind.
    TrackMesh ridges;
    for (std::size_t i = 0; i < segmentCount(plan); ++i) {
        const std::size_t j = nextSample(plan, i);
        for (const float side : {-1.0f, 1.0f}) {
            // The foot starts 0.3 m inside the verge's outer rim, so no strip of ground shows
            // between them, and the back ends 0.2 m below the road's level.
            const float foot = side * (half + 0.9f), crest = side * (half + 2.2f), back = side * (half + 4.5f);
            const glm::vec3 f0 = across(plan, i, foot, 0.0f), f1 = across(plan, j, foot, 0.0f);
            const glm::vec3 c0 = across(plan, i, crest, 1.1f), c1 = across(plan, j, crest, 1.1f);
            const glm::vec3 b0 = across(plan, i, back, -0.2f), b1 = across(plan, j, back, -0.2f);
            const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            // On the left the offsets are mirrored, so the corners swap places to keep running
            // from left to right. In the right side's order the left bank would face down.
            if (side > 0.0f) {
                const glm::vec3 inner[4] = {f0, c0, c1, f1};
                const glm::vec3 outer[4] = {c0, b0, b1, c1};
                ridges.quad(0, inner, uvs);
                ridges.quad(0, outer, uvs);
            } else {
                const glm::vec3 inner[4] = {c0, f0, f1, c1};
                const glm::vec3 outer[4] = {b0, c0, c1, b1};
                ridges.quad(0, inner, uvs);
                ridges.quad(0, outer, uvs);
            }
        }
    }
    return {ridges.finish(), {kSnow}, true};
}

TrackModel buildTrees(const TrackPlan& plan) {
    TrackMesh mesh(2);
    // A lathe profile is a list of pairs, distance along the axis and radius: here a 3 m trunk
    // narrowing from 0.32 m to 0.18 m. The cone is one unit long and wide so that each tier can
    // scale it to its own size.
    const engine::render::Mesh trunk = engine::render::lathe({{0.0f, 0.32f}, {3.0f, 0.18f}}, 7);
    const engine::render::Mesh cone = engine::render::lathe({{0.0f, 1.0f}, {1.0f, 0.0f}}, 9);
    // Lathes turn about X; a tree stands along Y.
    const glm::mat4 upright = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    const bool snowy = plan.kind == TrackKind::SnowCourse;
    // The fixed seed repeats the same sizes and shades on each build. Draws are taken tree by
    // tree, so adding a draw or removing a tree changes the trees that come after.
    engine::Random random(3);
    for (const Placement& tree : plan.trees) {
        const float scale = random.range(0.8f, 1.35f);
        const glm::mat4 base = placed(tree.position, tree.yaw, glm::vec3(scale));
        mesh.part(0, trunk, base * upright);
        // The random factor scales alpha as well, which is why the tiers below take only the
        // colour from this and set alpha back to 1.
        const glm::vec4 green = snowy ? glm::vec4(1.0f) : glm::vec4(0.45f, 0.62f, 0.42f, 1.0f) * random.range(0.8f, 1.1f);
        for (int tier = 0; tier < 3; ++tier) {
            const float t = static_cast<float>(tier);
            // The cones stand at 1.6, 3.8 and 6.0 m with heights of 4.2, 3.6 and 3.0 m, so each
            // runs into the one above (5.8 m is past 3.8 m) and the lowest hides the trunk's end.
            // The tip is at 9 m before the tree's scale, which makes 7.2 to about 12.2 m.
            const float radius = 2.6f - 0.6f * t, height = 4.2f - 0.6f * t;
            mesh.part(1, cone, base * glm::translate(glm::mat4(1.0f), {0.0f, 1.6f + 2.2f * t, 0.0f}) * upright *
                                   glm::scale(glm::mat4(1.0f), {height, radius, radius}),
                      glm::vec4(glm::vec3(green), 1.0f));
        }
    }
    return {mesh.finish(), {kBark, snowy ? kSnow : kLeaves}, false};
}

/// A box's four walls and top, textured in world metres over `tile`.
void addBox(TrackMesh& mesh, std::size_t wallSlot, std::size_t topSlot, const Block& block, glm::vec2 tile) {
    // block.base is the middle of the box's foot: the walls go from there to half the size each
    // way and up to the full height. There is no bottom face.
    const glm::mat4 at = placed(block.base, block.yaw);
    const glm::vec3 h = block.size * 0.5f;
    const auto p = [&](float x, float y, float z) { return glm::vec3(at * glm::vec4(x, y, z, 1.0f)); };
    const glm::vec4 colour(block.tint, 1.0f);
    const float top = block.size.y;
    // Walls seen from outside, each running to the right.
    const glm::vec3 walls[4][2] = {{{-h.x, 0, -h.z}, {h.x, 0, -h.z}}, {{h.x, 0, -h.z}, {h.x, 0, h.z}},
                                   {{h.x, 0, h.z}, {-h.x, 0, h.z}}, {{-h.x, 0, h.z}, {-h.x, 0, -h.z}}};
    for (const auto& wall : walls) {
        const float width = glm::distance(wall[0], wall[1]);
        const glm::vec3 corners[4] = {p(wall[0].x, 0, wall[0].z), p(wall[1].x, 0, wall[1].z), p(wall[1].x, top, wall[1].z),
                                      p(wall[0].x, top, wall[0].z)};
        const glm::vec2 uvs[4] = {{0, 0}, {width / tile.x, 0}, {width / tile.x, top / tile.y}, {0, top / tile.y}};
        mesh.quad(wallSlot, corners, uvs, colour);
    }
    const glm::vec3 corners[4] = {p(-h.x, top, -h.z), p(h.x, top, -h.z), p(h.x, top, h.z), p(-h.x, top, h.z)};
    // The top repeats every 4 m whatever tile the walls use.
    const glm::vec2 uvs[4] = {{0, 0}, {block.size.x / 4.0f, 0}, {block.size.x / 4.0f, block.size.z / 4.0f},
                              {0, block.size.z / 4.0f}};
    mesh.quad(topSlot, corners, uvs, colour);
}

// Height alone tells the two apart, and a block of exactly 3 m counts as a warehouse. Both
// builders ask this one function, so a block lands in one part and never in both.
bool isContainer(const Block& block) { return block.size.y < 3.0f; }

TrackModel buildContainers(const TrackPlan& plan) {
    TrackMesh mesh;
    for (const Block& block : plan.blocks) {
        // The texture repeats every 0.6 m along a wall and once in 2.6 m of height, so a 6 m side
        // shows ten repeats.
        if (isContainer(block)) addBox(mesh, 0, 0, block, {0.6f, 2.6f});
    }
    return {mesh.finish(), {kContainer}, true};
}

TrackModel buildWarehouses(const TrackPlan& plan) {
    TrackMesh mesh(2);
    // One window module is 3 m across and a floor 3.3 m up; the texture repeats every 8 of each.
    for (const Block& block : plan.blocks) {
        // A wall 48 m long and 13.2 m high takes two repeats across and half a repeat up, which is
        // four floors.
        if (!isContainer(block)) addBox(mesh, 0, 1, block, {24.0f, 26.4f});
    }
    return {mesh.finish(), {kFacade, kRoof}, true};
}

TrackModel buildCranes(const TrackPlan&) {
    TrackMesh mesh;
    const engine::render::Mesh beam = engine::render::makeBox({1.0f, 1.0f, 1.0f});
    const glm::vec4 paint(0.95f, 0.42f, 0.16f, 1.0f);
    for (int i = 0; i < 4; ++i) {
        // Places the cranes at x = -120, -40, 40 and 120. These and the depths below are fixed
        // world positions that ignore the plan, so they must be moved by hand if the harbour's
        // quay moves.
        const float x = -120.0f + 80.0f * static_cast<float>(i);
        const auto box = [&](glm::vec3 centre, glm::vec3 size) {
            // The scale applies to the unit cube first and the move second, so centre and size are
            // both plain metres.
            mesh.part(0, beam, glm::scale(glm::translate(glm::mat4(1.0f), {x + centre.x, centre.y, centre.z}), size), paint);
        };
        for (const float lx : {-8.0f, 8.0f}) {
            for (const float lz : {190.0f, 198.0f}) box({lx, 14.0f, lz}, {1.2f, 28.0f, 1.2f});
        }
        box({0.0f, 28.5f, 194.0f}, {18.0f, 2.0f, 10.0f});
        box({0.0f, 31.0f, 205.0f}, {2.2f, 2.0f, 60.0f});  // the boom out over the water
        box({0.0f, 33.0f, 186.0f}, {6.0f, 4.0f, 6.0f});
    }
    return {mesh.finish(), {kMetal}, false};
}

TrackModel buildWater(const TrackPlan& plan) {
    TrackMesh mesh;
    const float z0 = plan.groundMax.y, z1 = z0 + 1400.0f;
    // The surface is at -1.8 m and the quay wall goes down to -2.5 m, so the wall ends 0.7 m under
    // water and no gap opens at the shore.
    const glm::vec3 corners[4] = {{-1400.0f, -1.8f, z0}, {1400.0f, -1.8f, z0}, {1400.0f, -1.8f, z1}, {-1400.0f, -1.8f, z1}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh.quad(0, corners, uvs);
    return {mesh.finish(), {kWater}, false};
}

TrackModel buildBackdrop(const TrackPlan& plan) {
    TrackMesh mesh;
    const engine::render::Mesh peak = engine::render::lathe({{0.0f, 1.0f}, {0.55f, 0.42f}, {1.0f, 0.0f}}, 10, 60.0f);
    const glm::mat4 upright = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::vec2 middle = (plan.groundMin + plan.groundMax) * 0.5f;
    // Half the ground's diagonal reaches its corners, so the peaks' centres stand at least 250 m
    // beyond them in any direction.
    const float reach = glm::length(plan.groundMax - plan.groundMin) * 0.5f + 250.0f;
    engine::Random random(17);
    for (int i = 0; i < 26; ++i) {
        // The peaks are about 13.8 degrees apart and each shifts by at most 5, so the ring looks
        // uneven but neighbours never change places.
        const float angle = glm::radians(360.0f * static_cast<float>(i) / 26.0f + random.range(-5.0f, 5.0f));
        const float distance = reach + random.range(0.0f, 260.0f);
        const float height = random.range(160.0f, 380.0f), radius = height * random.range(1.1f, 1.7f);
        const glm::vec3 base{middle.x + std::sin(angle) * distance, -20.0f, middle.y + std::cos(angle) * distance};
        // A chance, not a height: a draw below it gives the grey tint, otherwise the near-white
        // one. The race strip's larger value gives it more grey peaks.
        const float snowLine = plan.kind == TrackKind::RaceStrip ? 0.75f : 0.55f;
        const glm::vec4 colour = random.value() < snowLine ? glm::vec4(0.8f, 0.8f, 0.84f, 1.0f) : glm::vec4(0.95f, 0.96f, 1.0f, 1.0f);
        mesh.part(0, peak, glm::translate(glm::mat4(1.0f), base) * upright * glm::scale(glm::mat4(1.0f), {height, radius, radius}),
                  colour);
    }
    return {mesh.finish(), {kRock}, false};
}

TrackModel buildGantry(const TrackPlan& plan) {
    TrackMesh mesh(2);
    const std::size_t i = sampleAtDepth(plan, plan.finishZ);
    const glm::vec3 right = roadRight(plan, i);
    // Turns the gantry's local +X onto the road's right. A right of (1, 0, 0) gives 0 degrees and
    // (0, 0, -1) gives 90, in line with how placed() turns a yaw.
    const float yaw = glm::degrees(std::atan2(-right.z, right.x));
    const glm::vec3 centre = plan.centre[i];
    const float span = plan.roadWidth * 0.5f + 1.2f;
    const engine::render::Mesh cube = engine::render::makeBox({1.0f, 1.0f, 1.0f});
    const glm::mat4 frame = placed(centre, yaw);
    for (const float side : {-1.0f, 1.0f}) {
        mesh.part(0, cube, frame * glm::scale(glm::translate(glm::mat4(1.0f), {side * span, 3.6f, 0.0f}), {0.7f, 7.2f, 0.7f}),
                  {0.35f, 0.36f, 0.4f, 1.0f});
    }
    // The beam spans 7.1 to 8.1 m and so bites 0.1 m into the 7.2 m pillars, and it is wide enough
    // to cover their outer faces. The banner below fills 5.9 to 7.1 m between their inner faces,
    // leaving 5.9 m of headroom over the road's centre.
    mesh.part(0, cube, frame * glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 7.6f, 0.0f}), {2.0f * span + 0.7f, 1.0f, 0.8f}),
              {0.35f, 0.36f, 0.4f, 1.0f});
    mesh.part(1, cube, frame * glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 6.5f, 0.0f}), {2.0f * span - 0.7f, 1.2f, 0.2f}));
    return {mesh.finish(), {kMetal, kBanner}, false};
}

/// The hoardings' frames: a panel on two short legs, the picture (a scene
/// object of its own, so that it can change) set into the panel's front.
TrackModel buildHoardings(const TrackPlan& plan) {
    TrackMesh mesh;
    const glm::vec4 frame(0.2f, 0.21f, 0.23f, 1.0f);
    // The panel's lower edge: 1.9 - 1.0 - 0.15 = 0.75 m, the 0.15 m being the rim around the
    // picture.
    const float bottom = kHoardingFaceHeight - kHoardingFace.y * 0.5f - 0.15f;
    const engine::render::Mesh cube = engine::render::makeBox({1.0f, 1.0f, 1.0f});
    const auto box = [](glm::vec3 centre, glm::vec3 size) { return glm::scale(glm::translate(glm::mat4(1.0f), centre), size); };
    for (const Placement& hoarding : plan.hoardings) {
        const glm::mat4 at = placed(hoarding.position, hoarding.yaw);
        mesh.part(0, cube, at * box({0.0f, kHoardingFaceHeight, 0.0f}, {kHoardingFace.x + 0.3f, kHoardingFace.y + 0.3f, 0.12f}), frame);
        for (const float x : {-1.0f, 1.0f}) {
            // The legs stand 1.6 m either side of the middle and 0.95 m high, 0.2 m up behind the
            // panel. Set back by 0.12 m, they touch its rear without coming through the front.
            const float legX = x * (kHoardingFace.x * 0.5f - 0.4f);
            mesh.part(0, cube, at * box({legX, (bottom + 0.2f) * 0.5f, -0.12f}, {0.14f, bottom + 0.2f, 0.14f}), frame);
        }
    }
    return {mesh.finish(), {kMetal}, true};
}

}  // namespace

// What a plan holds matters as well as its kind: rails need a side switched on, trees and
// hoardings at least one entry. The adverts must therefore be placed before this is asked.
// buildTrackPart accepts exactly the names listed here.
std::vector<std::string> trackParts(const TrackPlan& plan) {
    std::vector<std::string> parts{"Ground", "Road", "Paint"};
    if (plan.kind == TrackKind::SnowCourse) parts.emplace_back("Banks");
    if (!railSides(plan).empty()) parts.emplace_back("Rails");
    if (!plan.trees.empty()) parts.emplace_back("Trees");
    if (plan.kind == TrackKind::NightHarbour) {
        for (const char* part : {"Containers", "Warehouses", "Cranes", "Water"}) parts.emplace_back(part);
    } else {
        parts.emplace_back("Backdrop");
    }
    if (plan.kind == TrackKind::RaceStrip) parts.emplace_back("Gantry");
    if (!plan.hoardings.empty()) parts.emplace_back("Hoardings");
    return parts;
}

TrackModel buildTrackPart(const TrackPlan& plan, std::string_view part) {
    // Checking first keeps builders away from plans that lack what they read, such as a gantry on
    // a track with no finish.
    const std::vector<std::string> parts = trackParts(plan);
    if (std::find(parts.begin(), parts.end(), part) == parts.end()) {
        throw std::invalid_argument(plan.name + " has no part '" + std::string(part) + "'");
    }
    if (part == "Ground") return buildGround(plan);
    if (part == "Road") return buildRoad(plan);
    if (part == "Paint") return buildPaint(plan);
    if (part == "Banks") return buildBanks(plan);
    if (part == "Rails") return buildRails(plan);
    if (part == "Trees") return buildTrees(plan);
    if (part == "Containers") return buildContainers(plan);
    if (part == "Warehouses") return buildWarehouses(plan);
    if (part == "Cranes") return buildCranes(plan);
    if (part == "Water") return buildWater(plan);
    if (part == "Backdrop") return buildBackdrop(plan);
    if (part == "Hoardings") return buildHoardings(plan);
    // Only "Gantry" is left by now. A part added to trackParts without its own line above would
    // come back as a gantry.
    return buildGantry(plan);
}

CollisionSoup buildTrackCollision(const TrackPlan& plan, std::string_view part) {
    CollisionSoup soup;
    // Answered before the part list is consulted, so a track without rails gets an empty soup
    // here, not an exception.
    if (part == "Rails") {
        // Plain walls where the rails stand: the W-beam's folds would only snag the car.
        for (const float side : railSides(plan)) {
            const std::vector<glm::vec3> posts = edgeWalk(plan, side * railOffset(plan), 4.0f);
            for (std::size_t k = 0; k + 1 < posts.size(); ++k) {
                const auto first = static_cast<std::uint32_t>(soup.vertices.size());
                for (const glm::vec3& p : {posts[k], posts[k + 1]}) {
                    // Each post gives two vertices, 0.5 m below the edge's height and 1 m above
                    // it, so the wall reaches under the surface and leaves no slit at its foot.
                    soup.vertices.push_back(p + glm::vec3(0.0f, -0.5f, 0.0f));
                    soup.vertices.push_back(p + glm::vec3(0.0f, 1.0f, 0.0f));
                }
                // first and first + 1 are the bottom and top at one post, first + 2 and first + 3
                // at the next. The two triangles share the diagonal from the first top to the
                // second bottom and wind the same way.
                soup.indices.insert(soup.indices.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
            }
        }
        return soup;
    }
    TrackModel model = buildTrackPart(plan, part);
    // An unknown part and one that is not solid both throw std::invalid_argument, so a caller
    // needs only one handler.
    if (!model.solid) throw std::invalid_argument(plan.name + " part '" + std::string(part) + "' does not collide");
    soup.vertices = std::move(model.mesh.positions);
    // The sub-meshes index one common list of positions, so their triangles can simply be joined;
    // the split by material is dropped.
    for (const engine::render::SubMesh& sub : model.mesh.subMeshes) soup.indices.insert(soup.indices.end(), sub.indices.begin(), sub.indices.end());
    return soup;
}

}  // namespace content::tracks
