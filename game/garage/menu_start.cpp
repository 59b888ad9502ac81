/*
 * Runs the start menu, whose settings are kept in the preferences store and not in the behaviour
 * itself. On start it makes sure a music volume is stored, shows it on the slider and creates the
 * music player if the scene has none. The setters write straight to the store, and only the master
 * volume also takes effect here at once.
 */
#include "game/garage/menu_start.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/store/prefs_store.hpp"

namespace game {

void MenuStart::reflect(engine::TypeBuilder<MenuStart>& t) {
    t.field("music", &MenuStart::music)
        .field("music_slider", &MenuStart::music_slider)
        .method("Drive", &MenuStart::Drive)
        .method("SetVolume", &MenuStart::SetVolume)
        .method("SetMusicVolume", &MenuStart::SetMusicVolume)
        .method("SetManualGearbox", &MenuStart::SetManualGearbox)
        .method("SetPlayerName", &MenuStart::SetPlayerName);
}

void MenuStart::start() {
    engine::PrefsStore& prefs = engine().prefs();
    // Stands in for the garage's first-run set-up, which stores full music volume:
    // without it a fresh install would stay silent.
    if (!prefs.hasKey("MusicVolume")) prefs.setFloat("MusicVolume", 1.0f);
    // Must follow the default above, or a first run would show whatever the store returns for a
    // missing key.
    if (music_slider) music_slider->setValue(prefs.getFloat("MusicVolume"));
    // The tag test prevents a second player, and so doubled music, when the menu is opened again
    // while the first still exists.
    if (music && !engine().findWithTag("Music")) engine().instantiate(*music, engine::Vec3(0.0f), engine::kIdentity);
}

void MenuStart::update(float) {
    if (engine().input().getKeyDown(engine::Key::Return)) Drive();
}

void MenuStart::Drive() { engine().loadScene("City1"); }

void MenuStart::SetVolume(float volume) {
    // Clamped once before both uses, so the stored value and the listener agree: 1.3 is saved and
    // applied as 1.0.
    volume = std::clamp(volume, 0.0f, 1.0f);
    engine().prefs().setFloat("Volume", volume);
    engine().setListenerVolume(volume);
}

void MenuStart::SetMusicVolume(float volume) {
    engine().prefs().setFloat("MusicVolume", std::clamp(volume, 0.0f, 1.0f));
}

void MenuStart::SetManualGearbox(bool manual) { engine().prefs().setInt("ManualGearbox", manual ? 1 : 0); }

void MenuStart::SetPlayerName(std::string name) { engine().prefs().setString("PlayerName", name); }

}  // namespace game
