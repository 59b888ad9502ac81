#pragma once
// Triggers that react to the player's car: a contact counts when the
// collider's own object, or the body it is part of, is tagged "Player".

namespace engine {
class Component;
}

namespace game {

bool isPlayerCollider(engine::Component& collider);

}  // namespace game
