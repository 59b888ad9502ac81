// What makes the city look alive: advert billboards facing the lot, the
// loops that background traffic drives, the aeroplanes' routes.
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/city_plan_steps.hpp"

namespace content::city {
namespace {

constexpr float kBillboardFromKerb = 2.0f;   // m onto the pavement
constexpr float kBillboardClearance = 6.5f;  // m from the nearest tree or street light
// m from the middle of a lot side: the first free place from here outwards wins.
constexpr float kBillboardNearest = 22.0f;
constexpr float kBillboardFarthest = 56.0f;
constexpr float kBillboardStep = 2.0f;

bool clearOfFurniture(const CityPlan& plan, glm::vec2 at) {
    const auto near = [&](const std::vector<Placement>& props) {
        for (const Placement& p : props) {
            if (glm::distance(glm::vec2(p.position.x, p.position.z), at) < kBillboardClearance) return true;
        }
        return false;
    };
    return !near(plan.trees) && !near(plan.streetLights);
}

/// A billboard on each half of one side of the lot, across the street from it.
/// `outwards` points from the lot across that street; `along` runs the side.
void billboardsFacingLot(CityPlan& plan, glm::vec2 sideMiddle, glm::vec2 outwards, glm::vec2 along) {
    const float across = plan.streets.roadWidth() + kBillboardFromKerb;
    // Facing back at the lot: the face's +Z is -outwards.
    const float yaw = glm::degrees(std::atan2(-outwards.x, -outwards.y));
    for (const float half : {-1.0f, 1.0f}) {
        for (float offset = kBillboardNearest; offset <= kBillboardFarthest; offset += kBillboardStep) {
            const glm::vec2 at = sideMiddle + outwards * across + along * (half * offset);
            if (!clearOfFurniture(plan, at)) continue;
            plan.billboards.push_back({{at.x, plan.streets.kerbHeight, at.y}, yaw, 0});
            break;
        }
    }
}

/// The right-hand lane loops round the rectangle of streets x0..x1, z0..z1,
/// anticlockwise seen from above (outer lanes) or clockwise (inner lanes).
std::vector<glm::vec3> laneLoop(float x0, float x1, float z0, float z1, float lane, bool anticlockwise) {
    if (anticlockwise) {
        return {{x0 - lane, 0.0f, z0 - lane}, {x1 + lane, 0.0f, z0 - lane}, {x1 + lane, 0.0f, z1 + lane}, {x0 - lane, 0.0f, z1 + lane}};
    }
    return {{x0 + lane, 0.0f, z0 + lane}, {x0 + lane, 0.0f, z1 - lane}, {x1 - lane, 0.0f, z1 - lane}, {x1 - lane, 0.0f, z0 + lane}};
}

/// A point on a route's way and the direction it is driven there.
struct WayPoint {
    glm::vec2 at;
    glm::vec2 heading;
};

/// Points every metre along each leg of a loop that lie in the square.
std::vector<WayPoint> wayThrough(const TrafficRoute& route, glm::vec2 centre, float half) {
    constexpr float kStep = 1.0f;  // m
    std::vector<WayPoint> way;
    for (std::size_t i = 0; i < route.points.size(); ++i) {
        const glm::vec2 from(route.points[i].x, route.points[i].z);
        const glm::vec3 next = route.points[(i + 1) % route.points.size()];
        const glm::vec2 to(next.x, next.z);
        const float length = glm::distance(from, to);
        for (float along = 0.0f; along < length; along += kStep) {
            const glm::vec2 p = from + (to - from) * (along / length);
            if (std::abs(p.x - centre.x) <= half && std::abs(p.y - centre.y) <= half) way.push_back({p, (to - from) / length});
        }
    }
    return way;
}

/// True when the ways cross or merge: they come too close to pass side by
/// side while driven in different directions. One lane shared straight on is
/// a queue, not a meeting.
bool waysMeet(const std::vector<WayPoint>& a, const std::vector<WayPoint>& b) {
    constexpr float kClearance = 2.4f;   // m between centre lines
    constexpr float kSameHeading = 0.87f;  // cosine of 30 degrees
    for (const WayPoint& p : a) {
        for (const WayPoint& q : b) {
            if (glm::distance(p.at, q.at) < kClearance && glm::dot(p.heading, q.heading) < kSameHeading) return true;
        }
    }
    return false;
}

/// The street crossings where the ways of two routes meet.
void planJunctions(CityPlan& plan) {
    const float half = plan.streets.roadWidth() * 0.5f;
    for (const float x : plan.streetsAlongZ) {
        for (const float z : plan.streetsAlongX) {
            std::vector<std::vector<WayPoint>> ways;
            for (const TrafficRoute& route : plan.traffic) {
                std::vector<WayPoint> way = wayThrough(route, {x, z}, half);
                if (!way.empty()) ways.push_back(std::move(way));
            }
            bool meet = false;
            for (std::size_t i = 0; i < ways.size() && !meet; ++i) {
                for (std::size_t j = i + 1; j < ways.size() && !meet; ++j) meet = waysMeet(ways[i], ways[j]);
            }
            if (meet) plan.trafficJunctions.push_back({x, z});
        }
    }
}

}  // namespace

void placeBillboards(CityPlan& plan) {
    const GroundRect& lot = plan.lot.area;
    const glm::vec2 c = lot.centre();
    billboardsFacingLot(plan, {c.x, lot.max.y}, {0.0f, 1.0f}, {1.0f, 0.0f});
    billboardsFacingLot(plan, {lot.max.x, c.y}, {1.0f, 0.0f}, {0.0f, 1.0f});
    billboardsFacingLot(plan, {lot.min.x, c.y}, {-1.0f, 0.0f}, {0.0f, 1.0f});
    billboardsFacingLot(plan, {c.x, lot.min.y}, {0.0f, -1.0f}, {1.0f, 0.0f});
}

void planTraffic(CityPlan& plan, const CityLayout& layout) {
    // Half a lane from the centre line: the nearer of the two lanes each way.
    const float lane = plan.streets.laneWidth * 0.5f;
    const float halfRoad = plan.streets.roadWidth() * 0.5f;
    const GroundRect& lot = plan.lot.area;
    // Round the lot on the streets that border it, and round the city on its perimeter streets.
    const GroundRect lotStreets = lot.inset(-halfRoad);
    const GroundRect& outer = plan.roadNetwork;
    const GroundRect perimeter = outer.inset(halfRoad);
    plan.traffic.push_back({laneLoop(lotStreets.min.x, lotStreets.max.x, lotStreets.min.y, lotStreets.max.y, lane, true), 11.0f, 2});
    plan.traffic.push_back({laneLoop(lotStreets.min.x, lotStreets.max.x, lotStreets.min.y, lotStreets.max.y, lane, false), 9.5f, 2});
    plan.traffic.push_back({laneLoop(perimeter.min.x, perimeter.max.x, perimeter.min.y, perimeter.max.y, lane, true), 12.0f, 3});
    plan.traffic.push_back({laneLoop(perimeter.min.x, perimeter.max.x, perimeter.min.y, perimeter.max.y, lane, false), 10.5f, 3});
    if (layout.crossTownTraffic) {
        // Up the lot's east street, straight across its south-east corner,
        // then east and round on the next street and the perimeter.
        const auto column = static_cast<std::size_t>(layout.lotColumn);
        const auto row = static_cast<std::size_t>(layout.lotRow);
        plan.traffic.push_back({laneLoop(plan.streetsAlongZ[column + 2], plan.streetsAlongZ[column + 3],
                                         plan.streetsAlongX.front(), plan.streetsAlongX[row + 2], lane, false),
                                10.0f, 2});
    }
    planJunctions(plan);
}

void planFlights(CityPlan& plan) {
    // Low enough over the lot to be seen within the camera's far plane, which
    // the graphics presets keep short; the way back runs high and far to the
    // north or south, well beyond it, where a nose that still points the
    // other way is never seen.
    const glm::vec2 lot = plan.lot.area.centre();
    const auto at = [&](float x, float y, float z) { return glm::vec3(lot.x + x, y, lot.y + z); };
    plan.flights.push_back({{at(-1100.0f, 150.0f, 30.0f), at(1100.0f, 165.0f, 60.0f), at(1300.0f, 700.0f, 1800.0f),
                             at(-1300.0f, 700.0f, 1800.0f)},
                            at(6000.0f, 165.0f, 60.0f), 65.0f});
    plan.flights.push_back({{at(1200.0f, 185.0f, -110.0f), at(-1200.0f, 175.0f, -80.0f), at(-1400.0f, 800.0f, -1900.0f),
                             at(1400.0f, 800.0f, -1900.0f)},
                            at(-6000.0f, 175.0f, -80.0f), 55.0f});
}

}  // namespace content::city
