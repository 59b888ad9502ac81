#pragma once
// `CarMovement`: a background car driving a loop of waypoints (see
// waypoint_route.hpp). It is moved, not simulated: its body, if any, is
// kinematic, so it pushes the player's car aside without being pushed. Its
// orientation is left to `FaceTravel`.
//
// On an empty road it keeps `moveSpeed`. It brakes, evenly and in time to
// stop a gap short, for whatever stands on its path ahead: another
// background car or the player's car (the object tagged "Player" with a
// rigid body). Before it drives into a `TrafficJunction` on its route it asks
// for it and waits at the edge until it is given, so that cars from several
// roads take turns at a crossing; it lets it go once it has driven out.

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object_ref.hpp"

namespace game {

class TrafficJunction;
struct RouteAhead;

class CarMovement : public engine::Reflected<CarMovement, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "CarMovement";
    static void reflect(engine::TypeBuilder<CarMovement>& t);

    std::vector<engine::GameObject*> waypoints;  ///< the loop, in order (their world positions)
    float moveSpeed = 5.0f;                      ///< m/s on an empty road
    int currentWaypointIndex = 0;                ///< the waypoint being approached
    float speed = 0.0f;                          ///< m/s now: moveSpeed, or less while it gives way

    void start() override;
    void update(float dt) override;
    void onDisable() override;

private:
    /// Metres it may still drive before it must stand.
    float roomAhead(const RouteAhead& path);
    float roomAtJunctions(const RouteAhead& path);
    void leaveJunctionsDrivenOut();
    /// Fills m_way with points on its path across `junction`, whose edge is `toEdge` m ahead.
    void wayAcross(const TrafficJunction& junction, float toEdge);

    std::vector<engine::Ref<TrafficJunction>> m_junctions;  ///< the scene's, found at start
    struct Held {
        engine::Ref<TrafficJunction> junction;
        bool entered = false;  ///< let go once it has been in and is out again
    };
    std::vector<Held> m_held;
    engine::Ref<TrafficJunction> m_waitingAt;
    std::vector<engine::Vec2> m_way;
};

}  // namespace game
