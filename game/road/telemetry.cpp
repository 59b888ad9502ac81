/*
 * Records the car's state in one ring per channel and turns the rings into plots and text. While
 * the panel is active, each physics step writes one sample per channel, and every tenth step
 * resamples the rings into the widgets that were looked up at start. The channels share `m_next`
 * and `m_count`, so a slot index means the same moment in each of them. Toggling empties the
 * window by resetting those two counters; the old samples stay in the arrays but are no longer
 * read.
 */
#include "game/road/telemetry.hpp"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/input.hpp"
#include "engine/ui/line_plot.hpp"
#include "engine/ui/text.hpp"
#include "game/vehicle/car.hpp"

namespace game {
namespace {

constexpr int kRedrawEvery = 10;  // physics steps: five times a second

struct RowLayout {
    std::string_view name;
    std::array<std::string_view, 4> plots;
};
// The row index ties this table to `kRowChannels`, `m_rows` and the literal row numbers in
// `redraw`, so reordering rows means changing them all. Unused plot names stay empty and are
// skipped at start.
constexpr std::array<RowLayout, 6> kRows{{
    {"Speed", {"Plot"}},
    {"Rpm", {"Plot"}},
    {"Pedals", {"Throttle", "Brake"}},
    {"Drift", {"Plot"}},
    {"ForwardSlip", {"FL", "FR", "RL", "RR"}},
    {"SidewaysSlip", {"FL", "FR", "RL", "RR"}},
}};
/// The channel of each row's plots, in the same order.
constexpr std::array<std::array<Telemetry::Channel, 4>, 6> kRowChannels{{
    {Telemetry::SpeedKmh},
    {Telemetry::EngineRpm},
    {Telemetry::Throttle, Telemetry::Brake},
    {Telemetry::DriftAngle},
    {Telemetry::ForwardFL, Telemetry::ForwardFR, Telemetry::ForwardRL, Telemetry::ForwardRR},
    {Telemetry::SidewaysFL, Telemetry::SidewaysFR, Telemetry::SidewaysRL, Telemetry::SidewaysRR},
}};

}  // namespace

void Telemetry::reflect(engine::TypeBuilder<Telemetry>& t) {
    t.field("panel", &Telemetry::panel).field("car", &Telemetry::car).method("Toggle", &Telemetry::Toggle);
}

// A missing row, text or plot leaves its pointer null, and `redraw` passes over it, so a partial
// layout still works.
void Telemetry::start() {
    engine::GameObject* rows = panel ? panel->child("Panel") : nullptr;
    if (!rows) return;
    for (std::size_t r = 0; r < kRows.size(); ++r) {
        engine::GameObject* row = rows->child(kRows[r].name);
        if (!row) continue;
        if (engine::GameObject* value = row->child("Value")) m_rows[r].value = value->getComponent<engine::ui::Text>();
        for (std::size_t p = 0; p < kRows[r].plots.size(); ++p) {
            if (kRows[r].plots[p].empty()) continue;
            if (engine::GameObject* plot = row->child(kRows[r].plots[p])) m_rows[r].plots[p] = plot->getComponent<engine::ui::LinePlot>();
        }
    }
}

void Telemetry::update(float) {
    if (engine().input().getKeyDown(engine::Key::F3)) Toggle();
}

void Telemetry::Toggle() {
    if (!panel) return;
    panel->setActive(!panel->activeSelf());
    // A fresh window each time it is shown.
    m_next = 0;
    m_count = 0;
    // Starting at the limit makes the first sampled step after showing redraw at once instead of
    // ten steps later.
    m_sinceRedraw = kRedrawEvery;
}

void Telemetry::fixedUpdate() {
    if (!shown()) return;
    // The lookup repeats on each shown step until a tagged object with a `Car` turns up; nothing
    // is sampled before that.
    if (!car) {
        engine::GameObject* player = engine().findWithTag("Player");
        car.reset(player ? player->getComponent<Car>() : nullptr);
        if (!car) return;
    }
    sample(*car);
    if (++m_sinceRedraw >= kRedrawEvery) redraw();
}

void Telemetry::sample(const Car& c) {
    const auto put = [this](Channel channel, float value) { m_samples[channel][m_next] = value; };
    put(SpeedKmh, c.Speed * 1.4f);  // the dashboard's figure
    put(EngineRpm, c.enginePitch() * 7000.0f);
    put(Throttle, c.ThrottleValue);
    put(Brake, c.BrakeValue);
    put(DriftAngle, c.drift_angle);
    const std::array<const WheelColliderComponent*, 4> wheels{c.FL, c.FR, c.RL, c.RR};
    for (std::size_t w = 0; w < wheels.size(); ++w) {
        const auto hit = wheels[w] ? wheels[w]->groundHit() : std::nullopt;
        // The offset works only while the enum lists each slip group as FL, FR, RL, RR, matching
        // `wheels`. A missing wheel or one without a ground hit records 0.
        put(static_cast<Channel>(ForwardFL + w), hit ? hit->forwardSlip : 0.0f);
        put(static_cast<Channel>(SidewaysFL + w), hit ? hit->sidewaysSlip : 0.0f);
    }
    m_next = (m_next + 1) % kSamples;
    m_count = std::min(m_count + 1, kSamples);
}

// Takes every fifth sample, counting back from the newest. With 12 samples in slots 0 to 11, the
// last three points read slots 1, 6 and 11, and the 97 before them repeat slot 0. Adding
// `kSamples` before subtracting keeps the unsigned index from wrapping below zero.
std::array<float, Telemetry::kPoints> Telemetry::window(Channel c) const {
    std::array<float, kPoints> points{};
    if (m_count == 0) return points;
    const std::size_t stride = kSamples / kPoints;
    const std::size_t oldest = (m_next + kSamples - m_count) % kSamples;
    for (std::size_t i = 0; i < kPoints; ++i) {
        // Sample i × stride of the window, counted back from the newest.
        const std::size_t back = (kPoints - 1 - i) * stride;
        const std::size_t at = back < m_count ? (m_next + kSamples - 1 - back) % kSamples : oldest;
        points[i] = m_samples[c][at];
    }
    return points;
}

void Telemetry::redraw() {
    m_sinceRedraw = 0;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        for (std::size_t p = 0; p < m_rows[r].plots.size(); ++p) {
            // This skip also covers unused slots, whose zero-filled channel entry would otherwise
            // read as `SpeedKmh`.
            if (!m_rows[r].plots[p]) continue;
            const std::array<float, kPoints> points = window(kRowChannels[r][p]);
            m_rows[r].plots[p]->setValues(points);
        }
    }
    // The texts show the latest sample alone; `sample` must have run since the last reset for this
    // slot to be current.
    const std::size_t newest = (m_next + kSamples - 1) % kSamples;
    const auto last = [&](Channel c) { return m_samples[c][newest]; };
    const auto show = [&](std::size_t row, const std::string& text) {
        if (m_rows[row].value) m_rows[row].value->text = text;
    };
    show(0, fmt::format("{:.0f}", last(SpeedKmh)));
    show(1, fmt::format("{:.0f}", last(EngineRpm)));
    show(2, fmt::format("{:.2f} / {:.2f}", last(Throttle), last(Brake)));
    show(3, fmt::format("{:.0f}", last(DriftAngle)));
    show(4, fmt::format("{:.2f} {:.2f} {:.2f} {:.2f}", last(ForwardFL), last(ForwardFR), last(ForwardRL), last(ForwardRR)));
    show(5, fmt::format("{:.2f} {:.2f} {:.2f} {:.2f}", last(SidewaysFL), last(SidewaysFR), last(SidewaysRL), last(SidewaysRR)));
}

}  // namespace game
