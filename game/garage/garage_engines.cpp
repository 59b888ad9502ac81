// The engine screen (browse, buy and install an engine, with its dyno sheet)
// and the suspension screen (three sliders acting on the car at once).

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/garage/dyno_sheet.hpp"
#include "game/garage/garage_text.hpp"
#include "game/garage/menu_new.hpp"
#include "game/garage/wallet.hpp"
#include "game/vehicle/car_keys.hpp"

namespace game {

// With 5 pictures, 4 names, 4 powers and 3 prices the result is 3. EngineCurves is left out
// because drawDynoChart has a fallback for a missing curve. Without a car the count is 0, so
// showEngine and SelectEngine turn down any index.
int MenuNew::engineSlotCount() const {
    if (!car) return 0;
    // A car with fewer entries than there are pictures offers only the slots it has.
    return static_cast<int>(std::min({engines_icon.size(), car->Engines.size(), car->EnginePowers.size(),
                                      car->EnginePrices.size()}));
}

void MenuNew::GoEngineMode() {
    SelectionMode = false;
    EngineMode = true;
    // One before the first slot, so that the step in NextEngine lands on slot 0, shows it and
    // plays the click.
    current_engine = -1;
    NextEngine();
}

void MenuNew::NextEngine() {
    // The last slot is the bound, -1 when there are none. The screen is redrawn only when the step
    // succeeds, while the click sounds either way.
    if (stepWithin(current_engine, 1, engineSlotCount() - 1)) showEngine();
    play(Click_Simple);
}

void MenuNew::PrevEngine() {
    if (stepWithin(current_engine, -1, engineSlotCount() - 1)) showEngine();
    play(Click_Simple);
}

void MenuNew::showEngine() {
    if (!car || current_engine < 0 || current_engine >= engineSlotCount()) return;
    const auto slot = static_cast<std::size_t>(current_engine);
    // Reads the same per-car key that SelectEngine sets to 1 on a purchase, so an engine owned for
    // one car does not count for another.
    const bool owned = engine().prefs().getInt(CarKeys(car->keyPrefix()).indexed("Engine", current_engine)) == 1;
    if (engine_price) engine_price->text = owned ? "OWNED" : formatCredits(car->EnginePrices[slot]);
    if (engine_power) engine_power->text = formatWhole(car->EnginePowers[slot]) + " HP";
    if (engine_name_text) engine_name_text->text = car->Engines[slot];
    if (engine_icon) engine_icon->sprite = engines_icon[slot];
    drawDynoChart(current_engine);
}

// `slot` must be below engineSlotCount and a car must be set, as showEngine has checked: the power
// is read here without a further test.
void MenuNew::drawDynoChart(int slot) {
    const auto index = static_cast<std::size_t>(slot);
    const TorqueCurve& curve = index < car->EngineCurves.size() ? car->EngineCurves[index] : car->HP;
    // The screen decides the resolution: one sample per bar image, and no more ticks than there
    // are labels to show them.
    const DynoSheet sheet = dynoSheet(curve, car->EnginePowers[index], car->MaxRPM, static_cast<int>(dyno_bars.size()),
                                      static_cast<int>(dyno_rpm_labels.size()));
    for (std::size_t i = 0; i < dyno_bars.size() && i < sheet.bars.size(); ++i) {
        if (dyno_bars[i]) dyno_bars[i]->fillAmount = sheet.bars[i];
    }
    if (dyno_peak) dyno_peak->text = fmt::format("{} HP @ {} rpm", car->EnginePowers[index], sheet.peakRpm);
    if (dyno_torque) {
        // An empty text also wipes the figure of the engine shown before.
        dyno_torque->text = sheet.peakTorque > 0 ? fmt::format("{} Nm @ {} rpm", sheet.peakTorque, sheet.peakTorqueRpm) : "";
    }
    labelDynoAxes(sheet);
}

void MenuNew::labelDynoAxes(const DynoSheet& sheet) {
    for (std::size_t k = 0; k < dyno_scale_labels.size(); ++k) {
        // Labels run from the first share up to full scale, with none for zero: four of them read
        // 75, 150, 225 and 300.
        const float share = static_cast<float>(k + 1) / static_cast<float>(dyno_scale_labels.size());
        if (dyno_scale_labels[k]) dyno_scale_labels[k]->text = formatWhole(static_cast<int>(kDynoFullScale * share));
    }
    // Ticks sit under the centres of the bars: idle under the first, the rev limit under the last.
    const auto centre = [](const engine::ui::Graphic* g) {
        // Turns a pivot position into a centre: with pivot 0, width 10 and x 40 the centre is 45.
        // A missing graphic or rectangle counts as 0.
        const auto* rt = g ? g->gameObject().getComponent<engine::ui::RectTransform>() : nullptr;
        return rt ? rt->anchoredPosition.x + (0.5f - rt->pivot.x) * rt->sizeDelta.x : 0.0f;
    };
    const float first = dyno_bars.empty() ? 0.0f : centre(dyno_bars.front());
    const float last = dyno_bars.empty() ? 0.0f : centre(dyno_bars.back());
    for (std::size_t k = 0; k < dyno_rpm_labels.size(); ++k) {
        engine::ui::Text* label = dyno_rpm_labels[k];
        if (!label) continue;
        const bool used = k < sheet.ticks.size();
        // Also switches a label back on that an engine with fewer ticks had hidden.
        label->gameObject().setActive(used);
        if (!used) continue;
        // The division loses nothing, since ticks start at 1000 and step by whole thousands: 3000
        // becomes "3k".
        label->text = fmt::format("{}k", sheet.ticks[k].rpm / 1000);
        if (auto* rt = label->gameObject().getComponent<engine::ui::RectTransform>()) {
            // With bar centres at 10 and 80, a tick at 0.5 goes to 45. The next line undoes the
            // pivot shift of `centre`, so the label's middle, not its pivot, ends up there.
            const float x = first + (last - first) * sheet.ticks[k].at;
            rt->anchoredPosition.x = x - (0.5f - rt->pivot.x) * rt->sizeDelta.x;
        }
    }
}

// Installs an owned engine for free and otherwise tries to buy it. Both ways end by refreshing the
// stats and going back; a refusal plays the error sound and stays on the screen.
void MenuNew::SelectEngine() {
    if (!car || current_engine < 0 || current_engine >= engineSlotCount()) {
        play(Click_Error);
        return;
    }
    engine::PrefsStore& prefs = engine().prefs();
    const CarKeys keys(car->keyPrefix());
    const auto slot = static_cast<std::size_t>(current_engine);
    const std::string owned = keys.indexed("Engine", current_engine);
    if (prefs.getInt(owned) == 1) {
        play(Click_Buy);
        // The installed engine is stored by name under one key per car, apart from the numbered
        // keys that record ownership.
        prefs.setString(keys.key("Engine"), car->Engines[slot]);
        prefs.commit();
    } else if (!spendCash(prefs, car->EnginePrices[slot])) {
        // Leaves before any key is written, so a failed payment changes neither ownership nor the
        // installed engine.
        play(Click_Error);
        return;
    } else {
        // Ownership and choice are set between spendCash and commitPurchase, so the payment and
        // what it bought belong to the same commit.
        prefs.setInt(owned, 1);
        prefs.setString(keys.key("Engine"), car->Engines[slot]);
        commitPurchase(prefs);
        play(Click_Buy);
    }
    ResetStats();
    GoBack();
}

// --- suspension ----------------------------------------------------------------

void MenuNew::GoSuspensionMode() {
    SuspensionMode = true;
    MainMenuMode = false;
    play(Click_Simple);
}

// Changes the car first, then records the value under that car's own key. Unlike SelectEngine it
// calls no commit itself; SetDrop and SetRadius work the same way.
void MenuNew::SetCamber(float v) {
    if (!car) return;
    car->SetCamber(v);
    engine().prefs().setFloat(CarKeys(car->keyPrefix()).key("Camber"), v);
}

void MenuNew::SetDrop(float v) {
    if (!car) return;
    car->SetDrop(v);
    engine().prefs().setFloat(CarKeys(car->keyPrefix()).key("Drop"), v);
}

void MenuNew::SetRadius(float v) {
    // Without a car nothing is stored either, since the key is built from the car's prefix.
    if (!car) return;
    car->SetRadius(v);
    engine().prefs().setFloat(CarKeys(car->keyPrefix()).key("Radius"), v);
}

}  // namespace game
