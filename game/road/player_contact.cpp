/*
 * Tests the collider's own tag first, then the tag of the rigid body it is attached to.
 */
#include "game/road/player_contact.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/components/collider_component.hpp"
#include "engine/physics/components/rigid_body_component.hpp"

namespace game {

bool isPlayerCollider(engine::Component& collider) {
    if (collider.gameObject().tag == "Player") return true;
    // A component of another type casts to null and can match only by its own tag.
    auto* part = dynamic_cast<engine::physics::ColliderComponent*>(&collider);
    const engine::physics::RigidBodyComponent* body = part ? part->attachedRigidbody() : nullptr;
    return body && body->gameObject().tag == "Player";
}

}  // namespace game
