/*
 * Steps a prop along its waypoint loop and looks ahead along the same loop on the ground plane.
 * followRoute moves the position and advances the caller's index; routeAhead only reads them and
 * builds a path of points, which project and pointAt then measure by distance from its start.
 */
#include "game/props/waypoint_route.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

namespace game {
namespace {

constexpr float kOnWaypoint = 1e-10f;  // m², squared distance that counts as standing on it

}  // namespace

engine::Vec3 followRoute(const std::vector<engine::GameObject*>& waypoints, int& index, engine::Vec3 position,
                         float maxStep) {
    if (waypoints.empty()) return position;
    if (index < 0 || index >= static_cast<int>(waypoints.size())) index = 0;
    // Reads `index` afresh at each call, so after the advance below it yields the next waypoint.
    const auto target = [&] { return waypoints[static_cast<std::size_t>(index)]; };
    if (target() && glm::dot(target()->transform().position() - position, target()->transform().position() - position) <
                        kOnWaypoint) {
        index = (index + 1) % static_cast<int>(waypoints.size());
    }
    if (!target()) return position;
    const engine::Vec3 goal = target()->transform().position();
    const engine::Vec3 towards = goal - position;
    const float distance = glm::length(towards);
    // Returning the goal itself lands exactly on it, and also avoids dividing by a zero distance.
    if (distance <= maxStep) return goal;
    return position + towards / distance * maxStep;
}

RouteAhead routeAhead(const std::vector<engine::GameObject*>& waypoints, int index, engine::Vec3 position,
                      float length) {
    RouteAhead path;
    path.points[0] = ground(position);
    path.count = 1;
    const int n = static_cast<int>(waypoints.size());
    if (n == 0) return path;
    if (index < 0 || index >= n) index = 0;
    float left = length;
    // Each waypoint is used at most once, so a short loop can give a path shorter than `length`.
    for (int k = 0; k < n && left > 0.0f && path.count < RouteAhead::kMaxPoints; ++k) {
        const engine::GameObject* waypoint = waypoints[static_cast<std::size_t>((index + k) % n)];
        if (!waypoint) break;
        const engine::Vec2 from = path.points[path.count - 1];
        const engine::Vec2 to = ground(waypoint->transform().position());
        const float leg = glm::distance(from, to);
        if (leg < 1e-4f) continue;  // standing on it: the next leg starts here
        path.legs[path.count - 1] = (index + k) % n;
        // The last leg is cut to what remains: with length 10 and two legs of 6 m, the second ends
        // 4/6 of the way along.
        path.points[path.count++] = leg <= left ? to : from + (to - from) * (left / leg);
        left -= leg;
    }
    return path;
}

// On a path (0,0), (10,0), (10,10), the point (12,4) is 4.47 m from the first segment and 2 m from
// the second, so along is 14 and lateral 2. `out` is filled even when the result is false because
// the point lies behind or beyond.
bool RouteAhead::project(engine::Vec2 point, float beyond, Projection& out) const {
    bool found = false;
    float start = 0.0f;
    for (std::size_t k = 0; k + 1 < count; ++k) {
        const engine::Vec2 a = points[k];
        const engine::Vec2 segment = points[k + 1] - a;
        const float length = glm::length(segment);
        const engine::Vec2 direction = segment / length;
        // Past its ends only the path's own ends run on; between two
        // segments the corner itself is the nearest point.
        float t = glm::dot(point - a, direction);
        if (k > 0) t = std::max(t, 0.0f);
        if (k + 2 < count) t = std::min(t, length);
        const float lateral = glm::distance(point, a + direction * t);
        if (!found || lateral < out.lateral) {
            out = {start + t, lateral, direction};
            found = true;
        }
        start += length;
    }
    return found && out.along > 0.0f && out.along <= start + beyond;
}

// Needs at least one point, which routeAhead provides. A negative `along` gives the start.
engine::Vec2 RouteAhead::pointAt(float along) const {
    for (std::size_t k = 0; k + 1 < count; ++k) {
        const float length = glm::distance(points[k], points[k + 1]);
        if (along <= length) return points[k] + (points[k + 1] - points[k]) * (std::max(along, 0.0f) / length);
        along -= length;
    }
    return points[count - 1];
}

}  // namespace game
