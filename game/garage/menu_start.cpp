#include "game/garage/menu_start.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/store/prefs_store.hpp"

namespace game {

void MenuStart::reflect(engine::TypeBuilder<MenuStart>& t) {
    t.method("Drive", &MenuStart::Drive)
        .method("SetVolume", &MenuStart::SetVolume)
        .method("SetManualGearbox", &MenuStart::SetManualGearbox)
        .method("SetPlayerName", &MenuStart::SetPlayerName);
}

void MenuStart::update(float) {
    if (engine().input().getKeyDown(engine::Key::Return)) Drive();
}

void MenuStart::Drive() { engine().loadScene("City1"); }

void MenuStart::SetVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    engine().prefs().setFloat("Volume", volume);
    engine().setListenerVolume(volume);
}

void MenuStart::SetManualGearbox(bool manual) { engine().prefs().setInt("ManualGearbox", manual ? 1 : 0); }

void MenuStart::SetPlayerName(std::string name) { engine().prefs().setString("PlayerName", name); }

}  // namespace game
