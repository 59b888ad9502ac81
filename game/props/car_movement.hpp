#pragma once
// `CarMovement`: a background car driving a loop of waypoints at a steady
// speed (see waypoint_route.hpp). It is moved, not simulated: its body, if
// any, is kinematic, so it pushes the player's car aside without being pushed.
// Its orientation is left to the scene (a route's waypoints are laid out so
// that the car's `CarHeading` turns it along the way).

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"

namespace game {

class CarMovement : public engine::Reflected<CarMovement, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "CarMovement";
    static void reflect(engine::TypeBuilder<CarMovement>& t);

    std::vector<engine::GameObject*> waypoints;  ///< the loop, in order (their world positions)
    float moveSpeed = 5.0f;                      ///< m/s
    int currentWaypointIndex = 0;                ///< the waypoint being approached

    void update(float dt) override;
};

}  // namespace game
