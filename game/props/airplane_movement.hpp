#pragma once
// `AirplaneMovement`: an aeroplane flying a loop of waypoints (see
// waypoint_route.hpp) whose nose keeps turning, a tenth of the way each
// frame, towards `startPoint` rather than along its route, so a leg that
// leads away from that point is flown tail first.

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"

namespace game {

class AirplaneMovement : public engine::Reflected<AirplaneMovement, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "AirplaneMovement";
    static void reflect(engine::TypeBuilder<AirplaneMovement>& t);

    std::vector<engine::GameObject*> waypoints;  ///< the loop, in order (their world positions)
    float moveSpeed = 5.0f;                      ///< m/s
    engine::GameObject* startPoint = nullptr;    ///< what the nose turns to
    int currentWaypointIndex = 0;                ///< the waypoint being approached

    void update(float dt) override;
};

}  // namespace game
