/*
 * Sends clicks, code and script writes through setIsOn(), which acts only on a real change; a
 * value from a file is just stored, and awake() shows it.
 */
#include "engine/ui/toggle.hpp"

namespace engine::ui {

void Toggle::reflect(TypeBuilder<Toggle>& t) {
    t.field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged)
        .property("isOn", &Toggle::isOnField, &Toggle::setIsOnField)
        .method("SetIsOn", &Toggle::setIsOn);
}

void Toggle::setIsOn(bool on) {
    if (on == m_isOn) return;
    m_isOn = on;
    // State and graphic are updated before the handlers run, so a handler reading isOn() gets the
    // new value.
    showState();
    onValueChanged.invoke({Value(m_isOn)});
}

void Toggle::awake() {
    Selectable::awake();
    showState();
}

void Toggle::setIsOnField(FieldWrite<bool> write) {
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
