// Paint on the roads and the lot. Traffic keeps to the right: on a street
// running north the northbound lanes lie east of the centre line.
#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "content/city/city_plan_steps.hpp"

namespace content::city {
namespace {

constexpr float kLine = 0.12f;          // m, width of lane and edge lines
constexpr float kDash = 3.0f;           // m of paint per dash
constexpr float kDashGap = 6.0f;        // m between dashes
constexpr float kCentreGap = 0.12f;     // m between the two yellow lines
constexpr float kEdgeInset = 0.3f;      // m from the kerb to the edge line
constexpr float kCrossingFrom = 1.0f;   // m from the junction to the crossing
constexpr float kCrossingDepth = 3.0f;  // m along the street
constexpr float kStripe = 0.5f;         // m, crossing stripes and gaps
constexpr float kStopLine = 0.4f;       // m

/// Builds rectangles in a street's own axes: `along` runs with the traffic,
/// `across` from the centre line (positive: the right-hand side of traffic
/// heading the street's positive way).
struct StreetFrame {
    bool alongZ;
    float centre;

    GroundRect rect(float along0, float along1, float across0, float across1) const {
        if (alongZ) return {{centre + across0, along0}, {centre + across1, along1}};
        // A street along X: heading +X, the right-hand side is -Z.
        return {{along0, centre - across1}, {along1, centre - across0}};
    }
};

void markSegment(CityPlan& plan, const StreetFrame& street, float from, float to) {
    const float half = plan.streets.roadWidth() * 0.5f;
    const float lane = plan.streets.laneWidth;
    auto add = [&](GroundRect area, bool yellow) { plan.roadMarkings.push_back({area, yellow}); };

    // Crossings and stop lines at both ends.
    for (float x = -half + 0.5f; x + kStripe <= half - 0.5f + 1e-3f; x += 2.0f * kStripe) {
        add(street.rect(from + kCrossingFrom, from + kCrossingFrom + kCrossingDepth, x, x + kStripe), false);
        add(street.rect(to - kCrossingFrom - kCrossingDepth, to - kCrossingFrom, x, x + kStripe), false);
    }
    const float stopFrom = from + kCrossingFrom + kCrossingDepth + 0.5f;
    const float stopTo = to - kCrossingFrom - kCrossingDepth - 0.5f;
    add(street.rect(stopTo - kStopLine, stopTo, 0.0f, half - kEdgeInset), false);    // traffic heading +
    add(street.rect(stopFrom, stopFrom + kStopLine, -(half - kEdgeInset), 0.0f), false);  // traffic heading -

    const float lineFrom = stopFrom + kStopLine + 0.5f;
    const float lineTo = stopTo - kStopLine - 0.5f;
    if (lineTo <= lineFrom) return;
    for (const float side : {-1.0f, 1.0f}) {
        const float inner = side * kCentreGap * 0.5f;
        const float outer = side * (kCentreGap * 0.5f + kLine);
        add(street.rect(lineFrom, lineTo, std::min(inner, outer), std::max(inner, outer)), true);
        const float edge = side * (half - kEdgeInset);
        add(street.rect(lineFrom, lineTo, std::min(edge, edge - side * kLine), std::max(edge, edge - side * kLine)), false);
        for (int divider = 1; divider < plan.streets.lanes / 2; ++divider) {
            const float at = side * lane * static_cast<float>(divider);
            for (float d = lineFrom; d + kDash <= lineTo; d += kDash + kDashGap) {
                add(street.rect(d, d + kDash, at - kLine * 0.5f, at + kLine * 0.5f), false);
            }
        }
    }
}

void addLine(CityPlan& plan, glm::vec2 a, glm::vec2 b, bool yellow, float width = kLine) {
    const glm::vec2 lo = glm::min(a, b) - glm::vec2(width * 0.5f);
    const glm::vec2 hi = glm::max(a, b) + glm::vec2(width * 0.5f);
    plan.lot.markings.push_back({{lo, hi}, yellow});
}

}  // namespace

void markStreets(CityPlan& plan) {
    const float half = plan.streets.roadWidth() * 0.5f;
    for (const bool alongZ : {true, false}) {
        const std::vector<float>& streets = alongZ ? plan.streetsAlongZ : plan.streetsAlongX;
        const std::vector<float>& crossings = alongZ ? plan.streetsAlongX : plan.streetsAlongZ;
        for (const float centre : streets) {
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                const float middle = (crossings[i] + crossings[i + 1]) * 0.5f;
                if (insideLot(plan, alongZ ? glm::vec2(centre, middle) : glm::vec2(middle, centre))) continue;
                markSegment(plan, {alongZ, centre}, crossings[i] + half, crossings[i + 1] - half);
            }
        }
    }
}

void markLot(CityPlan& plan) {
    const GroundRect& lot = plan.lot.area;
    const glm::vec2 middle = lot.centre();
    constexpr float kBayWidth = 2.5f;    // m
    constexpr float kBayDepth = 5.0f;    // m
    constexpr float kFromEdge = 4.5f;    // m from the road edge to the back of a bay (the border line)
    constexpr float kEntrance = 14.0f;   // m each side of a side's middle kept free of bays
    // Bays along the west and east sides, and along the far (north) side.
    for (float z = lot.min.y + 14.0f; z <= lot.max.y - 14.0f; z += kBayWidth) {
        if (std::abs(z - middle.y) < kEntrance) continue;
        addLine(plan, {lot.min.x + kFromEdge, z}, {lot.min.x + kFromEdge + kBayDepth, z}, false);
        addLine(plan, {lot.max.x - kFromEdge - kBayDepth, z}, {lot.max.x - kFromEdge, z}, false);
    }
    for (float x = lot.min.x + 14.0f; x <= lot.max.x - 14.0f; x += kBayWidth) {
        if (std::abs(x - middle.x) < kEntrance) continue;
        addLine(plan, {x, lot.max.y - kFromEdge - kBayDepth}, {x, lot.max.y - kFromEdge}, false);
    }
    // A border line round the lot, open where the streets come in.
    constexpr float kBorder = 2.0f;  // m inside the guardrails
    const GroundRect line = lot.inset(2.5f + kBorder);
    const float open = 12.0f + kBorder;  // m each side of a side's middle
    addLine(plan, line.min, {middle.x - open, line.min.y}, false, 0.2f);
    addLine(plan, {middle.x + open, line.min.y}, {line.max.x, line.min.y}, false, 0.2f);
    addLine(plan, {line.min.x, line.max.y}, {middle.x - open, line.max.y}, false, 0.2f);
    addLine(plan, {middle.x + open, line.max.y}, line.max, false, 0.2f);
    addLine(plan, line.min, {line.min.x, middle.y - open}, false, 0.2f);
    addLine(plan, {line.min.x, middle.y + open}, {line.min.x, line.max.y}, false, 0.2f);
    addLine(plan, {line.max.x, line.min.y}, {line.max.x, middle.y - open}, false, 0.2f);
    addLine(plan, {line.max.x, middle.y + open}, line.max, false, 0.2f);
    // A figure of eight to drift round, ahead of the spawn.
    plan.lot.rings.push_back({{middle.x, middle.y - 26.0f}, 20.0f, 0.3f});
    plan.lot.rings.push_back({{middle.x, middle.y + 26.0f}, 20.0f, 0.3f});
    // The start box around the spawn, in yellow.
    const glm::vec2 spawn(plan.spawnPosition.x, plan.spawnPosition.z);
    const glm::vec2 lo = spawn + glm::vec2(-2.0f, -3.5f);
    const glm::vec2 hi = spawn + glm::vec2(2.0f, 3.5f);
    addLine(plan, lo, {hi.x, lo.y}, true, 0.2f);
    addLine(plan, {lo.x, hi.y}, hi, true, 0.2f);
    addLine(plan, lo, {lo.x, hi.y}, true, 0.2f);
    addLine(plan, {hi.x, lo.y}, hi, true, 0.2f);
}

}  // namespace content::city
