/*
 * Holds toggles to one choice by switching the others off when one turns on. The stored list only
 * grows, so the other methods work on members(), which skips toggles that are gone or now name
 * another group. start() settles the state the scene began with.
 */
#include "engine/ui/toggle_group.hpp"

#include <algorithm>

#include "engine/ui/toggle.hpp"

namespace engine::ui {

void ToggleGroup::reflect(TypeBuilder<ToggleGroup>& t) {
    t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
        .property("anyTogglesOn", &ToggleGroup::anyTogglesOn)
        .method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

void ToggleGroup::join(Toggle& toggle) {
    const bool known = std::any_of(m_toggles.begin(), m_toggles.end(), [&](const Ref<Toggle>& r) { return r.get() == &toggle; });
    if (!known) m_toggles.emplace_back(&toggle);
}

// Returns a separate list, so a listener that makes another toggle join during a loop does not
// disturb that loop.
std::vector<Toggle*> ToggleGroup::members() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& r : m_toggles) {
        if (Toggle* t = r.get(); t && t->group() == this) out.push_back(t);
    }
    return out;
}

void ToggleGroup::turnedOn(Toggle& chosen) {
    join(chosen);
    for (Toggle* t : members()) {
        if (t != &chosen) t->setIsOn(false);
    }
}

Toggle* ToggleGroup::activeToggle() const {
    for (Toggle* t : members()) {
        if (t->isOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    for (Toggle* t : members()) t->setIsOn(false);
}

void ToggleGroup::start() {
    const std::vector<Toggle*> list = members();
    if (list.empty()) return;
    Toggle* keep = activeToggle();
    if (!keep && !allowSwitchOff) keep = list.front();
    if (keep) {
        // Does nothing when `keep` is already on, which is why turnedOn() follows: it switches off
        // any others that began on.
        keep->setIsOn(true);
        turnedOn(*keep);
    }
}

}  // namespace engine::ui
