/*
 * Moves the aeroplane along its route first, then turns its nose from the position just reached.
 * Without a startPoint it still flies but keeps its rotation.
 */
#include "game/props/airplane_movement.hpp"

#include <glm/gtc/quaternion.hpp>

#include "game/props/waypoint_route.hpp"

namespace game {
namespace {

constexpr float kTurnShare = 0.1f;  // of the way to facing startPoint, per frame

}  // namespace

void AirplaneMovement::reflect(engine::TypeBuilder<AirplaneMovement>& t) {
    t.field("waypoints", &AirplaneMovement::waypoints)
        .field("moveSpeed", &AirplaneMovement::moveSpeed)
        .field("startPoint", &AirplaneMovement::startPoint)
        .field("currentWaypointIndex", &AirplaneMovement::currentWaypointIndex);
}

void AirplaneMovement::update(float dt) {
    engine::Transform& plane = gameObject().transform();
    plane.setPosition(followRoute(waypoints, currentWaypointIndex, plane.position(), moveSpeed * dt));
    if (!startPoint) return;
    const engine::Vec3 towards = startPoint->transform().position() - plane.position();
    // Within 0.00001 m of startPoint there is no usable direction to look along.
    if (glm::dot(towards, towards) < 1e-10f) return;
    // The share is not scaled by dt: ten frames leave about 35% of the angle to a fixed heading.
    plane.setRotation(glm::slerp(plane.rotation(), engine::lookRotation(towards, engine::kUp), kTurnShare));
}

}  // namespace game
