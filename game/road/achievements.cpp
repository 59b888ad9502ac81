/*
 * Shows an award and pays its prize. ShowNow fills the widgets, adds the cash to the store and
 * sets the timer, while fixedUpdate runs that timer down and derives the popup's opacity from it.
 * The timer is thus the only link between the two, and a new award during the display simply
 * restarts it.
 */
#include "game/road/achievements.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "game/road/stored_cash.hpp"

namespace game {
namespace {

constexpr float kShowTime = 5.0f;    ///< s
// Subtracted once per fixedUpdate, so it has to match the engine's physics step for kShowTime to
// mean real seconds; 5 s takes about 250 steps.
constexpr float kStepTime = 0.02f;   ///< s, one physics step

/// Gives `ico` the look of `icon`; the widget keeps its own place and size.
void takeLook(engine::ui::Image& ico, const engine::ui::Image& icon) {
    // Fields are copied one by one because assigning the whole widget would also replace what must
    // stay its own. A new visual property of Image has to be added here to carry over.
    ico.color = icon.color;
    ico.sprite = icon.sprite;
    ico.shape = icon.shape;
    ico.cornerRadius = icon.cornerRadius;
    ico.ringThickness = icon.ringThickness;
    ico.edgeWidth = icon.edgeWidth;
    ico.edgeColor = icon.edgeColor;
    ico.fillMethod = icon.fillMethod;
    ico.fillAmount = icon.fillAmount;
    ico.fillOrigin = icon.fillOrigin;
    ico.fillClockwise = icon.fillClockwise;
}

}  // namespace

void achievements::reflect(engine::TypeBuilder<achievements>& t) {
    t.field("icons", &achievements::icons)
        .field("names", &achievements::names)
        .field("prizes", &achievements::prizes)
        .field("ico", &achievements::ico)
        .field("name_text", &achievements::name_text)
        .field("prize_text", &achievements::prize_text)
        .field("timer", &achievements::timer)
        .method("ShowNow", &achievements::ShowNow);
}

void achievements::awake() {
    m_group = gameObject().getComponent<engine::ui::CanvasGroup>();
    if (icons.size() != names.size() || prizes.size() != names.size()) {
        // A name without a prize pays nothing; one without an icon keeps the last icon.
        engine::log::warning("award popup {}: {} names, {} icons and {} prizes do not pair up", gameObject().path(),
                             names.size(), icons.size(), prizes.size());
    }
}

void achievements::fixedUpdate() {
    // The step that brings the timer to zero or below still sets the opacity to 0; later steps
    // leave the group untouched.
    if (timer <= 0.0f) return;
    timer -= kStepTime;
    // The clamp gives both phases: 3.2 s left shows fully, 0.4 s left shows at 0.4.
    if (m_group) m_group->alpha = std::clamp(timer, 0.0f, 1.0f);
}

void achievements::ShowNow(std::string name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The scan goes on after a match, so a name listed twice is paid twice and the widgets
        // keep the later entry.
        if (names[i] != name) continue;
        if (ico && i < icons.size() && icons[i]) takeLook(*ico, *icons[i]);
        const int prize = i < prizes.size() ? prizes[i] : 0;
        if (name_text) name_text->text = name + "!";
        if (prize_text) prize_text->text = fmt::format("+{}$", prize);
        // Payment does not depend on the widgets, so a popup with none assigned still pays.
        addStoredCash(engine().prefs(), prize);
        timer = kShowTime;
    }
}

}  // namespace game
