/*
 * Plays randomly picked songs one after another and, on a root object, carries on across scene
 * loads. Each fixed step adjusts the sound to the player's car, slides the song label, and then
 * counts down `clip_time`, calling `NextTrack` when it has run out. `NextTrack` sets that clock
 * for the new clip and has `ShowSongName` start the label's own timer, which `moveLabel` counts
 * down.
 */
#include "game/util/random_song.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/store/prefs_store.hpp"
#include "engine/ui/text.hpp"

namespace game {

void random_song::reflect(engine::TypeBuilder<random_song>& t) {
    t.field("audio", &random_song::audio)
        .field("lowpass", &random_song::lowpass)
        .field("Songs", &random_song::Songs)
        .field("clip_time", &random_song::clip_time)
        .field("car", &random_song::car)
        .field("current_song_name", &random_song::current_song_name)
        .field("song_name_label", &random_song::song_name_label)
        .field("name_show_timer", &random_song::name_show_timer)
        .method("NextTrack", &random_song::NextTrack)
        .method("ShowSongName", &random_song::ShowSongName);
}

void random_song::awake() {
    if (gameObject().parent()) {
        engine::log::warning("random_song: {} is not a root object, so it cannot outlive the scene",
                             gameObject().path());
        return;
    }
    engine().dontDestroyOnLoad(gameObject());
}

void random_song::update(float) {
    // Polled once a frame, as fixed steps may run several times in a frame or not at all and so
    // repeat or miss a key press.
    if (engine().input().getKeyDown(engine::Key::M)) NextTrack();
}

void random_song::fixedUpdate() {
    followCar();
    moveLabel();
    if (clip_time > 0.0f) {
        if (trackSounding()) clip_time -= engine::Time::kFixedDeltaTime;
    } else {
        NextTrack();
    }
}

// A track still being made (on a cold start) waits silently for its samples;
// counting it down meanwhile would cut its end.
bool random_song::trackSounding() const {
    const auto* source = gameObject().getComponent<engine::audio::AudioSource>();
    // Without a source or a clip this is true, so that the second given to an empty slot still
    // counts down.
    return !source || !source->clip() || source->clip()->ready();
}

void random_song::NextTrack() {
    auto* source = gameObject().getComponent<engine::audio::AudioSource>();
    if (Songs.empty() || !source) {
        // With nothing to play `clip_time` is never refilled, so this is reached on every fixed
        // step; the flag keeps the log to one warning.
        if (!m_warnedNoSongs) {
            m_warnedNoSongs = true;
            engine::log::warning("random_song: {} has {}; no music plays", gameObject().path(),
                                 Songs.empty() ? "no Songs" : "no AudioSource");
        }
        return;
    }
    // Each pick ignores the previous one, so the same song can come twice running.
    const std::shared_ptr<engine::audio::AudioClip>& clip =
        Songs[static_cast<std::size_t>(engine().random().below(static_cast<int>(Songs.size())))];
    source->setClip(clip);
    source->Play();
    current_song_name = clip ? clip->name() : std::string();
    // An empty slot counts as a short silence rather than a track picked again every step.
    clip_time = clip ? static_cast<float>(clip->length()) : 1.0f;
    ShowSongName();
}

void random_song::ShowSongName() {
    // Searched for at each call, since this object can outlive the scene its label belongs to.
    // Without a label the timer is left alone too.
    engine::GameObject* label = engine().find("SongName");
    if (!label) return;
    name_show_timer = kNameShowSeconds;
    song_name_label.reset(label->getComponent<engine::ui::RectTransform>());
    // The first child carries the text; the second, if there is one, is what `moveLabel` pulses.
    if (label->children().empty()) return;
    if (auto* text = label->children().front()->getComponent<engine::ui::Text>()) text->text = current_song_name;
}

void random_song::followCar() {
    if (!car) {
        // Finding the car takes up this step; the sound follows it from the next one. The search
        // repeats while no car is held.
        if (engine::GameObject* player = engine().findWithTag("Player")) car.reset(player->getComponent<Car>());
        return;
    }
    if (car->Driveble) {
        if (!lowpass) return;
        // Driving off opens the filter at once, while standing closes the remaining gap by the
        // share `kMuffleRate` per step, so the muffling comes in gradually.
        if (car->Speed > kMovingSpeed) {
            lowpass->cutoffFrequency = kOpenCutoff;
        } else {
            lowpass->cutoffFrequency += (kStandingCutoff - lowpass->cutoffFrequency) * kMuffleRate;
        }
        return;
    }
    // A display car: the garage, where the music volume is set.
    if (audio) audio->setVolume(engine().prefs().getFloat("MusicVolume"));
    if (lowpass) lowpass->cutoffFrequency = kOpenCutoff;
}

void random_song::moveLabel() {
    engine::ui::RectTransform* label = song_name_label.get();
    if (!label) return;
    engine::Vec2& position = label->anchoredPosition;
    const auto& children = label->gameObject().children();
    if (name_show_timer > 0.0f) {
        // Covers a fixed share of the distance still left, so the label slows down as it arrives;
        // sliding out works the same way.
        position.x += (kLabelShownX - position.x) * kLabelInRate;
        if (children.size() > 1) {
            // `u` runs from 0 to 0.4 s and repeats, taking the scale from 1.0 up to 1.2 and back.
            // At a fixed time of 10.1 s, `u` is 0.1 and the scale 1.1.
            const float u = static_cast<float>(std::fmod(engine().time().fixedTime, 0.4));
            children[1]->transform().setLocalScale(engine::Vec3(1.2f - std::abs(u - 0.2f)));
        }
        name_show_timer -= engine::Time::kFixedDeltaTime;
    } else {
        position.x += (kLabelHiddenX - position.x) * kLabelOutRate;
    }
}

}  // namespace game
