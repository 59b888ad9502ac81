#pragma once
// Travel along a loop of waypoints, shared by the moving props: each frame
// the prop moves straight towards the current waypoint by at most its speed
// × the frame time, landing exactly on it; the frame after it has landed the
// next waypoint (the first after the last) becomes current, so the prop
// rests one frame on each.

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"

namespace game {

/// Advances `index` when `position` stands on the current waypoint, then
/// returns the position one step of `maxStep` metres towards it. A route
/// without waypoints (or a waypoint that is gone) leaves the position as it is.
engine::Vec3 followRoute(const std::vector<engine::GameObject*>& waypoints, int& index, engine::Vec3 position,
                         float maxStep);

}  // namespace game
