#include "game/road/drift_score.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/road/stored_cash.hpp"
#include "game/vehicle/car.hpp"
#include "game/vehicle/player_car.hpp"

namespace game {
namespace {

constexpr float kStepTime = 0.02f;     ///< s, one physics step
constexpr float kGraceTime = 3.0f;     ///< s without drifting before a chain pays
constexpr float kComboTime = 6.0f;     ///< s of drifting per combo step
constexpr float kTimedBonusFrom = 3.0f;  ///< s of drift from which the bonus text counts seconds
constexpr int kPointsPerCash = 50;
constexpr float kBonusShown = 2.0f;    ///< `bonus_a` of a fresh bonus text
constexpr float kBonusFade = 0.015f;   ///< per step
constexpr float kBonusReturn = 0.1f;   ///< share of the way back to its place, per step
constexpr float kGroupFollow = 0.15f;  ///< share of the way to the grace's opacity, per step
constexpr float kCircle0Spin = 3.0f;   ///< degrees per step
constexpr float kCircle1Spin = -2.0f;  ///< degrees per step

/// The highest tier the combo has reached.
const char* tierText(int combo) {
    struct Tier {
        int combo;
        const char* text;
    };
    // Must stay sorted from the highest threshold down, as the first match wins: combo 17 fails
    // 40, 30 and 20 and stops at 15, "Super drift!".
    static constexpr Tier kTiers[] = {
        {40, "OMG!!!!"}, {30, "OMG!!!"}, {20, "OMG!!"}, {15, "Super drift!"},
        {10, "Great drift!!"}, {5, "Great drift!"}, {2, "Good drift!"},
    };
    for (const Tier& tier : kTiers) {
        if (combo >= tier.combo) return tier.text;
    }
    return "Noob drift!";
}

engine::ui::RectTransform* rectOf(const engine::ui::Text* text) {
    return text ? text->gameObject().getComponent<engine::ui::RectTransform>() : nullptr;
}

void spin(engine::ui::RectTransform* ring, float degrees) {
    if (ring) ring->transform().rotate({0.0f, 0.0f, 1.0f}, degrees);
}

void show(engine::ui::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

void DriftScore::reflect(engine::TypeBuilder<DriftScore>& t) {
    t.field("car", &DriftScore::car)
        .field("Achievement", &DriftScore::Achievement)
        .field("all_cash", &DriftScore::all_cash)
        .field("temp_score", &DriftScore::temp_score)
        .field("combo", &DriftScore::combo)
        .field("timer", &DriftScore::timer)
        .field("combo_timer", &DriftScore::combo_timer)
        .field("drift_timer", &DriftScore::drift_timer)
        .field("bonus_a", &DriftScore::bonus_a)
        .field("score_got", &DriftScore::score_got)
        .field("scoring", &DriftScore::scoring)
        .field("now_score_text", &DriftScore::now_score_text)
        .field("combo_text", &DriftScore::combo_text)
        .field("bonus_text", &DriftScore::bonus_text)
        .field("cash_text", &DriftScore::cash_text)
        .field("angle_text", &DriftScore::angle_text)
        .field("circle0", &DriftScore::circle0)
        .field("circle1", &DriftScore::circle1)
        .field("car_angle", &DriftScore::car_angle)
        .field("bonus_start_pos", &DriftScore::bonus_start_pos)
        .method("SetBonus", &DriftScore::SetBonus);
}

void DriftScore::start() {
    car.reset(findPlayerCar(engine()));
    combo = 1;
    if (engine::ui::RectTransform* bonus = rectOf(bonus_text)) bonus_start_pos = bonus->anchoredPosition;
    showCash();
}

void DriftScore::fixedUpdate() {
    // The spawn point may make the car after this starts; until then nothing scores.
    if (!car) car.reset(findPlayerCar(engine()));
    const float driftAngle = car ? car->drift_angle : 0.0f;
    animateDisplay(driftAngle);
    if (drifting) {
        driftingStep(driftAngle);
    } else {
        restingStep();
    }
    if (scoring) scoring->alpha += (timer / kGraceTime - scoring->alpha) * kGroupFollow;
}

void DriftScore::animateDisplay(float driftAngle) {
    spin(circle0, kCircle0Spin);
    spin(circle1, kCircle1Spin);
    if (bonus_a > 0.0f) bonus_a -= kBonusFade;
    if (bonus_text) {
        // Above 1 the text is simply opaque; the colour's alpha stays in range for blending.
        bonus_text->color.a = std::clamp(bonus_a, 0.0f, 1.0f);
    }
    if (engine::ui::RectTransform* bonus = rectOf(bonus_text)) {
        bonus->anchoredPosition += (bonus_start_pos - bonus->anchoredPosition) * kBonusReturn;
    }
    if (car_angle) car_angle->transform().setLocalEulerAngles({0.0f, 0.0f, driftAngle + 90.0f});
    show(angle_text, fmt::format("{}'", std::lround(std::abs(driftAngle))));
}

void DriftScore::driftingStep(float driftAngle) {
    score_got = false;
    // The figures from before this step's points.
    show(now_score_text, fmt::format("{}", temp_score));
    show(combo_text, fmt::format("x{}", combo));
    // Refilled on each drifting step, so the grace is counted from the last one.
    timer = kGraceTime;
    drift_timer += kStepTime;
    // One point per whole 15° of slide: 0..6, 6 only at exactly 90°.
    const int angleSteps = static_cast<int>(std::abs(driftAngle) / 90.0f * 6.0f);
    // At 40° and combo 3 this adds 3 × 2 = 6. The product is formed in 64 bits, so it cannot
    // overflow before saturatingAdd limits the total.
    temp_score = saturatingAdd(temp_score, static_cast<int64_t>(combo) * angleSteps);
    if (combo_timer < kComboTime) {
        combo_timer += kStepTime;
    } else {
        ++combo;
        combo_timer = 0.0f;
    }
    SetBonus(tierText(combo));
    // From 3 s on this replaces the tier text set just above, which is therefore readable only
    // early in a drift.
    if (drift_timer >= kTimedBonusFrom) SetBonus(fmt::format("{:.2f} sec!", drift_timer));
}

void DriftScore::restingStep() {
    if (drift_timer >= kTimedBonusFrom) SetBonus(fmt::format("{:.2f} sec", drift_timer));
    if (drift_timer > 0.0f) giveAwards();
    // Cleared only after the text and the awards have used the length; the zero then keeps both
    // from running again on later resting steps.
    drift_timer = 0.0f;
    if (timer > 0.0f) {
        timer -= kStepTime;
    } else if (!score_got) {
        // score_got makes this happen once per chain. With the timer and flag at their initial
        // values, the first resting step pays out 0 points.
        payOut();
    }
}

// The first step after a drift.
void DriftScore::giveAwards() {
    // A drift of 12 s earns both length awards, the shorter one first.
    if (drift_timer >= 6.0f) award("6 sec");
    if (drift_timer >= 10.0f) award("10 sec");
    if (combo == 40) award("FANTASTIC");
    if (combo == 100) award("x100 OMG!!!");
}

void DriftScore::award(const char* name) {
    if (achievements* popup = Achievement.get()) popup->ShowNow(name);
}

void DriftScore::payOut() {
    // Whole cash only: 1234 points pay 24, and the other 34 points are dropped by the reset below.
    const int cash = temp_score / kPointsPerCash;
    addStoredCash(engine().prefs(), cash);
    all_cash = saturatingAdd(all_cash, cash);
    showCash();
    score_got = true;
    temp_score = 0;
    combo = 1;
}

void DriftScore::showCash() { show(cash_text, fmt::format("Cash {}$", all_cash)); }

void DriftScore::SetBonus(std::string info) {
    show(bonus_text, std::move(info));
    bonus_a = kBonusShown;
}

}  // namespace game
