/*
 * Keeps two lists of claims, the cars let into the square and those waiting, and works out where
 * points and routes lie relative to it. A car calls request until it returns true, and its claim
 * then blocks conflicting ways until release.
 */
#include "game/props/traffic_junction.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/game_object.hpp"

namespace game {

void TrafficJunction::reflect(engine::TypeBuilder<TrafficJunction>& t) {
    t.field("size", &TrafficJunction::size).field("stopLine", &TrafficJunction::stopLine);
}

engine::Vec2 TrafficJunction::centre() const {
    const engine::Vec3 p = gameObject().transform().position();
    return {p.x, p.z};
}

namespace {

constexpr float kClearance = 2.4f;  // m between two ways' centre lines that lets two cars pass side by side

}  // namespace

bool TrafficJunction::holds(const void* car) const {
    return std::any_of(m_holders.begin(), m_holders.end(), [&](const Claim& c) { return c.car == car; });
}

// Compares every pair of sampled points. Straight ways 3 m apart never come within 2.4 m, so they
// are clear; an empty way is clear of everything.
bool TrafficJunction::clear(const Claim& a, const Claim& b) {
    for (const engine::Vec2 p : a.way) {
        for (const engine::Vec2 q : b.way) {
            if (glm::distance(p, q) < kClearance) return false;
        }
    }
    return true;
}

bool TrafficJunction::request(const void* car, bool alreadyInside, const std::vector<engine::Vec2>& way) {
    if (holds(car)) return true;
    auto queued = std::find_if(m_waiting.begin(), m_waiting.end(), [&](const Claim& c) { return c.car == car; });
    if (queued == m_waiting.end()) queued = m_waiting.insert(m_waiting.end(), {car, way});
    // Asking again keeps the car's place in the queue but refreshes its way.
    queued->way = way;
    const auto clearOf = [&](const Claim& other) { return clear(*queued, other); };
    // The second check stops short of the car's own claim, so only earlier ones count. The third
    // in line needs a way clear of all holders and of the first two.
    const bool mayGo = alreadyInside || (std::all_of(m_holders.begin(), m_holders.end(), clearOf) &&
                                         std::all_of(m_waiting.begin(), queued, clearOf));
    if (!mayGo) return false;
    // The claim is moved out before the erase, which invalidates `queued`.
    m_holders.push_back(std::move(*queued));
    m_waiting.erase(queued);
    return true;
}

void TrafficJunction::release(const void* car) {
    std::erase_if(m_holders, [&](const Claim& c) { return c.car == car; });
    // A car that gives up while waiting must leave the queue too, or its claim would hold back
    // later cars.
    std::erase_if(m_waiting, [&](const Claim& c) { return c.car == car; });
}

void TrafficJunction::onDisable() {
    m_holders.clear();
    m_waiting.clear();
}

float TrafficJunction::distanceTo(engine::Vec2 point) const {
    // With size 14 and the centre at the origin, (10, 11) lies (3, 4) outside, so 5 m away.
    const engine::Vec2 outside = glm::max(glm::abs(point - centre()) - engine::Vec2(size * 0.5f), engine::Vec2(0.0f));
    return glm::length(outside);
}

bool TrafficJunction::entry(engine::Vec2 a, engine::Vec2 b, float& share) const {
    // Slabs: the part of the segment inside each pair of the square's sides.
    const engine::Vec2 low = centre() - engine::Vec2(size * 0.5f), high = centre() + engine::Vec2(size * 0.5f);
    // Starting from 0..1 keeps the result on the segment. For a square from -7 to 7, a = (-17, 0)
    // and b = (3, 0) give 0.5 and 1.2 on x, so share is 0.5.
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        const float d = b[axis] - a[axis];
        if (std::abs(d) < 1e-6f) {
            if (a[axis] < low[axis] || a[axis] > high[axis]) return false;
            continue;
        }
        float t0 = (low[axis] - a[axis]) / d, t1 = (high[axis] - a[axis]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    share = enter;
    return true;
}

}  // namespace game
