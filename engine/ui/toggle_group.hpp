#pragma once
// Makes toggles act as one choice (a tab bar, a set of options): turning one
// on turns the others off. Without allowSwitchOff a player cannot click the
// chosen toggle off, and when the scene starts exactly one is on (the first
// that is on, else the first of the group). Toggles join through their
// `group` field, in the order it is set.

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Reflected<ToggleGroup, Behaviour> {
public:
    static constexpr const char* kTypeName = "ToggleGroup";
    static void reflect(TypeBuilder<ToggleGroup>& t);

    bool allowSwitchOff = false;

    /// Called by a toggle whose group is this one; joining twice is harmless.
    void join(Toggle& toggle);
    /// `chosen` was turned on: every other member turns off.
    void turnedOn(Toggle& chosen);
    /// The first member that is on; null when none is.
    Toggle* activeToggle() const;
    bool anyTogglesOn() const { return activeToggle() != nullptr; }
    void SetAllTogglesOff();

    void start() override;

private:
    /// The live toggles that still name this group, in joining order.
    std::vector<Toggle*> members() const;

    std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace engine::ui
