// The interface system's scripted actions: each checks that a player could
// reach the control now, then drives it through a pointer at its centre, the
// same path real pointers take.

#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

// Finds the control and checks that it can be used now. The result is empty on success, otherwise
// a sentence saying why not, which the actions hand straight to their caller. The relayout comes
// first because refusal() judges by the nodes in m_layout; `control` is null when the object lacks
// the component.
template <typename Control>
std::string UiSystem::reach(GameObject& object, Control*& control) {
    relayout();
    control = object.getComponent<Control>();
    if (!control) return fmt::format("{} has no {}", object.path(), Control::kTypeName);
    return refusal(object, *control);
}

// Returns the first obstacle found, or an empty string. The order matters: the activity checks
// come before the node lookup so that a switched-off object gets the more precise message, and
// everything after the lookup relies on `node` being there.
std::string UiSystem::refusal(GameObject& object, const Selectable& control) {
    const std::string path = object.path();
    // Starts at the object itself and climbs, so the message names the nearest object that is
    // switched off.
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o->activeSelf()) continue;
        if (o == &object) return fmt::format("{} is inactive", path);
        return fmt::format("{} is inactive (its parent {} is switched off)", path, o->path());
    }
    if (!control.enabled()) return fmt::format("{}: its {} is disabled", path, control.type().name);
    const WidgetNode* node = m_layout.find(object);
    if (!node) return fmt::format("{} is on no active canvas", path);
    if (!control.interactable) return fmt::format("{} is not interactable", path);
    if (!node->groupsInteractable) {
        // lockedBy needs no null check: UiLayout::addSubtree() sets it in the same step that
        // clears groupsInteractable. The same goes for passThroughBy and groupsBlockRaycasts
        // below.
        return fmt::format("{} is locked: the canvas group on {} is not interactable", path, node->lockedBy->path());
    }
    if (node->groupAlpha <= 0.0f) {
        return fmt::format("{} is hidden: the canvas group on {} has alpha 0", path, node->hiddenBy->path());
    }
    if (!node->groupsBlockRaycasts) {
        return fmt::format("{} takes no pointers: the canvas group on {} lets them through", path,
                           node->passThroughBy->path());
    }
    const Vec2 centre = centreOf(object);
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x > m_screen.x || centre.y > m_screen.y) {
        return fmt::format("{} is off screen (its centre is at {:.0f}, {:.0f} px)", path, centre.x, centre.y);
    }
    if (node->clipped && !node->clipRect.contains(centre)) {
        return fmt::format("{} is scrolled out of view: the mask on {} cuts off its centre", path, node->clippedBy->path());
    }
    // The topmost graphic at the centre need not belong to the control itself. A label on a button
    // is fine, since handlerOf() climbs from it to the button; a panel in front leads to another
    // selectable or to none, and counts as a cover.
    const WidgetNode* hit = m_layout.hitTest(centre);
    if (!hit) return fmt::format("{} has no graphic that takes pointers under its centre", path);
    const WidgetNode* handler = m_layout.handlerOf(*hit);
    if (!handler || handler->selectable != &control) return fmt::format("{} is covered by {}", path, hit->object->path());
    return {};
}

// The rectangle is in the widget's own frame, whose origin is the pivot, so its centre has to be
// mapped to reach screen pixels. An object without a node gives (0, 0), so callers check for the
// node first.
Vec2 UiSystem::centreOf(const GameObject& object) const {
    const WidgetNode* node = m_layout.find(object);
    return node ? node->screenFromLocal.apply(node->rect.center()) : Vec2{0.0f};
}

int UiSystem::scriptPointer() {
    // Ids count downwards: after -2 comes -3, and after -1000000 the count returns to -2.
    const int id = m_nextScriptPointer;
    // Ids are only told apart while held; wrapping far below any live one is safe.
    m_nextScriptPointer = m_nextScriptPointer <= -1000000 ? -2 : m_nextScriptPointer - 1;
    return id;
}

std::string UiSystem::click(GameObject& object) {
    Selectable* control = nullptr;
    if (std::string why = reach(object, control); !why.empty()) return why;
    // Taken once and used for both down and up. A pressed control is scaled about its centre, so
    // this point stays on it when the layout is rebuilt between the two.
    const Vec2 at = centreOf(object);
    const int pointer = scriptPointer();
    pointerDown(pointer, at);
    relayout();
    m_router.up(pointer, at, m_layout, false);
    relayout();
    return {};
}

std::string UiSystem::press(GameObject& object) {
    // One held pointer is kept for each object; a second press would overwrite its id and leave
    // the first pointer with nothing to lift it.
    if (m_scriptedPresses.count(&object)) return fmt::format("{} is already pressed", object.path());
    Selectable* control = nullptr;
    if (std::string why = reach(object, control); !why.empty()) return why;
    const int pointer = scriptPointer();
    pointerDown(pointer, centreOf(object));
    m_scriptedPresses[&object] = pointer;
    relayout();
    return {};
}

std::string UiSystem::release(GameObject& object) {
    auto it = m_scriptedPresses.find(&object);
    if (it == m_scriptedPresses.end()) return fmt::format("{} is not pressed (press it first)", object.path());
    const int pointer = it->second;
    // Forgotten before the pointer is lifted, so the object no longer counts as pressed while the
    // up is being handled.
    m_scriptedPresses.erase(it);
    relayout();
    // A control that became unusable while held was already let go; the pointer just lifts.
    const Vec2 at = m_layout.find(object) ? centreOf(object) : Vec2{-1.0f};
    m_router.up(pointer, at, m_layout, false);
    relayout();
    return {};
}

std::string UiSystem::slide(GameObject& object, float value) {
    Slider* slider = nullptr;
    if (std::string why = reach(object, slider); !why.empty()) return why;
    // The ends may be given in either order: minValue 10 and maxValue 0 accept values from 0 to
    // 10. A value outside is refused rather than clamped, and an accepted one is set directly
    // instead of by a drag.
    const float low = std::min(slider->minValue, slider->maxValue);
    const float high = std::max(slider->minValue, slider->maxValue);
    if (!std::isfinite(value) || value < low || value > high) {
        return fmt::format("{} cannot slide to {}: its range is {} to {}", object.path(), value, low, high);
    }
    slider->setValue(value);
    relayout();
    return {};
}

std::string UiSystem::type(GameObject& object, std::string_view text) {
    InputField* field = nullptr;
    if (std::string why = reach(object, field); !why.empty()) return why;
    // A field that already has the focus is not clicked again. After a click the focus is checked
    // once more, because a delivered click does not prove that the field took it.
    if (!field->focused()) {
        if (std::string why = click(object); !why.empty()) return why;
    }
    if (!field->focused()) return fmt::format("{} did not take the focus", object.path());
    field->typeText(text);
    // Typing can run listeners that move the focus, so it is dropped only if it still names this
    // field.
    if (m_focus.get() == field) m_focus.reset();
    field->endEdit();
    relayout();
    return {};
}

std::string UiSystem::toggle(GameObject& object, bool on) {
    Toggle* control = nullptr;
    if (std::string why = reach(object, control); !why.empty()) return why;
    // Being in the wanted state already counts as success, but only after reach() has passed; an
    // unreachable toggle is reported either way.
    if (control->isOn() == on) return {};
    return click(object);
}

}  // namespace engine::ui
