#pragma once
// The player's car: the `Car` on the object tagged "Player". A level's spawn
// point creates it in its own start(), so behaviours that start before it
// (or outlive a car swap) look again until it is there.

namespace engine {
class Engine;
}

namespace game {

class Car;

/// The car tagged "Player" in the running scenes, or null.
Car* findPlayerCar(engine::Engine& engine);

}  // namespace game
