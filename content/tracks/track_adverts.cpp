#include "content/tracks/track_adverts.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/city/city_models.hpp"

namespace content::tracks {
namespace {

constexpr float kBillboardHalfWidth = city::kBillboardFace.x * 0.5f + 0.3f;  // m, the panel with its rim
constexpr float kHoardingHalfWidth = kHoardingFace.x * 0.5f + 0.15f;
constexpr float kBillboardTurn = 30.0f;       // degrees the face turns from the road towards the driver coming up
constexpr std::size_t kBillboardEvery = 52;   // samples (130 m) along the road between billboards
constexpr std::size_t kMaxBillboards = 6;
constexpr float kStraightTurn = 14.0f;        // degrees the road may turn over 2 × kStraightReach and still be straight
constexpr std::size_t kStraightReach = 12;    // samples (30 m) either side
constexpr float kCornerTurn = 35.0f;          // degrees over 2 × kCornerReach that make a corner
constexpr std::size_t kCornerReach = 8;       // samples (20 m) either side
constexpr std::size_t kCornersApart = 24;     // samples (60 m) between the apexes of two lined corners
constexpr std::size_t kMaxCorners = 4;
constexpr long kRowStep = 5;                  // samples (12.5 m) between the hoardings of a row
constexpr float kRoadClearance = 2.2f;        // m from any road's edge to the nearest point of a board
constexpr float kLampClearance = 4.0f;        // m
constexpr float kTreeClearance = 4.5f;        // m; pines nearer than this are cleared
constexpr float kBlockClearance = 1.0f;       // m from a container's or shed's side
constexpr float kStartClearance = 20.0f;      // m
constexpr float kMaxGroundStep = 1.5f;        // m of ground height under one board

/// A board seen from above: its middle, the unit vector along its face, half its width.
struct Board {
    glm::vec2 middle;
    glm::vec2 across;
    float halfWidth;
};

std::size_t wrap(const TrackPlan& plan, long i) {
    const long n = static_cast<long>(plan.centre.size());
    return static_cast<std::size_t>(plan.loop ? ((i % n) + n) % n : std::clamp(i, 0L, n - 1));
}

/// Samples between i and j along the road.
std::size_t apart(const TrackPlan& plan, std::size_t i, std::size_t j) {
    const std::size_t d = i > j ? i - j : j - i;
    return plan.loop ? std::min(d, plan.centre.size() - d) : d;
}

glm::vec3 alongRoad(const TrackPlan& plan, std::size_t i) {
    const glm::vec3 right = roadRight(plan, i);
    return {-right.z, 0.0f, right.x};
}

/// Degrees the road turns from `reach` samples before i to as many after; positive to the right.
float turnAt(const TrackPlan& plan, std::size_t i, std::size_t reach) {
    const std::size_t from = wrap(plan, static_cast<long>(i) - static_cast<long>(reach));
    const glm::vec3 after = alongRoad(plan, wrap(plan, static_cast<long>(i) + static_cast<long>(reach)));
    return glm::degrees(std::atan2(glm::dot(after, roadRight(plan, from)), glm::dot(after, alongRoad(plan, from))));
}

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

float distanceToBlock(const Block& block, glm::vec2 p) {
    const float yaw = glm::radians(block.yaw);
    const glm::vec2 d = p - flat(block.base);
    const glm::vec2 local{d.x * std::cos(yaw) - d.y * std::sin(yaw), d.x * std::sin(yaw) + d.y * std::cos(yaw)};
    const glm::vec2 outside = glm::max(glm::abs(local) - glm::vec2(block.size.x, block.size.z) * 0.5f, glm::vec2(0.0f));
    return glm::length(outside);
}

std::vector<glm::vec2> pointsOf(const Board& board) {
    std::vector<glm::vec2> points;
    for (const float t : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) points.push_back(board.middle + board.across * (t * board.halfWidth));
    return points;
}

bool overlaps(const Board& a, const Board& b) { return glm::distance(a.middle, b.middle) < a.halfWidth + b.halfWidth + 0.5f; }

class AdvertPlacer {
public:
    explicit AdvertPlacer(TrackPlan& plan) : m_plan(plan) {}

    void billboardsBesideStraights() {
        float side = 1.0f;
        std::optional<std::size_t> last;
        for (std::size_t i = kStraightReach; i + (m_plan.loop ? 0 : kStraightReach) < m_plan.centre.size(); ++i) {
            if (m_plan.billboards.size() >= kMaxBillboards) return;
            if (last && apart(m_plan, i, *last) < kBillboardEvery) continue;
            if (std::abs(turnAt(m_plan, i, kStraightReach)) > kStraightTurn) continue;
            for (const float s : {side, -side}) {
                if (tryBillboard(i, s)) {
                    last = i;
                    side = -s;
                    break;
                }
            }
        }
    }

    void hoardingsOutsideCorners() {
        std::vector<std::pair<float, std::size_t>> candidates;
        for (std::size_t i = 0; i < m_plan.centre.size(); ++i) {
            const float turn = turnAt(m_plan, i, kCornerReach);
            if (std::abs(turn) >= kCornerTurn) candidates.emplace_back(std::abs(turn), i);
        }
        // The sharpest first; ties in road order, so that a plan always gives the same boards.
        std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<std::size_t> apexes;
        for (const auto& [turn, i] : candidates) {
            if (apexes.size() >= kMaxCorners) break;
            if (std::any_of(apexes.begin(), apexes.end(), [&](std::size_t a) { return apart(m_plan, a, i) < kCornersApart; })) continue;
            apexes.push_back(i);
            const float outside = turnAt(m_plan, i, kCornerReach) > 0.0f ? -1.0f : 1.0f;
            for (const long step : {-kRowStep, 0L, kRowStep}) tryHoarding(wrap(m_plan, static_cast<long>(i) + step), outside);
        }
    }

    void hoardingsAtTheFinish() {
        if (m_plan.finishZ <= 0.0f) return;
        const auto at = std::find_if(m_plan.centre.begin(), m_plan.centre.end(), [&](const glm::vec3& c) { return c.z >= m_plan.finishZ; });
        const long finish = static_cast<long>(at - m_plan.centre.begin());
        for (const long step : {-10L, -6L, 6L, 10L}) {
            for (const float side : {-1.0f, 1.0f}) tryHoarding(wrap(m_plan, finish + step), side);
        }
    }

    /// Pines where a board now stands go.
    void clearTrees() {
        std::vector<glm::vec2> points;
        for (const Board& board : m_boards) {
            const std::vector<glm::vec2> p = pointsOf(board);
            points.insert(points.end(), p.begin(), p.end());
        }
        std::erase_if(m_plan.trees, [&](const Placement& tree) {
            return std::any_of(points.begin(), points.end(),
                               [&](glm::vec2 p) { return glm::distance(p, flat(tree.position)) < kTreeClearance; });
        });
    }

private:
    float edge() const { return m_plan.roadWidth * 0.5f; }
    bool snowBanks() const { return m_plan.kind == TrackKind::SnowCourse; }

    bool tryBillboard(std::size_t i, float side) {
        const glm::vec3 right = roadRight(m_plan, i);
        const float turn = glm::radians(kBillboardTurn);
        // Facing the road, turned back towards the driver coming up to it.
        const glm::vec3 facing = glm::normalize(-side * right * std::cos(turn) - alongRoad(m_plan, i) * std::sin(turn));
        const float offset = edge() + (snowBanks() ? 7.5f : 6.0f);
        return tryBoard(m_plan.billboards, m_plan.centre[i] + right * (side * offset), facing, kBillboardHalfWidth);
    }

    bool tryHoarding(std::size_t i, float side) {
        const glm::vec3 right = roadRight(m_plan, i);
        const float offset = edge() + (snowBanks() ? 5.6f : 3.2f);
        return tryBoard(m_plan.hoardings, m_plan.centre[i] + right * (side * offset), -side * right, kHoardingHalfWidth);
    }

    /// A board at `at` whose face looks along `facing`, when the spot is clear.
    bool tryBoard(std::vector<Placement>& into, glm::vec3 at, glm::vec3 facing, float halfWidth) {
        const Board board{flat(at), glm::normalize(glm::vec2(facing.z, -facing.x)), halfWidth};
        if (!clear(board)) return false;
        float lowest = std::numeric_limits<float>::max(), highest = std::numeric_limits<float>::lowest();
        for (const glm::vec2 p : pointsOf(board)) {
            const float h = groundHeight(m_plan, p);
            lowest = std::min(lowest, h);
            highest = std::max(highest, h);
        }
        if (highest - lowest > kMaxGroundStep) return false;
        // Posts sunk a little into the lowest ground under the board.
        into.push_back({{at.x, lowest - 0.15f, at.z}, glm::degrees(std::atan2(facing.x, facing.z)), 0});
        m_boards.push_back(board);
        return true;
    }

    bool clear(const Board& board) const {
        if (std::any_of(m_boards.begin(), m_boards.end(), [&](const Board& other) { return overlaps(board, other); })) return false;
        for (const Placement& start : m_plan.starts) {
            if (glm::distance(flat(start.position), board.middle) < kStartClearance) return false;
        }
        for (const glm::vec2 p : pointsOf(board)) {
            if (p.x < m_plan.groundMin.x + 2.0f || p.x > m_plan.groundMax.x - 2.0f || p.y < m_plan.groundMin.y + 2.0f ||
                p.y > m_plan.groundMax.y - 2.0f) {
                return false;
            }
            if (nearestRoad(m_plan, p).distance < edge() + kRoadClearance) return false;
            for (const Placement& lamp : m_plan.lamps) {
                if (glm::distance(flat(lamp.position), p) < kLampClearance) return false;
            }
            for (const Block& block : m_plan.blocks) {
                if (distanceToBlock(block, p) < kBlockClearance) return false;
            }
        }
        return true;
    }

    TrackPlan& m_plan;
    std::vector<Board> m_boards;
};

}  // namespace

void placeAdverts(TrackPlan& plan) {
    AdvertPlacer placer(plan);
    placer.hoardingsOutsideCorners();
    placer.hoardingsAtTheFinish();
    placer.billboardsBesideStraights();
    placer.clearTrees();
}

}  // namespace content::tracks
