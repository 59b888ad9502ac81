/*
 * Drives the dashboard from the player's car on each physics step: speed, gear, throttle band, rev
 * needle and boost bar, plus an elapsed-time counter. The car is looked up at start and again on
 * any step that has none. Needle, band and bar each move a fixed share of the remaining gap per
 * step, so they glide to their targets. The counter depends on Started alone and its text is
 * rewritten even without a car. ChangeSong() stands apart and passes a skip request to the music
 * object.
 */
#include "game/road/dash.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/vehicle/call_by_name.hpp"
#include "game/vehicle/car.hpp"
#include "game/vehicle/player_car.hpp"

namespace game {
namespace {

constexpr float kNeedleEase = 0.15f;
constexpr float kBoostEase = 0.3f;
constexpr float kCounterStep = 0.02f;  // s per physics step

/// Whole numbers as the displays show them: rounded half away from zero.
std::string whole(float v) { return fmt::format("{}", std::lround(v)); }

// Padding is decided before rounding, which suits the whole-number minute and second counters: 7
// gives 07 and 12 gives 12.
std::string twoDigits(float v) { return fmt::format("{}{}", v < 10.0f ? "0" : "", std::lround(v)); }

void setText(engine::ui::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

void Dash::reflect(engine::TypeBuilder<Dash>& t) {
    t.field("car", &Dash::car)
        .field("speed", &Dash::speed)
        .field("Click_Simple", &Dash::Click_Simple)
        .field("gear", &Dash::gear)
        .field("power_band", &Dash::power_band)
        .field("rpm_arrow", &Dash::rpm_arrow)
        .field("boost_bar", &Dash::boost_bar)
        .field("rpm", &Dash::rpm)
        .field("totaltime_text", &Dash::totaltime_text)
        .field("totaltime_min", &Dash::totaltime_min)
        .field("totaltime_sec", &Dash::totaltime_sec)
        .field("totaltime_milisec", &Dash::totaltime_milisec)
        .field("Started", &Dash::Started)
        .method("ChangeSong", &Dash::ChangeSong);
}

void Dash::start() { car.reset(findPlayerCar(engine())); }

void Dash::fixedUpdate() {
    // The spawn point may make the car after this starts; until then the dashboard stays still.
    if (!car) car.reset(findPlayerCar(engine()));
    if (const Car* c = car.get()) {
        setText(speed, whole(c->Speed * 1.4f));

        if (power_band) {
            // The band's height aims for 2 at no throttle and 31 at full throttle.
            const float target = c->ThrottleValue * 29.0f + 2.0f;
            power_band->sizeDelta.y += (target - power_band->sizeDelta.y) * kNeedleEase;
        }

        // rpm holds the eased engine pitch, not revolutions. At 0.5 the needle stands at 34
        // degrees, at 1 at -46.
        rpm += (c->enginePitch() - rpm) * kNeedleEase;
        if (rpm_arrow) rpm_arrow->setLocalEulerAngles({0.0f, 0.0f, 114.0f - 160.0f * rpm});

        setText(gear, gearText(c->gear));
        showBoost(*c);
    }
    if (Started) countTime();
    setText(totaltime_text, elapsedText(totaltime_min, totaltime_sec, totaltime_milisec));
}

// Turns the turbo sound's volume and the throttle into a bar angle. With volume 0.2, turbo_bar 3
// and full throttle, v is 0.6 / 2 = 0.3 and the target 270 - 81 - 90 = 99 degrees. A turbo_bar of
// 0 caps v at 0, leaving the throttle alone to move the bar. It must not be negative, since
// std::clamp needs its upper bound at or above the lower.
void Dash::showBoost(const Car& c) {
    if (!boost_bar) return;
    const float whistle = c.TurboSound ? c.TurboSound->volume() : 0.0f;
    const float v = std::clamp(whistle * 3.0f, 0.0f, 1.0f) / (c.turbo_bar / 3.0f + 1.0f);
    const float target = 270.0f - 270.0f * std::clamp(v, 0.0f, c.turbo_bar * 0.5f) - 90.0f * c.ThrottleValue;
    const float current = boost_bar->localEulerAngles().z;
    boost_bar->setLocalEulerAngles({0.0f, 0.0f, current + (target - current) * kBoostEase});
}

// Adds to the fraction until it reaches 1; the next step carries instead of adding. From 0 min 59
// s the carry gives 1 min 0 s.
void Dash::countTime() {
    if (totaltime_milisec < 1.0f) {
        totaltime_milisec += kCounterStep;
        return;
    }
    if (totaltime_sec < 59.0f) {
        totaltime_sec += 1.0f;
    } else {
        totaltime_min += 1.0f;
        totaltime_sec = 0.0f;
    }
    totaltime_milisec = 0.0f;
}

std::string Dash::elapsedText(float minutes, float seconds, float fraction) {
    // The offset of 10 keeps the last group at two digits without padding: 1 min, 5 s and a
    // fraction of 0.5 read 01:05:35.
    return fmt::format("{}:{}:{}", twoDigits(minutes), twoDigits(seconds), whole(50.0f * fraction + 10.0f));
}

std::string Dash::gearText(int gear) {
    // Gears from 1 up show their number, 0 shows N and any negative gear R.
    if (gear >= 1) return std::to_string(gear);
    return gear == 0 ? "N" : "R";
}

void Dash::ChangeSong() {
    if (Click_Simple) Click_Simple->Play();
    engine::GameObject* music = engine().findWithTag("Music");
    engine::Behaviour* player = music ? behaviourOffering(*music, "NextTrack") : nullptr;
    // The null test must come first, as callByName() is handed the dereferenced player. The click
    // has already sounded, whether or not a track follows.
    if (!player || !callByName(*player, "NextTrack")) {
        engine::log::info("{}: no music player, no track to skip to", gameObject().path());
    }
}

}  // namespace game
