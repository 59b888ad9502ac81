/*
 * Lays out a track as plain data. The layout function for a kind splines a few control points into
 * evenly spaced centre samples, sets their heights, then places what stands beside the road;
 * generateTrackPlan adds the adverts last. Centre heights must come first, because groundHeight,
 * the cash markers and the starts read them, and trees and containers are tested against the
 * finished road. Scatter draws from fixed seeds, so adding or reordering a draw moves what is
 * placed after it.
 */
#include "content/tracks/track_plan.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/tracks/track_adverts.hpp"
#include "engine/core/random.hpp"

namespace content::tracks {
namespace {

/// Catmull-Rom through the control points, resampled every kSampleSpacing m.
std::vector<glm::vec3> sampleCentreLine(const std::vector<glm::vec2>& points, bool loop) {
    // Indices past the ends wrap on a loop and stick to the end points otherwise, so the first and
    // last segments still get four points. With n = 12, i = -1 gives (-1 + 12) % 12 = 11.
    const auto at = [&](int i) {
        const int n = static_cast<int>(points.size());
        if (loop) return points[static_cast<std::size_t>(((i % n) + n) % n)];
        return points[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
    };
    std::vector<glm::vec2> dense;
    const int segments = static_cast<int>(points.size()) - (loop ? 0 : 1);
    for (int s = 0; s < segments; ++s) {
        const glm::vec2 p0 = at(s - 1), p1 = at(s), p2 = at(s + 1), p3 = at(s + 2);
        for (int k = 0; k < 40; ++k) {
            const float t = static_cast<float>(k) / 40.0f;
            const float t2 = t * t, t3 = t2 * t;
            dense.push_back(0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                    (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3));
        }
    }
    // No segment emits its own t = 1, so the end is added by hand: the first point again to close
    // a loop, or the last control point.
    dense.push_back(loop ? dense.front() : points.back());
    std::vector<glm::vec3> samples{{dense.front().x, 0.0f, dense.front().y}};
    float carried = 0.0f;
    for (std::size_t i = 1; i < dense.size(); ++i) {
        glm::vec2 from = dense[i - 1];
        const glm::vec2 to = dense[i];
        float length = glm::distance(from, to);
        // One dense step can hold several samples. With carried 1.5 and length 3.6, a sample falls
        // 1.0 along, the 2.6 left gives another after 2.5, and 0.1 is carried on. An open road's
        // last stretch, if shorter than the spacing, gets no sample.
        while (carried + length >= kSampleSpacing) {
            const float step = kSampleSpacing - carried;
            from += (to - from) * (step / length);
            length -= step;
            carried = 0.0f;
            samples.push_back({from.x, 0.0f, from.y});
        }
        carried += length;
    }
    // A loop's last sample would sit on its first.
    if (loop && glm::distance(samples.back(), samples.front()) < kSampleSpacing * 0.5f) samples.pop_back();
    return samples;
}

/// Road heights: the ground's, smoothed along the road so that it rises and
/// falls gently where the ground is rough.
void liftOntoGround(TrackPlan& plan) {
    const std::size_t n = plan.centre.size();
    std::vector<float> heights(n);
    for (std::size_t i = 0; i < n; ++i) heights[i] = naturalHeight(plan.kind, {plan.centre[i].x, plan.centre[i].z});
    // Ten samples are 25 m, so a pass averages 21 heights, and three passes let ground up to 75 m
    // along the road count.
    constexpr int kReach = 10;
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<float> smoothed(n);
        for (std::size_t i = 0; i < n; ++i) {
            float sum = 0.0f;
            for (int k = -kReach; k <= kReach; ++k) {
                const long j = static_cast<long>(i) + k;
                // On an open road the end height stands in for those beyond it: at i = 0,
                // heights[0] counts 11 times in 21. A loop wraps, so its heights meet at the seam.
                const long wrapped = plan.loop ? (j % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n)
                                               : std::clamp(j, 0L, static_cast<long>(n) - 1);
                sum += heights[static_cast<std::size_t>(wrapped)];
            }
            smoothed[i] = sum / (2 * kReach + 1);
        }
        heights = std::move(smoothed);
    }
    for (std::size_t i = 0; i < n; ++i) plan.centre[i].y = heights[i];
}

// With right = (along.z, 0, -along.x) this is atan2(along.x, along.z): 0 degrees facing +Z, 90
// facing +X.
float yawAlong(const TrackPlan& plan, std::size_t i) {
    const glm::vec3 right = roadRight(plan, i);
    return glm::degrees(std::atan2(-right.z, right.x));
}

/// A start `across` m right of the centre at sample i, facing along the road.
Placement startAt(const TrackPlan& plan, std::size_t i, float across) {
    const glm::vec3 p = plan.centre[i] + roadRight(plan, i) * across;
    return {{p.x, p.y + 0.6f, p.z}, yawAlong(plan, i), 0};
}

/// Street lights every `every` samples on one side, arms over the road.
void placeLamps(TrackPlan& plan, std::size_t every, float side) {
    // Starts half a gap in: every = 36 puts lamps at samples 18, 54 and 90, which is 90 m apart
    // with the first 45 m along.
    for (std::size_t i = every / 2; i < plan.centre.size(); i += every) {
        const glm::vec3 right = roadRight(plan, i);
        const glm::vec3 p = plan.centre[i] + right * (side * (plan.roadWidth * 0.5f + 1.6f));
        // The way from lamp to road is -side * right, turned into a yaw as in yawAlong.
        const float facing = glm::degrees(std::atan2(-side * right.x, -side * right.z));
        plan.lamps.push_back({{p.x, groundHeight(plan, {p.x, p.z}), p.z}, facing, 0});
    }
}

void placeCash(TrackPlan& plan, std::size_t every) {
    engine::Random random(7);
    for (std::size_t i = every; i + every / 2 < plan.centre.size(); i += every) {
        const glm::vec3 p = plan.centre[i] + roadRight(plan, i) * random.range(-2.5f, 2.5f);
        plan.cashMarkers.push_back({{p.x, p.y + 1.0f, p.z}, 0.0f, 0});
    }
}

/// Pines scattered over the ground, clear of the road by `clearance` m.
void placeTrees(TrackPlan& plan, int count, int variant, float clearance, std::uint64_t seed) {
    engine::Random random(seed);
    // Rejected spots use up tries, so a wide clearance can end with fewer than count trees. The
    // limit is on the plan's whole list, including trees already in it.
    for (int tries = 0; tries < count * 4 && static_cast<int>(plan.trees.size()) < count; ++tries) {
        const glm::vec2 p{random.range(plan.groundMin.x, plan.groundMax.x), random.range(plan.groundMin.y, plan.groundMax.y)};
        if (nearestRoad(plan, p).distance < plan.roadWidth * 0.5f + clearance) continue;
        plan.trees.push_back({{p.x, groundHeight(plan, p) - 0.2f, p.y}, random.range(0.0f, 360.0f), variant});
    }
}

TrackPlan mountainPass() {
    TrackPlan plan;
    plan.kind = TrackKind::MountainPass;
    plan.name = "MountainPass";
    plan.roadWidth = 9.0f;
    plan.groundMin = {-260.0f, -80.0f};
    plan.groundMax = {260.0f, 520.0f};
    // Switchbacks up the slope, three hairpins.
    plan.centre = sampleCentreLine({{0, -20}, {0, 30}, {60, 70}, {130, 85}, {160, 112}, {140, 140}, {60, 150},
                                    {-80, 165}, {-150, 190}, {-158, 222}, {-120, 244}, {0, 252}, {110, 270},
                                    {150, 300}, {128, 332}, {40, 345}, {-50, 370}, {-70, 420}, {-20, 470}},
                                   false);
    // Must run before the placing calls below, which take their heights from the centre line.
    liftOntoGround(plan);
    placeLamps(plan, 36, -1.0f);
    placeCash(plan, 24);
    placeTrees(plan, 320, 0, 9.0f, 11);
    plan.starts.push_back(startAt(plan, 4, 0.0f));
    return plan;
}

TrackPlan snowCourse() {
    TrackPlan plan;
    plan.kind = TrackKind::SnowCourse;
    plan.name = "SnowCourse";
    plan.loop = true;
    plan.roadWidth = 12.0f;
    plan.railsLeft = false;
    plan.railsRight = false;
    plan.groundMin = {-260.0f, -140.0f};
    plan.groundMax = {260.0f, 320.0f};
    plan.centre = sampleCentreLine({{0, 0}, {70, -14}, {130, 14}, {158, 80}, {128, 150}, {64, 172}, {22, 128},
                                    {-26, 160}, {-92, 154}, {-136, 92}, {-116, 22}, {-62, -10}},
                                   true);
    liftOntoGround(plan);
    placeCash(plan, 20);
    placeTrees(plan, 260, 1, 10.0f, 23);
    plan.starts.push_back(startAt(plan, 0, 0.0f));
    return plan;
}

/// Containers in stacks of one to three, 40 and 20 footers, clear of the road.
void stackContainers(TrackPlan& plan, glm::vec2 from, glm::vec2 to, std::uint64_t seed) {
    static const glm::vec3 kColours[] = {{0.72f, 0.18f, 0.14f}, {0.16f, 0.35f, 0.62f}, {0.2f, 0.48f, 0.3f},
                                         {0.85f, 0.6f, 0.16f},  {0.55f, 0.57f, 0.6f},  {0.85f, 0.85f, 0.82f}};
    engine::Random random(seed);
    for (float z = from.y; z < to.y; z += 3.2f) {
        for (float x = from.x; x < to.x; x += 13.5f) {
            if (random.value() < 0.25f) continue;
            const float length = random.value() < 0.3f ? 6.1f : 12.2f;
            const glm::vec2 middle{x + length * 0.5f, z};
            // Half the length counts as reach whichever way the road runs: on a 12 m road a 12.2 m
            // box needs its middle 6 + 6.1 + 3 = 15.1 m from the centre line.
            if (nearestRoad(plan, middle).distance < plan.roadWidth * 0.5f + length * 0.5f + 3.0f) continue;
            const int height = 1 + random.below(3);
            for (int level = 0; level < height; ++level) {
                // Levels start from y = 0, which suits flat ground only, as NightHarbour has.
                plan.blocks.push_back({{middle.x, 2.6f * static_cast<float>(level), middle.y},
                                       {length, 2.6f, 2.45f},
                                       0.0f,
                                       kColours[random.below(6)]});
            }
        }
    }
}

TrackPlan nightHarbour() {
    TrackPlan plan;
    plan.kind = TrackKind::NightHarbour;
    plan.name = "NightHarbour";
    plan.loop = true;
    plan.roadWidth = 12.0f;
    plan.groundMin = {-190.0f, -120.0f};
    plan.groundMax = {190.0f, 200.0f};
    plan.centre = sampleCentreLine({{0, 0}, {80, 0}, {122, 30}, {122, 108}, {92, 150}, {24, 150}, {-6, 120},
                                    {-40, 150}, {-108, 150}, {-132, 110}, {-132, 30}, {-90, 0}},
                                   true);
    // There is no liftOntoGround here: the natural height is 0 throughout and sampleCentreLine
    // leaves y at 0.
    placeLamps(plan, 14, 1.0f);
    placeCash(plan, 20);
    stackContainers(plan, {-110, 24}, {100, 128}, 5);
    stackContainers(plan, {-170, 168}, {160, 186}, 9);
    // Warehouses along the south of the yard, a crane row on the quay.
    for (int i = 0; i < 5; ++i) {
        const float x = -150.0f + 64.0f * static_cast<float>(i);
        plan.blocks.push_back({{x, 0.0f, -62.0f}, {46.0f, 12.0f + 2.0f * static_cast<float>(i % 2), 30.0f}, 0.0f, {0.8f, 0.8f, 0.78f}});
    }
    plan.starts.push_back(startAt(plan, 2, 0.0f));
    return plan;
}

TrackPlan raceStrip() {
    TrackPlan plan;
    plan.kind = TrackKind::RaceStrip;
    plan.name = "RaceStrip";
    plan.roadWidth = 14.0f;
    plan.groundMin = {-420.0f, -120.0f};
    plan.groundMax = {420.0f, 1360.0f};
    std::vector<glm::vec2> points;
    // The sine starts from 0 at z = 60, so the bends join the straight without a jump: at z = 90,
    // x = 16 * sin(0.2) = 3.2.
    for (float z = -60.0f; z <= 1300.0f; z += 50.0f) points.push_back({z < 60.0f ? 0.0f : 16.0f * std::sin((z - 60.0f) / 150.0f), z});
    plan.centre = sampleCentreLine(points, false);
    liftOntoGround(plan);
    plan.finishZ = 900.0f;
    // The road begins at z = -60, so 72 m along would be z = 12; 72 / 2.5 = 28.8 is cut to sample
    // 28, about z = 10.
    const std::size_t grid = static_cast<std::size_t>((12.0f + 60.0f) / kSampleSpacing);
    // Wide apart: the opponent's drive starts between them, so that it is
    // pulled half-way over and still leaves a gap beside the player.
    plan.starts.push_back(startAt(plan, grid, -4.6f));
    plan.starts.push_back(startAt(plan, grid, 4.6f));
    placeLamps(plan, 28, 1.0f);
    placeTrees(plan, 160, 0, 40.0f, 31);
    return plan;
}

TrackPlan layOut(TrackKind kind) {
    switch (kind) {
        case TrackKind::MountainPass: return mountainPass();
        case TrackKind::SnowCourse: return snowCourse();
        case TrackKind::NightHarbour: return nightHarbour();
        case TrackKind::RaceStrip: return raceStrip();
    }
    return mountainPass();
}

}  // namespace

TrackPlan generateTrackPlan(TrackKind kind) {
    TrackPlan plan = layOut(kind);
    placeAdverts(plan);
    return plan;
}

float naturalHeight(TrackKind kind, glm::vec2 p) {
    switch (kind) {
        // The climb goes from 0 at z = -80 to 120 m at z = 520. The edge term is 0 within 170 m of
        // x = 0 and reaches (90 / 90)^2 * 60 = 60 m at the ground's edge.
        case TrackKind::MountainPass:
            // A slope rising to the north, folded by ridges, steepening into peaks at the edges.
            return 0.2f * (p.y + 80.0f) + 7.0f * std::sin(p.x / 60.0f) * std::cos(p.y / 85.0f) +
                   std::pow(std::max(0.0f, std::abs(p.x) - 170.0f) / 90.0f, 2.0f) * 60.0f;
        case TrackKind::SnowCourse:
            return 2.6f * std::sin(p.x / 46.0f) * std::cos(p.y / 58.0f) + 1.4f * std::sin((p.x + p.y) / 31.0f) +
                   std::pow(std::max(0.0f, glm::length(p - glm::vec2(0.0f, 80.0f)) - 200.0f) / 60.0f, 2.0f) * 20.0f;
        case TrackKind::NightHarbour: return 0.0f;
        case TrackKind::RaceStrip:
            // Flat for 70 m either side of x = 0, so the road, about 16 m off at most, stays at
            // height 0. Past 260 m the hills vary from 8.4 m to 28 m.
            return glm::smoothstep(70.0f, 260.0f, std::abs(p.x)) * 28.0f * (0.65f + 0.35f * std::sin(p.y / 95.0f));
    }
    return 0.0f;
}

NearestRoad nearestRoad(const TrackPlan& plan, glm::vec2 point) {
    NearestRoad best{0, std::numeric_limits<float>::max()};
    const std::size_t n = plan.centre.size();
    // A loop has one more segment, from the last sample back to the first. The centre line must
    // not be empty, or n - 1 wraps round.
    const std::size_t segments = plan.loop ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const glm::vec2 a{plan.centre[i].x, plan.centre[i].z};
        const glm::vec2 b{plan.centre[(i + 1) % n].x, plan.centre[(i + 1) % n].z};
        const glm::vec2 ab = b - a;
        const float t = std::clamp(glm::dot(point - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        const float d = glm::distance(point, a + ab * t);
        // The distance is to the segment itself, while the index is the nearer of its two ends; on
        // a tie the earlier segment stays.
        if (d < best.distance) best = {t < 0.5f ? i : (i + 1) % n, d};
    }
    return best;
}

float groundHeight(const TrackPlan& plan, glm::vec2 point) {
    const float natural = naturalHeight(plan.kind, point);
    const NearestRoad road = nearestRoad(plan, point);
    const float half = plan.roadWidth * 0.5f;
    // Road height holds to 1.5 m past the edge and natural ground begins 16 m past it: on a 9 m
    // road that is 6 m and 20.5 m from the centre line, with an even mix at 13.25 m.
    const float blend = glm::smoothstep(half + 1.5f, half + 16.0f, road.distance);
    // The 12 cm drop keeps the ground from coinciding with a road laid at the centre line's
    // height.
    return glm::mix(plan.centre[road.index].y - 0.12f, natural, blend);
}

glm::vec3 roadRight(const TrackPlan& plan, std::size_t i) {
    const std::size_t n = plan.centre.size();
    // The direction spans both neighbours; at an open road's ends the sample itself replaces the
    // missing one. The samples used must differ in x or z, since a zero vector cannot be
    // normalised.
    const std::size_t next = plan.loop ? (i + 1) % n : std::min(i + 1, n - 1);
    const std::size_t prev = plan.loop ? (i + n - 1) % n : (i == 0 ? 0 : i - 1);
    glm::vec3 along = plan.centre[next] - plan.centre[prev];
    along.y = 0.0f;
    along = glm::normalize(along);
    return {along.z, 0.0f, -along.x};
}

}  // namespace content::tracks
