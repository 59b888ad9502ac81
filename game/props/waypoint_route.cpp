#include "game/props/waypoint_route.hpp"

#include <glm/geometric.hpp>

namespace game {
namespace {

constexpr float kOnWaypoint = 1e-10f;  // m², squared distance that counts as standing on it

}  // namespace

engine::Vec3 followRoute(const std::vector<engine::GameObject*>& waypoints, int& index, engine::Vec3 position,
                         float maxStep) {
    if (waypoints.empty()) return position;
    if (index < 0 || index >= static_cast<int>(waypoints.size())) index = 0;
    const auto target = [&] { return waypoints[static_cast<std::size_t>(index)]; };
    if (target() && glm::dot(target()->transform().position() - position, target()->transform().position() - position) <
                        kOnWaypoint) {
        index = (index + 1) % static_cast<int>(waypoints.size());
    }
    if (!target()) return position;
    const engine::Vec3 goal = target()->transform().position();
    const engine::Vec3 towards = goal - position;
    const float distance = glm::length(towards);
    if (distance <= maxStep) return goal;
    return position + towards / distance * maxStep;
}

}  // namespace game
