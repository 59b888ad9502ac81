#pragma once
// The menu scene's entry to driving until the full garage exists: the stored
// car stands on show, and Return (or the Drive button) starts City1.

#include "engine/core/behaviour.hpp"

namespace game {

class MenuStart : public engine::Reflected<MenuStart, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "MenuStart";
    static void reflect(engine::TypeBuilder<MenuStart>& t);

    void update(float dt) override;
    /// Loads City1 with the stored car.
    void Drive();
};

}  // namespace game
