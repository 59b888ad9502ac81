/*
 * Locks a button for a while when it is clicked with a particular code in the input field. `awake`
 * subscribes to the click, `OnButtonClick` starts the lock, and `update` counts it down and
 * releases it. `isButtonActive` is the state they share: clicks count only while it is true, the
 * countdown runs only while it is false.
 */
#include "game/util/button_cooldown.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace game {

void ButtonCooldown::reflect(engine::TypeBuilder<ButtonCooldown>& t) {
    t.field("myButton", &ButtonCooldown::myButton)
        .field("inputField", &ButtonCooldown::inputField)
        .field("timerText", &ButtonCooldown::timerText)
        .field("cooldownTime", &ButtonCooldown::cooldownTime)
        .field("currentTime", &ButtonCooldown::currentTime)
        .field("isButtonActive", &ButtonCooldown::isButtonActive)
        .field("cooldownCode", &ButtonCooldown::cooldownCode)
        .method("OnButtonClick", &ButtonCooldown::OnButtonClick);
}

// The length is tested first, so the loop can index all eight places. "abcd1234" passes;
// "abc12345" fails at index 3, where a letter is due.
bool ButtonCooldown::wellFormed(const std::string& code) {
    if (code.size() != 8) return false;
    for (std::size_t i = 0; i < 8; ++i) {
        const char c = code[i];
        if (i < 4 ? !(c >= 'a' && c <= 'z') : !(c >= '0' && c <= '9')) return false;
    }
    return true;
}

void ButtonCooldown::awake() {
    if (!wellFormed(cooldownCode)) {
        engine::log::warning("{}: ButtonCooldown.cooldownCode \"{}\" is not four lower-case letters and four digits; "
                             "it is used as it is",
                             gameObject().path(), cooldownCode);
    }
    // Added at run time, so the console's handlers bound in the scene run first.
    if (myButton) m_listener = myButton->onClick.addListener([this](const engine::ValueArray&) { OnButtonClick(); });
}

void ButtonCooldown::onDestroy() {
    // The listener captures `this`, so it must not outlive this object. An id of 0 means none was
    // added.
    if (myButton && m_listener != 0) myButton->onClick.removeListener(m_listener);
}

void ButtonCooldown::OnButtonClick() {
    // An unset code has to be ruled out by itself, or a click with nothing typed would match it
    // and lock the button.
    if (!isButtonActive || !inputField || cooldownCode.empty() || inputField->text() != cooldownCode) return;
    isButtonActive = false;
    if (myButton) myButton->interactable = false;
    currentTime = cooldownTime;
    inputField->setText("");
}

void ButtonCooldown::update(float dt) {
    if (isButtonActive) return;
    currentTime -= dt;
    // A `cooldownTime` of 0 or less therefore unlocks on the next update.
    if (currentTime <= 0.0f) {
        isButtonActive = true;
        if (myButton) myButton->interactable = true;
        if (timerText) timerText->text.clear();
        return;
    }
    // Rounded up, so 9.98 shows as 10 and 0.3 as 1; 0 is not shown while the button is still
    // locked.
    if (timerText) timerText->text = fmt::format("Cooldown: {:.0f}", std::ceil(currentTime));
}

}  // namespace game
