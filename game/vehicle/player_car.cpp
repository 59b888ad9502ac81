/*
 * Looks the car up afresh by tag, giving null also when the tagged object has no `Car`.
 */
#include "game/vehicle/player_car.hpp"

#include "engine/core/engine.hpp"
#include "game/vehicle/car.hpp"

namespace game {

Car* findPlayerCar(engine::Engine& engine) {
    engine::GameObject* player = engine.findWithTag("Player");
    return player ? player->getComponent<Car>() : nullptr;
}

}  // namespace game
