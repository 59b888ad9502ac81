#pragma once
// An on/off switch. A click flips it; onValueChanged(isOn) fires whenever
// the state changes: by a click, or by code or a script setting the other
// state (not the scene file's start state). `graphic` (a check mark) is
// shown while on. In a ToggleGroup, turning one on turns the others off.

#include "engine/core/event.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/ui/field_write.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Reflected<Toggle, Selectable> {
public:
    static constexpr const char* kTypeName = "Toggle";
    static void reflect(TypeBuilder<Toggle>& t);

    Ref<Graphic> graphic;
    Event onValueChanged;  // (bool isOn)

    /// The group this toggle is one choice of; none for an independent switch.
    ToggleGroup* group() const { return m_group.get(); }
    void setGroup(ToggleGroup* group);

    bool isOn() const { return m_isOn; }
    void setIsOn(bool on);

    void awake() override;

protected:
    void clicked(const PointerEvent&) override;

private:
    void showState();
    FieldWrite<bool> isOnField() const { return {m_isOn}; }
    void setIsOnField(FieldWrite<bool> write);

    Ref<ToggleGroup> groupField() const { return m_group; }
    void setGroupField(Ref<ToggleGroup> group) { setGroup(group.get()); }

    bool m_isOn = true;
    Ref<ToggleGroup> m_group;
};

}  // namespace engine::ui
