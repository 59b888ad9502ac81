#include "game/props/car_movement.hpp"

#include "game/props/waypoint_route.hpp"

namespace game {

void CarMovement::reflect(engine::TypeBuilder<CarMovement>& t) {
    t.field("waypoints", &CarMovement::waypoints)
        .field("moveSpeed", &CarMovement::moveSpeed)
        .field("currentWaypointIndex", &CarMovement::currentWaypointIndex);
}

void CarMovement::update(float dt) {
    engine::Transform& car = gameObject().transform();
    car.setPosition(followRoute(waypoints, currentWaypointIndex, car.position(), moveSpeed * dt));
}

}  // namespace game
