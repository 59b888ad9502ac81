#pragma once
// Travel along a loop of waypoints, shared by the moving props: each frame
// the prop moves straight towards the current waypoint by at most its speed
// × the frame time, landing exactly on it; the frame after it has landed the
// next waypoint (the first after the last) becomes current, so the prop
// rests one frame on each.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"

namespace game {

/// Advances `index` when `position` stands on the current waypoint, then
/// returns the position one step of `maxStep` metres towards it. A route
/// without waypoints (or a waypoint that is gone) leaves the position as it is.
engine::Vec3 followRoute(const std::vector<engine::GameObject*>& waypoints, int& index, engine::Vec3 position,
                         float maxStep);

/// The next few metres of a route seen from the ground (x, z): the prop's
/// position, then the waypoints it will pass, cut at the length asked for.
struct RouteAhead {
    static constexpr std::size_t kMaxPoints = 6;
    std::array<engine::Vec2, kMaxPoints> points{};
    std::size_t count = 0;
    /// Waypoint index that segment k (points[k] to points[k + 1]) runs to.
    std::array<int, kMaxPoints> legs{};

    /// How far along the path the point lies and how far to the side of it,
    /// for the segment that comes nearest; false when it lies behind the start
    /// or beyond the end (by more than `beyond` metres).
    struct Projection {
        float along = 0.0f;    ///< m from the start
        float lateral = 0.0f;  ///< m, never negative
        engine::Vec2 direction{0.0f, 1.0f};
    };
    bool project(engine::Vec2 point, float beyond, Projection& out) const;
    /// The point `along` metres down the path (its end when it is shorter).
    engine::Vec2 pointAt(float along) const;
};

/// The path from `position` towards waypoint `index` and on round the loop,
/// `length` metres long (shorter when the loop has holes).
RouteAhead routeAhead(const std::vector<engine::GameObject*>& waypoints, int index, engine::Vec3 position,
                      float length);

/// A point on the ground plane.
inline engine::Vec2 ground(engine::Vec3 p) { return {p.x, p.z}; }

}  // namespace game
