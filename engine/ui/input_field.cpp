/*
 * Holds an entry's text and applies edits to it. Typing, Backspace and setText all end in change,
 * which stores the text, refreshes the label and placeholder and then fires onValueChanged. Text
 * read from a file skips that path and waits for awake to cut and show it.
 */
#include "engine/ui/input_field.hpp"

#include "engine/ui/utf8.hpp"

namespace engine::ui {
namespace {

// Counts code points, not bytes: a limit of 2 cuts "héy", four bytes long, to "hé".
std::string cut(std::string text, int limit) {
    if (limit <= 0) return text;
    std::u32string cps = decodeUtf8(text);
    if (cps.size() <= static_cast<std::size_t>(limit)) return text;
    cps.resize(static_cast<std::size_t>(limit));
    return encodeUtf8(cps);
}

}  // namespace

void InputField::reflect(TypeBuilder<InputField>& t) {
    t.field("characterLimit", &InputField::characterLimit)
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit)
        .property("text", &InputField::textField, &InputField::setTextField)
        .property("focused", &InputField::focused);
}

void InputField::awake() {
    Selectable::awake();
    m_text = cut(std::move(m_text), characterLimit);
    showText();
}

void InputField::setTextField(FieldWrite<std::string> write) {
    if (write.fromFile) {
        m_text = std::move(write.value);
        return;
    }
    setText(std::move(write.value));
}

void InputField::setText(std::string text) {
    change(cut(std::move(text), characterLimit));
}

void InputField::change(std::string text) {
    // Cleared before the comparison, so setting an equal text also ends replace mode.
    m_replaceOnType = false;
    if (text == m_text) return;
    m_text = std::move(text);
    showText();
    onValueChanged.invoke({Value(m_text)});
}

void InputField::beginEdit() {
    m_focused = true;
    m_replaceOnType = true;
}

void InputField::typeText(std::string_view utf8) {
    for (char32_t c : decodeUtf8(utf8)) {
        if (c < 0x20 || c == 0x7F) continue;
        // Read afresh for each character, since change ends replace mode: typing "xy" over "abc"
        // gives "x", then "xy". Starting from empty also lets a full field accept the first
        // character.
        std::string next = m_replaceOnType ? std::string() : m_text;
        if (characterLimit > 0 && decodeUtf8(next).size() >= static_cast<std::size_t>(characterLimit)) continue;
        appendUtf8(next, c);
        change(std::move(next));
    }
}

void InputField::backspace() {
    if (m_replaceOnType) {
        change(std::string());
        return;
    }
    std::u32string cps = decodeUtf8(m_text);
    if (cps.empty()) return;
    // Removes one code point, so a letter followed by a combining mark loses only the mark.
    cps.pop_back();
    change(encodeUtf8(cps));
}

void InputField::endEdit() {
    if (!m_focused) return;
    // Cleared before the event, so a handler that calls endEdit again does not fire it twice.
    m_focused = false;
    m_replaceOnType = false;
    onEndEdit.invoke({Value(m_text)});
}

void InputField::showText() {
    if (Text* label = textComponent.get()) label->text = m_text;
    if (Graphic* hint = placeholder.get()) hint->setEnabled(m_text.empty());
}

}  // namespace engine::ui
