// The settings screen beyond the two volume sliders: gearbox, steering,
// graphics preset, shadows, the race stake and the online server. Each is
// stored the moment it changes (the server once its edit ends and only when
// it is well formed); the graphics preset and the shadows also apply at once.

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/render/components/light_component.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/garage/menu_new.hpp"
#include "game/garage/server_address.hpp"
#include "game/util/graphic_settings.hpp"

namespace game {
namespace {

constexpr int kGraphicsLevels = 3;
constexpr const char* kGraphicsNames[kGraphicsLevels] = {"LOW", "MEDIUM", "HIGH"};

/// The race's opponent gets the player's power plus r × stake / 100 with r in 1..2, less 5.
std::string stakeText(int stake) {
    if (stake <= 0) return "Race stake: none (rival 5 HP down)";
    return fmt::format("Race stake: win +{}$, rival +{} to {} HP", stake, stake / 100 - 5, stake * 2 / 100 - 5);
}

}  // namespace

void MenuNew::showSettings() {
    const engine::PrefsStore& prefs = engine().prefs();
    if (gearbox_toggle) gearbox_toggle->setIsOn(prefs.getInt("ManualGearbox") == 1);
    if (tilt_toggle) tilt_toggle->setIsOn(prefs.getInt("ControlsMode") == 1);
    if (shadows_toggle) shadows_toggle->setIsOn(prefs.getInt("NoShadows") != 1);
    const int level = prefs.getInt("GraphicsLevel");
    if (graphics_text) graphics_text->text = level >= 0 && level < kGraphicsLevels ? kGraphicsNames[level] : "CUSTOM";
    if (prize_text) prize_text->text = stakeText(prefs.getInt("Prize"));
    if (server_field) server_field->setText(prefs.getString("ServerAddress"));
}

void MenuNew::SetManualGearbox(bool manual) { engine().prefs().setInt("ManualGearbox", manual ? 1 : 0); }

void MenuNew::SetTiltSteering(bool tilt) { engine().prefs().setInt("ControlsMode", tilt ? 1 : 0); }

void MenuNew::SetShadows(bool on) {
    engine().prefs().setInt("NoShadows", on ? 0 : 1);
    if (engine::GameObject* light = engine().findWithTag("Light")) {
        if (auto* sun = light->getComponent<engine::render::LightComponent>()) {
            sun->shadows = on ? engine::render::ShadowMode::Soft : engine::render::ShadowMode::None;
        }
    }
}

void MenuNew::NextGraphicsLevel() {
    engine::PrefsStore& prefs = engine().prefs();
    const int level = prefs.getInt("GraphicsLevel");
    prefs.setInt("GraphicsLevel", level >= 0 && level < kGraphicsLevels - 1 ? level + 1 : 0);
    if (auto* graphics = engine().findObjectOfType<GraphicSettings>()) graphics->SetGraphics();
    showSettings();
    play(Click_Simple);
}

void MenuNew::NextPrize() {
    if (prize_stakes.empty()) return;
    engine::PrefsStore& prefs = engine().prefs();
    const auto now = std::find(prize_stakes.begin(), prize_stakes.end(), prefs.getInt("Prize"));
    const auto next = now == prize_stakes.end() || now + 1 == prize_stakes.end() ? prize_stakes.begin() : now + 1;
    prefs.setInt("Prize", *next);
    showSettings();
    play(Click_Simple);
}

void MenuNew::SetServerAddress(std::string address) {
    const std::string_view entry = trimmed(address);
    if (const std::optional<std::string> problem = serverAddressProblem(entry)) {
        if (server_message) server_message->text = *problem;
        play(Click_Error);
        return;
    }
    engine().prefs().setString("ServerAddress", std::string(entry));
    if (server_message) {
        server_message->text = entry.empty() ? "Online play uses this computer." : "Saved. Used the next time you go online.";
    }
}

}  // namespace game
