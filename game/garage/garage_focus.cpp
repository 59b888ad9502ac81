/*
 * Holds the usable controls of one screen as a flat list with an index for the focused one. The
 * list keeps plain pointers, so follow has to renew it before the other methods use it in a frame.
 * Moving, showing and following all end in mark, which lends the focus edge to one image at a time
 * and remembers that image's own edge to give it back.
 */
#include "game/garage/garage_focus.hpp"

#include <algorithm>

#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/toggle.hpp"

namespace game {
namespace {
const engine::Color kFocusEdge{0.18f, 0.77f, 1.0f, 1.0f};  // the interface's cyan
constexpr float kFocusWidth = 3.0f;                        // canvas units
}  // namespace

GarageFocus::GarageFocus() : GarageFocus(kFocusEdge, kFocusWidth) {}

GarageFocus::GarageFocus(const engine::Color& edge, float width) : m_edge(edge), m_width(width) {}

void GarageFocus::follow(engine::GameObject* screen) {
    // Taken before the list is cleared. It is only compared by address afterwards, so it does not
    // matter if the control is gone by now.
    engine::ui::Selectable* before = focused();
    const bool sameScreen = screen && m_screen.get() == screen;
    m_screen.reset(screen);
    m_controls.clear();
    m_typing = false;
    if (screen) gather(*screen);
    const auto kept = std::find(m_controls.begin(), m_controls.end(), before);
    // The index follows the control, not the position: if the control at 1 hides, a focus at 3
    // becomes 2. A new screen or a lost control starts again at 0.
    m_index = sameScreen && kept != m_controls.end() ? static_cast<int>(kept - m_controls.begin()) : 0;
    mark(focused());
}

void GarageFocus::gather(engine::GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (engine::ui::Selectable* control : object.getComponents<engine::ui::Selectable>()) {
        // Asked before the usability test, so a field that is locked in the middle of an edit
        // still counts as typing.
        if (auto* field = dynamic_cast<engine::ui::InputField*>(control)) m_typing = m_typing || field->focused();
        if (control->enabled() && control->interactable) m_controls.push_back(control);
    }
    for (const auto& child : object.children()) gather(*child);
}

engine::ui::Selectable* GarageFocus::focused() const {
    if (m_index < 0 || m_index >= static_cast<int>(m_controls.size())) return nullptr;
    return m_controls[static_cast<std::size_t>(m_index)];
}

bool GarageFocus::anyPressed() const {
    return std::any_of(m_controls.begin(), m_controls.end(), [](const engine::ui::Selectable* c) { return c->pressed(); });
}

engine::ui::Slider* GarageFocus::focusedSlider() const { return dynamic_cast<engine::ui::Slider*>(focused()); }

void GarageFocus::move(int step) {
    if (m_controls.empty()) return;
    const int n = static_cast<int>(m_controls.size());
    // The remainder of a negative number is negative, hence the added n: from 0 with step -1 and 4
    // controls, -1 becomes 3.
    m_index = ((m_index + step) % n + n) % n;
    mark(focused());
}

// Does nothing for a slider or an empty screen; a caller reaches the slider through focusedSlider.
void GarageFocus::use() {
    engine::ui::Selectable* control = focused();
    if (auto* button = dynamic_cast<engine::ui::Button*>(control)) {
        button->onClick.invoke();
    } else if (auto* toggle = dynamic_cast<engine::ui::Toggle*>(control)) {
        toggle->setIsOn(!toggle->isOn());
    } else if (auto* field = dynamic_cast<engine::ui::InputField*>(control)) {
        field->beginEdit();  // the interface takes the typed text from the next frame
    }
}

void GarageFocus::show() {
    m_shown = true;
    mark(focused());
}

void GarageFocus::mark(engine::ui::Selectable* control) {
    engine::ui::Image* image = nullptr;
    if (control && m_shown) {
        image = dynamic_cast<engine::ui::Image*>(control->targetGraphic.get());
        // A control whose target graphic is missing or no image, such as a text, wears the edge on
        // its own object's image.
        if (!image) image = control->gameObject().getComponent<engine::ui::Image>();
    }
    // Without this return, marking the same image again would save the focus edge as its own, and
    // the real one would be lost.
    if (m_marked.get() == image) return;
    if (engine::ui::Image* old = m_marked.get()) {
        old->edgeColor = m_markedEdge;
        old->edgeWidth = m_markedWidth;
    }
    m_marked.reset(image);
    if (!image) return;
    // Must be saved before the two lines below overwrite it.
    m_markedEdge = image->edgeColor;
    m_markedWidth = image->edgeWidth;
    image->edgeColor = m_edge;
    image->edgeWidth = m_width;
}

}  // namespace game
