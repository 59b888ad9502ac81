#pragma once
// `Dash`: the instrument cluster while driving. Each physics step it reads the
// player's car and eases every instrument a fixed fraction of the way to its
// target, so the needles move softly: speed, throttle bar, rev needle, gear,
// boost needle and an optional elapsed-time counter.

#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"

namespace engine {
class Transform;
namespace audio {
class AudioSource;
}
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class Car;

class Dash : public engine::Reflected<Dash, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "Dash";
    static void reflect(engine::TypeBuilder<Dash>& t);

    engine::Ref<Car> car;  ///< the car tagged "Player", looked for until it appears
    engine::ui::Text* speed = nullptr;
    engine::audio::AudioSource* Click_Simple = nullptr;
    engine::ui::Text* gear = nullptr;
    engine::ui::RectTransform* power_band = nullptr;  ///< throttle bar: only its height changes
    engine::Transform* rpm_arrow = nullptr;
    engine::Transform* boost_bar = nullptr;
    float rpm = 0.0f;  ///< the smoothed engine pitch behind the rev needle
    engine::ui::Text* totaltime_text = nullptr;
    float totaltime_min = 0.0f;
    float totaltime_sec = 0.0f;
    float totaltime_milisec = 0.0f;  ///< 0..1 within each second
    bool Started = false;            ///< the elapsed-time counter runs

    void start() override;
    void fixedUpdate() override;

    /// Click, then ask the music player (tagged "Music") for another track.
    void ChangeSong();

    /// "mm:ss:ff" where ff runs 10..61 within a second.
    static std::string elapsedText(float minutes, float seconds, float fraction);
    /// The gear readout: the number, "N" or "R".
    static std::string gearText(int gear);

private:
    void showBoost(const Car& c);
    void countTime();
};

}  // namespace game
