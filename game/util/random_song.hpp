#pragma once
// `random_song`: the music player. One instance is created by the garage and
// kept across every scene load (tag "Music"); it plays random tracks from
// `Songs` one after another, slides the track's name in on the "SongName"
// label, and muffles the music with its low-pass filter while the player's
// car stands still. A display car (the garage's) instead gets the stored
// "MusicVolume" applied and the filter open.
//
// Track timing runs on physics steps, so a paused game (time scale 0) holds
// the current track's remaining time; it starts when the track's samples are
// there, not when it is picked.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_low_pass_filter.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/vehicle/car.hpp"

namespace game {

class random_song : public engine::Reflected<random_song, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "random_song";
    static void reflect(engine::TypeBuilder<random_song>& t);

    static constexpr float kOpenCutoff = 22000.0f;     ///< Hz: no filtering
    static constexpr float kStandingCutoff = 800.0f;   ///< Hz: the muffle a standing car eases toward
    static constexpr float kMuffleRate = 0.01f;        ///< share of the gap closed per physics step
    static constexpr float kMovingSpeed = 1.0f;        ///< Car::Speed above which the car counts as moving
    static constexpr float kNameShowSeconds = 3.0f;
    static constexpr float kLabelShownX = 23.0f;       ///< canvas units, the label's anchored x in view
    static constexpr float kLabelHiddenX = 650.0f;     ///< canvas units, off the right edge
    static constexpr float kLabelInRate = 0.15f;       ///< per physics step
    static constexpr float kLabelOutRate = 0.10f;      ///< per physics step

    /// The source whose volume follows the stored "MusicVolume".
    engine::audio::AudioSource* audio = nullptr;
    engine::audio::AudioLowPassFilter* lowpass = nullptr;
    /// The track list; the clip's name is the track's name as the player sees it.
    std::vector<std::shared_ptr<engine::audio::AudioClip>> Songs;
    /// s of the current track left to play; 0 at creation, so the first track starts at the first physics step.
    float clip_time = 0.0f;
    /// The player's car, found by the tag "Player"; empty between scenes.
    engine::Ref<Car> car;
    std::string current_song_name;
    /// The "SongName" label of the scene, found when a track starts.
    engine::Ref<engine::ui::RectTransform> song_name_label;
    /// s the label stays in view.
    float name_show_timer = 0.0f;

    void awake() override;
    void update(float dt) override;
    void fixedUpdate() override;

    /// Starts a random track at once (the current one may come again).
    void NextTrack();
    /// Shows the current track's name on the scene's "SongName" label, if it has one.
    void ShowSongName();

private:
    void followCar();
    void moveLabel();
    bool trackSounding() const;

    bool m_warnedNoSongs = false;
};

}  // namespace game
