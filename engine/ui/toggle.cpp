/*
 * Keeps a switch's stored state, its graphic and its group in step, so that by the time
 * onValueChanged listeners run, the graphic matches and the group has already turned its other
 * members off.
 */
#include "engine/ui/toggle.hpp"

#include "engine/ui/toggle_group.hpp"

namespace engine::ui {

void Toggle::reflect(TypeBuilder<Toggle>& t) {
    t.field("graphic", &Toggle::graphic)
        .property("group", &Toggle::groupField, &Toggle::setGroupField)
        .field("onValueChanged", &Toggle::onValueChanged)
        .property("isOn", &Toggle::isOnField, &Toggle::setIsOnField)
        .method("SetIsOn", &Toggle::setIsOn);
}

void Toggle::setIsOn(bool on) {
    if (on == m_isOn) return;
    m_isOn = on;
    showState();
    // Only turning on is reported, so the setIsOn(false) calls that turnedOn() makes on the others
    // do not lead back into the group.
    if (ToggleGroup* g = group(); on && g) g->turnedOn(*this);
    onValueChanged.invoke({Value(m_isOn)});
}

void Toggle::clicked(const PointerEvent&) {
    // The chosen one of a group that must keep a choice stays on.
    if (ToggleGroup* g = group(); m_isOn && g && !g->allowSwitchOff) return;
    setIsOn(!m_isOn);
}

void Toggle::setGroup(ToggleGroup* group) {
    m_group.reset(group);
    if (group) group->join(*this);
}

void Toggle::awake() {
    Selectable::awake();
    showState();
}

void Toggle::setIsOnField(FieldWrite<bool> write) {
    // A value from the scene file is stored without an event or a group call; awake() brings the
    // graphic into line with it.
    if (write.fromFile) {
        m_isOn = write.value;
        return;
    }
    setIsOn(write.value);
}

void Toggle::showState() {
    if (Graphic* g = graphic.get()) g->setEnabled(m_isOn);
}

}  // namespace engine::ui
