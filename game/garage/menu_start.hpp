#pragma once
// The menu scene until the full garage exists: the stored car stands on show,
// Return (or the Drive button) starts City1, and a small settings panel sets
// the master volume, the music volume, the gearbox and the player's name.
// It creates the music player, which then lives for the whole run, when none
// exists yet.

#include <memory>
#include <string>

#include "engine/core/asset.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/ui/slider.hpp"

namespace game {

class MenuStart : public engine::Reflected<MenuStart, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "MenuStart";
    static void reflect(engine::TypeBuilder<MenuStart>& t);

    /// The music player's template.
    std::shared_ptr<engine::ObjectTemplate> music;
    /// Shows the stored "MusicVolume".
    engine::Ref<engine::ui::Slider> music_slider;

    void start() override;
    void update(float dt) override;

    /// Loads City1 with the stored car.
    void Drive();
    /// "Volume" := volume (0..1), applied to the listener at once.
    void SetVolume(float volume);
    /// "MusicVolume" := volume (0..1); the music player applies it while a display car is shown.
    void SetMusicVolume(float volume);
    /// "ManualGearbox" := 1 for the manual gearbox with shift buttons, 0 for the automatic.
    void SetManualGearbox(bool manual);
    /// "PlayerName" := name, as shown to other players online.
    void SetPlayerName(std::string name);
};

}  // namespace game
