/*
 * Counts the pointers holding a control and passes their events on to the hooks that derived
 * controls override.
 */
#include "engine/ui/selectable.hpp"

#include "engine/core/game_object.hpp"

namespace engine::ui {

void Selectable::reflect(TypeBuilder<Selectable>& t) {
    t.field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("pressedScale", &Selectable::pressedScale)
        .field("disabledAlpha", &Selectable::disabledAlpha)
        .property("pressed", &Selectable::pressed);
}

void Selectable::awake() {
    if (!targetGraphic) targetGraphic.reset(gameObject().getComponent<Graphic>());
}

void Selectable::pointerDown(const PointerEvent& event) {
    if (++m_pressCount == 1) pressBegan(event);
}

void Selectable::pointerDrag(const PointerEvent& event) {
    if (m_pressCount > 0) dragged(event);
}

void Selectable::pointerUp(const PointerEvent& event, bool) {
    // A release with no counted press is dropped. Otherwise the count would fall to -1, the next
    // press would bring it to 0 instead of 1, and pressBegan would not run.
    if (m_pressCount == 0) return;
    if (--m_pressCount == 0) pressEnded(event);
}

void Selectable::pointerClick(const PointerEvent& event) { clicked(event); }

}  // namespace engine::ui
