#pragma once
// The menu scene until the full garage exists: the stored car stands on show,
// Return (or the Drive button) starts City1, and a small settings panel sets
// the master volume, the gearbox and the player's name.

#include <string>

#include "engine/core/behaviour.hpp"

namespace game {

class MenuStart : public engine::Reflected<MenuStart, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "MenuStart";
    static void reflect(engine::TypeBuilder<MenuStart>& t);

    void update(float dt) override;

    /// Loads City1 with the stored car.
    void Drive();
    /// "Volume" := volume (0..1), applied to the listener at once.
    void SetVolume(float volume);
    /// "ManualGearbox" := 1 for the manual gearbox with shift buttons, 0 for the automatic.
    void SetManualGearbox(bool manual);
    /// "PlayerName" := name, as shown to other players online.
    void SetPlayerName(std::string name);
};

}  // namespace game
