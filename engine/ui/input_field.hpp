#pragma once
// A one-line text entry. A press focuses it; while focused, typed text goes
// in (the first character typed replaces what was there, as a field that
// selects its text on focus does), Backspace removes the last character and
// Return or a press elsewhere ends the edit.
//   onValueChanged(text): after every change: each typed character, each
//                         Backspace, and code or a script setting a
//                         different text (not the scene file's start text);
//   onEndEdit(text):      when an edit ends.
// textComponent shows the text; placeholder is shown while the text is empty.

#include <string>
#include <string_view>

#include "engine/core/event.hpp"
#include "engine/ui/field_write.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui {

class InputField : public Reflected<InputField, Selectable> {
public:
    static constexpr const char* kTypeName = "InputField";
    static void reflect(TypeBuilder<InputField>& t);

    InputField() { pressedScale = 1.0f; }

    int characterLimit = 0;  // characters (code points); 0 for no limit
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    Event onValueChanged;  // (string text)
    Event onEndEdit;       // (string text)

    const std::string& text() const { return m_text; }
    /// Cut to the limit; fires onValueChanged when that differs from the current text.
    void setText(std::string text);
    bool focused() const { return m_focused; }

    // Editing, driven by the interface system.
    void beginEdit();
    /// Each accepted character is one change (control characters and
    /// characters past the limit are dropped).
    void typeText(std::string_view utf8);
    void backspace();
    /// Fires onEndEdit when the field was focused.
    void endEdit();

    void awake() override;

private:
    void change(std::string text);
    void showText();
    FieldWrite<std::string> textField() const { return {m_text}; }
    void setTextField(FieldWrite<std::string> write);

    std::string m_text;
    bool m_focused = false;
    bool m_replaceOnType = false;
};

}  // namespace engine::ui
