// Street furniture: lights and trees on the pavements, guardrails round the
// lot, the cash pickup points and the far skyline.
#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/city_plan_steps.hpp"

namespace content::city {
namespace {

constexpr float kLightSpacing = 30.0f;   // m along a pavement
constexpr float kLightFromKerb = 0.6f;   // m
constexpr float kTreeFromKerb = 1.6f;    // m
constexpr float kTreeChance = 0.75f;     // share of tree pits that have a tree
constexpr float kGuardrailInset = 2.5f;  // m from the lot's road edge
constexpr float kLotOpening = 24.0f;     // m, gap in the middle of each lot side
constexpr float kMarkerHeight = 1.0f;    // m above the road

/// A point beside a street segment: `along` the street, `across` from its
/// centre line (positive on the east side of a north-south street and on
/// the south side of an east-west one, as in city_markings.cpp).
glm::vec2 streetPoint(bool alongZ, float centre, float along, float across) {
    return alongZ ? glm::vec2(centre + across, along) : glm::vec2(along, centre - across);
}

/// Yaw that turns a model's +Z from a point beside the street towards it.
float yawTowardsStreet(bool alongZ, float across) {
    if (alongZ) return across > 0.0f ? -90.0f : 90.0f;
    return across > 0.0f ? 0.0f : 180.0f;
}

/// True inside the middle opening of one of the lot's sides.
bool inLotOpening(const CityPlan& plan, glm::vec2 point) {
    const GroundRect lot = plan.lot.area.inset(-1.0f);
    if (!lot.contains(point)) return false;
    const glm::vec2 middle = plan.lot.area.centre();
    return std::abs(point.x - middle.x) < kLotOpening * 0.5f + 2.0f ||
           std::abs(point.y - middle.y) < kLotOpening * 0.5f + 2.0f;
}

/// Calls f(alongZ, centre line, from, to, index) for every street segment
/// between junctions outside the lot.
template <typename F>
void forEachSegment(const CityPlan& plan, F&& f) {
    const float half = plan.streets.roadWidth() * 0.5f;
    for (const bool alongZ : {true, false}) {
        const std::vector<float>& streets = alongZ ? plan.streetsAlongZ : plan.streetsAlongX;
        const std::vector<float>& crossings = alongZ ? plan.streetsAlongX : plan.streetsAlongZ;
        for (std::size_t s = 0; s < streets.size(); ++s) {
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                const float middle = (crossings[i] + crossings[i + 1]) * 0.5f;
                if (insideLot(plan, streetPoint(alongZ, streets[s], middle, 0.0f))) continue;
                f(alongZ, streets[s], crossings[i] + half, crossings[i + 1] - half, s + i);
            }
        }
    }
}

void plantLawns(CityPlan& plan, engine::Random& random) {
    for (const CityBlock& block : plan.blocks) {
        for (const GroundRect& lawn : block.lawns) {
            const GroundRect room = lawn.inset(2.0f);
            if (room.size().x <= 0.0f || room.size().y <= 0.0f) continue;
            const int count = std::clamp(static_cast<int>(room.size().x * room.size().y / 120.0f), 1, 6);
            for (int i = 0; i < count; ++i) {
                const glm::vec2 at(random.range(room.min.x, room.max.x), random.range(room.min.y, room.max.y));
                plan.trees.push_back({{at.x, plan.streets.kerbHeight, at.y}, random.range(0.0f, 360.0f),
                                      random.range(0, kTreeVariants)});
            }
        }
    }
}

void guardrailRun(CityPlan& plan, glm::vec2 from, glm::vec2 to, float yaw) {
    const glm::vec2 middle = (from + to) * 0.5f;
    const glm::vec2 direction = (to - from) / glm::length(to - from);
    const float half = glm::length(to - from) * 0.5f;
    const float free = kLotOpening * 0.5f;
    // From each corner towards the opening, whole sections only.
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec2 corner = middle + direction * (side * half);
        for (float d = 0.0f; d + kBarrierSectionLength <= half - free + 1e-3f; d += kBarrierSectionLength) {
            const glm::vec2 at = corner - direction * (side * (d + kBarrierSectionLength * 0.5f));
            plan.barriers.push_back({{at.x, 0.0f, at.y}, yaw, 0});
        }
    }
}

}  // namespace

void placeStreetFurniture(CityPlan& plan, engine::Random& random) {
    const float half = plan.streets.roadWidth() * 0.5f;
    const float kerb = plan.streets.kerbHeight;
    forEachSegment(plan, [&](bool alongZ, float centre, float from, float to, std::size_t) {
        for (const float side : {-1.0f, 1.0f}) {
            const float start = from + 10.0f + (side > 0.0f ? 0.0f : kLightSpacing * 0.5f);
            for (float d = start; d < to - 8.0f; d += kLightSpacing) {
                const float across = side * (half + kLightFromKerb);
                const glm::vec2 at = streetPoint(alongZ, centre, d, across);
                if (inLotOpening(plan, at)) continue;
                const float base = plan.lot.area.contains(at) ? 0.0f : kerb;
                plan.streetLights.push_back({{at.x, base, at.y}, yawTowardsStreet(alongZ, across), 0});
            }
            for (float d = start + kLightSpacing * 0.5f; d < to - 8.0f; d += kLightSpacing) {
                const glm::vec2 at = streetPoint(alongZ, centre, d, side * (half + kTreeFromKerb));
                if (plan.lot.area.inset(-1.0f).contains(at) || random.value() > kTreeChance) continue;
                plan.trees.push_back({{at.x, kerb, at.y}, random.range(0.0f, 360.0f), random.range(0, kTreeVariants)});
            }
        }
    });
    plantLawns(plan, random);
}

void placeLotFurniture(CityPlan& plan) {
    const GroundRect rail = plan.lot.area.inset(kGuardrailInset);
    // Each rail faces into the lot.
    guardrailRun(plan, rail.min, {rail.max.x, rail.min.y}, 0.0f);
    guardrailRun(plan, {rail.min.x, rail.max.y}, rail.max, 180.0f);
    guardrailRun(plan, rail.min, {rail.min.x, rail.max.y}, 90.0f);
    guardrailRun(plan, {rail.max.x, rail.min.y}, rail.max, 270.0f);
    // Trees in the lot's corners, clear of the open square.
    const GroundRect& lot = plan.lot.area;
    for (const glm::vec2 corner : {lot.min, lot.max, glm::vec2(lot.min.x, lot.max.y), glm::vec2(lot.max.x, lot.min.y)}) {
        const glm::vec2 inwards = glm::sign(lot.centre() - corner);
        for (const glm::vec2 offset : {glm::vec2(5.5f, 5.5f), glm::vec2(5.5f, 11.0f), glm::vec2(11.0f, 5.5f)}) {
            const glm::vec2 at = corner + inwards * offset;
            plan.trees.push_back({{at.x, 0.0f, at.y}, offset.x * 31.0f + offset.y * 17.0f,
                                  static_cast<int>(offset.x + offset.y) % kTreeVariants});
        }
    }
}

void placeCashMarkers(CityPlan& plan) {
    const float lane = plan.streets.laneWidth;
    // One in the middle of every street segment, in a lane that changes from
    // one segment to the next.
    forEachSegment(plan, [&](bool alongZ, float centre, float from, float to, std::size_t index) {
        const float lanes[] = {-1.5f * lane, -0.5f * lane, 0.5f * lane, 1.5f * lane};
        const glm::vec2 at = streetPoint(alongZ, centre, (from + to) * 0.5f, lanes[index % 4]);
        plan.cashMarkers.push_back({{at.x, kMarkerHeight, at.y}, 0.0f, 0});
    });
    // Round the lot's drift circles.
    for (const RingMarking& ring : plan.lot.rings) {
        for (int i = 0; i < 6; ++i) {
            const float angle = glm::radians(30.0f + 60.0f * static_cast<float>(i));
            const glm::vec2 at = ring.centre + ring.radius * glm::vec2(std::sin(angle), std::cos(angle));
            plan.cashMarkers.push_back({{at.x, kMarkerHeight, at.y}, 0.0f, 0});
        }
    }
}

void placeSkyline(CityPlan& plan, engine::Random& random) {
    const glm::vec2 middle = plan.roadNetwork.centre();
    constexpr int kTowers = 44;
    for (int i = 0; i < kTowers; ++i) {
        const float angle = glm::radians((static_cast<float>(i) + random.range(-0.3f, 0.3f)) * 360.0f / kTowers);
        const float distance = random.range(430.0f, 650.0f);
        const glm::vec2 at = middle + distance * glm::vec2(std::sin(angle), std::cos(angle));
        const glm::vec2 half(random.range(10.0f, 24.0f), random.range(10.0f, 24.0f));
        const FacadeStyle styles[] = {FacadeStyle::Glass, FacadeStyle::Slate, FacadeStyle::Concrete};
        plan.skyline.push_back({{at - half, at + half}, random.range(40.0f, 150.0f), styles[random.below(3)]});
    }
}

}  // namespace content::city
