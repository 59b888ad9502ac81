#pragma once
// Scatters cash pickups over a level when it opens: each child of this
// object is a marker, and one marker in five (a draw of 0..4 that comes up
// 3, from the engine's seeded generator) gets a copy of a template drawn
// uniformly from `items`, at the marker's world position, unrotated. Each
// visit to the level so yields a fresh set.

#include <memory>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/behaviour.hpp"

namespace game {

class CityItems : public engine::Reflected<CityItems, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "CityItems";
    static void reflect(engine::TypeBuilder<CityItems>& t);

    /// The pickup templates to choose from.
    std::vector<std::shared_ptr<engine::ObjectTemplate>> items;

    void start() override;
};

}  // namespace game
