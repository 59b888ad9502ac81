// Keyboard and game pad in the garage. The screen on top (a panel, else the
// visible group of the current mode) offers its controls in hierarchy order;
// Up and Down move the focus between them, Return or pad A uses the focused
// one (on a text field it starts the edit, and the keys are the field's until
// Return ends it), Escape or pad B is GoBack. On the item screens (parts, engines,
// tracks) Left and Right, the d-pad or the left stick browse the items; on a
// slider they move it by a twentieth of its range. The focused control wears
// a cyan edge.

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "game/garage/garage_focus.hpp"
#include "game/garage/menu_new.hpp"

namespace game {
namespace {

constexpr float kSliderStep = 0.05f; ///< share of a slider's range per press

engine::GameObject* visibleGroup(engine::ui::CanvasGroup* group, bool mode) {
    return group && mode ? &group->gameObject() : nullptr;
}

}  // namespace

engine::GameObject* MenuNew::screenOnTop() const {
    const auto active = [](engine::GameObject* panel) { return panel && panel->activeInHierarchy() ? panel : nullptr; };
    if (engine::GameObject* panel = active(Loading)) return panel;
    if (engine::GameObject* panel = active(DayBonusMenu)) return panel;
    if (engine::GameObject* panel = active(Console)) return panel;
    if (engine::GameObject* panel = active(TracksMenu)) return panel;
    if (engine::GameObject* panel = active(EngineMenu)) return panel;
    if (engine::GameObject* panel = active(SuspensionMenu)) return panel;
    if (engine::GameObject* group = visibleGroup(TuningGroup, TuningMode)) return group;
    if (engine::GameObject* group = visibleGroup(SelectionModeGroup, SelectionMode)) return group;
    if (engine::GameObject* group = visibleGroup(SettingsGroup, SettingsMode)) return group;
    return visibleGroup(MainMenuGroup, MainMenuMode);
}

void MenuNew::keyboardAndPad() {
    engine::GameObject* screen = screenOnTop();
    m_focus.follow(screen);
    const MenuPresses keys = m_keys.read(engine().input());
    if (m_focus.typing()) return;  // keys belong to the text field being edited
    if (keys.steers()) m_focus.show();

    if (keys.back) {
        if (DayBonusMenu && screen == DayBonusMenu) {
            CloseDayBonus();
        } else if (!(Loading && screen == Loading)) {
            GoBack();
        }
        return;
    }
    if (keys.up) m_focus.move(-1);
    if (keys.down) m_focus.move(1);
    if (keys.left || keys.right) {
        if (auto* slider = m_focus.focusedSlider()) {
            slider->setValue(slider->value() + (keys.right ? 1.0f : -1.0f) * kSliderStep * (slider->maxValue - slider->minValue));
        } else {
            browse(keys.right ? 1 : -1);
        }
    }
    if (keys.use) m_focus.use();
}

void MenuNew::browse(int step) {
    if (TuningMode) {
        step > 0 ? NextPart() : PrevPart();
    } else if (EngineMode) {
        step > 0 ? NextEngine() : PrevEngine();
    } else if (TracksMode) {
        step > 0 ? NextTrack() : PrevTrack();
    } else {
        m_focus.move(step);
    }
}

}  // namespace game
