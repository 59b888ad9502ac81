#pragma once
// `Telemetry`: a live overlay of the player's car over the last 10 s, for
// tuning and judging handling: speed, engine rpm, throttle and brake, drift
// angle, and each wheel's forward and sideways slip, drawn as line plots.
// F3 or the pause menu's button shows and hides it. While hidden it samples
// nothing; shown, it samples every physics step and redraws the plots five
// times a second from a fixed ring of samples (nothing allocated per step).
//
// `panel` is the overlay's root; under its child "Panel" the rows "Speed",
// "Rpm", "Pedals", "Drift", "ForwardSlip" and "SidewaysSlip" each carry a
// "Value" text and their plots ("Plot"; "Throttle" and "Brake"; "FL", "FR",
// "RL", "RR"), as content/ui/DrivingScreen.json lays them out.

#include <array>
#include <cstddef>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object_ref.hpp"

namespace engine::ui {
class LinePlot;
class Text;
}  // namespace engine::ui

namespace game {

class Car;

class Telemetry : public engine::Reflected<Telemetry, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "Telemetry";
    static void reflect(engine::TypeBuilder<Telemetry>& t);

    static constexpr std::size_t kSamples = 500;  ///< 10 s of physics steps
    static constexpr std::size_t kPoints = 100;   ///< points per plot

    engine::GameObject* panel = nullptr;
    engine::Ref<Car> car;  ///< the car tagged "Player", found when first shown

    void start() override;
    void update(float dt) override;
    void fixedUpdate() override;

    /// Shows the overlay, or hides it.
    void Toggle();
    bool shown() const { return panel && panel->activeSelf(); }

    /// What each step samples, in the order of the rows' plots.
    enum Channel : std::size_t {
        SpeedKmh, EngineRpm, Throttle, Brake, DriftAngle,
        ForwardFL, ForwardFR, ForwardRL, ForwardRR,
        SidewaysFL, SidewaysFR, SidewaysRL, SidewaysRR,
        kChannels
    };
    /// Channel c's last `kPoints` points over the window, oldest first
    /// (before the first sample: the oldest one held).
    std::array<float, kPoints> window(Channel c) const;

private:
    void sample(const Car& c);
    void redraw();

    struct Row {
        engine::ui::Text* value = nullptr;
        std::array<engine::ui::LinePlot*, 4> plots{};
    };
    std::array<Row, 6> m_rows{};
    std::array<std::array<float, kSamples>, kChannels> m_samples{};
    std::size_t m_next = 0;   ///< where the next sample goes
    std::size_t m_count = 0;  ///< samples held, up to kSamples
    int m_sinceRedraw = 0;
};

}  // namespace game
