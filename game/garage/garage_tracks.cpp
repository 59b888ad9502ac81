// The track screen: one level at a time with its picture; an owned level
// races at once, another is bought first when the money suffices.

#include <filesystem>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/garage/garage_text.hpp"
#include "game/garage/menu_new.hpp"
#include "game/garage/wallet.hpp"

namespace game {
namespace {

/// The scene name a track picture stands for: the last part of its path.
std::string sceneOf(const std::string& picture) { return std::filesystem::path(picture).filename().string(); }

std::string trackKey(int index) { return "Track" + formatWhole(index); }

}  // namespace

void MenuNew::GoTracks() {
    MainMenuMode = false;
    SelectionMode = false;
    TracksMode = true;
    current_track = -1;
    NextTrack();
}

void MenuNew::NextTrack() {
    if (stepWithin(current_track, 1, static_cast<int>(tracks_icon.size()) - 1)) showTrack();
    play(Click_Simple);
}

void MenuNew::PrevTrack() {
    if (stepWithin(current_track, -1, static_cast<int>(tracks_icon.size()) - 1)) showTrack();
    play(Click_Simple);
}

void MenuNew::showTrack() {
    if (current_track < 0 || current_track >= static_cast<int>(tracks_icon.size())) return;
    const std::string& picture = tracks_icon[static_cast<std::size_t>(current_track)];
    const bool owned = engine().prefs().getInt(trackKey(current_track)) == 1;
    const auto index = static_cast<std::size_t>(current_track);
    if (track_price) {
        track_price->text = owned ? sceneOf(picture) : formatCredits(index < tracks_price.size() ? tracks_price[index] : 0);
    }
    if (go_track_text) go_track_text->text = owned ? "RACE" : "BUY";
    if (current_track_icon) current_track_icon->sprite = picture;
}

void MenuNew::SelectTrack() {
    if (current_track < 0 || current_track >= static_cast<int>(tracks_icon.size())) return;
    const auto index = static_cast<std::size_t>(current_track);
    const std::string scene = sceneOf(tracks_icon[index]);
    engine::PrefsStore& prefs = engine().prefs();
    if (prefs.getInt(trackKey(current_track)) == 1) {
        GoTrack(scene);
        return;
    }
    // A level without a price is not for sale.
    if (index >= tracks_price.size() || !spendCash(prefs, tracks_price[index])) {
        play(Click_Error);
        return;
    }
    prefs.setInt(trackKey(current_track), 1);
    commitPurchase(prefs);
    GoTrack(scene);
    play(Click_Buy);
}

void MenuNew::GoTrack(std::string name) {
    play(Click_Simple);
    if (engine().buildIndexOf(name) < 0) {
        engine::log::error("the track list names the scene \"{}\", which is not in the build", name);
        return;
    }
    engine().loadScene(name);
}

}  // namespace game
