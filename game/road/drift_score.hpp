#pragma once
// `DriftScore`: the level's drift scorer and its on-screen scoring group.
//
// Every physics step the player's car reports `drifting`. A drift chain:
//
//   Idle (paid) --drifting--> Drifting --not drifting--> Grace --3 s--> Idle
//                                ^                          |
//                                +-------drifting-----------+
//
// While drifting, each step adds combo × (whole 15° steps of the slide angle)
// to the chain's points, and every ~6 s of drifting raises the combo. When
// the drift ends the awards for its length and combo pop up. If no drift
// starts again within the 3 s grace, the chain pays points / 50 into "Cash"
// and the combo falls back to 1; a drift within the grace carries the chain on.
// All timers advance 0.02 s per physics step, in single precision.

#include <string>

#include "engine/core/object_ref.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/road/achievements.hpp"
#include "game/vehicle/drift_receiver.hpp"

namespace game {

class Car;

class DriftScore : public engine::Reflected<DriftScore, DriftReceiver> {
public:
    static constexpr const char* kTypeName = "DriftScore";
    static void reflect(engine::TypeBuilder<DriftScore>& t);

    engine::Ref<Car> car;  ///< the player's car (tagged "Player"), looked for until it appears
    engine::Ref<achievements> Achievement;  ///< the award popup
    int all_cash = 0;      ///< cash paid by drifting since the level began
    int temp_score = 0;    ///< points of the chain not yet paid
    int combo = 1;         ///< the chain's multiplier, ≥ 1
    float timer = 0.0f;        ///< s of grace left; 3 while drifting
    float combo_timer = 0.0f;  ///< s of drifting towards the next combo step, 0..6; kept across chains
    float drift_timer = 0.0f;  ///< s, length of the current uninterrupted drift
    /// The bonus text's opacity; above 1 it shows fully opaque, so 2 holds it
    /// ~1.3 s before a ~1.3 s fade.
    float bonus_a = 0.0f;
    bool score_got = false;  ///< the current chain has been paid out

    engine::ui::CanvasGroup* scoring = nullptr;  ///< the whole display; fades with the grace
    engine::ui::Text* now_score_text = nullptr;
    engine::ui::Text* combo_text = nullptr;
    engine::ui::Text* bonus_text = nullptr;
    engine::ui::Text* cash_text = nullptr;
    engine::ui::Text* angle_text = nullptr;
    engine::ui::RectTransform* circle0 = nullptr;  ///< decorative ring, spins +3° a step
    engine::ui::RectTransform* circle1 = nullptr;  ///< decorative ring, spins −2° a step
    engine::ui::RectTransform* car_angle = nullptr;  ///< the slide-angle needle
    engine::Vec2 bonus_start_pos{0.0f};  ///< the bonus text's anchored position at start

    void start() override;
    void fixedUpdate() override;

    /// Shows `info` as the bonus text at full opacity.
    void SetBonus(std::string info);

private:
    void animateDisplay(float driftAngle);
    void driftingStep(float driftAngle);
    void restingStep();
    void giveAwards();
    void payOut();
    void showCash();
    void award(const char* name);
};

}  // namespace game
