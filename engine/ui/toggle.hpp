#pragma once
// An on/off switch. A click flips it; onValueChanged(isOn) fires whenever
// the state changes: by a click, or by code or a script setting the other
// state (not the scene file's start state). `graphic` (a check mark) is
// shown while on.

#include "engine/core/event.hpp"
#include "engine/ui/field_write.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {

class Toggle : public Reflected<Toggle, Selectable> {
public:
    static constexpr const char* kTypeName = "Toggle";
    static void reflect(TypeBuilder<Toggle>& t);

    Ref<Graphic> graphic;
    Event onValueChanged;  // (bool isOn)

    bool isOn() const { return m_isOn; }
    void setIsOn(bool on);

    void awake() override;

protected:
    void clicked(const PointerEvent&) override { setIsOn(!m_isOn); }

private:
    void showState();
    FieldWrite<bool> isOnField() const { return {m_isOn}; }
    void setIsOnField(FieldWrite<bool> write);

    bool m_isOn = true;
};

}  // namespace engine::ui
