#pragma once
// The spawn point of a driving level: creates the car the player selected in
// the garage when the level opens, through the network service when online
// and as a local copy otherwise.

#include <memory>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"

namespace game {

class Spawn : public engine::Reflected<Spawn, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "Spawn";
    static void reflect(engine::TypeBuilder<Spawn>& t);

    /// Interest group networked cars are created in.
    static constexpr int kCarGroup = 1;

    /// The level's snow factor, copied into the car (lowers tyre grip); 0 = dry.
    float Snow = 0.0f;
    /// A night level: the car's "Headlights" child is switched on.
    bool Night = false;
    /// One template per purchasable car, in the garage's car order.
    std::vector<std::shared_ptr<engine::ObjectTemplate>> Cars;
    /// The car this spawn point created.
    engine::Ref<engine::GameObject> car;
    /// A spawn point in a menu scene: the car is shown, not driven.
    bool menu = false;

    void start() override;

    /// Creates car `c` of `Cars` here and configures it.
    void SpawnCar(int c);
};

}  // namespace game
