#pragma once
// `ButtonCooldown`: after the cooldown code has been sent from the code
// console, its submit button stays locked for `cooldownTime`, with the time
// left counting down in `timerText`. The console's own handlers, bound to the
// button in the scene, run before this one on each click (they read the code
// first); this one then clears the field. The lock ends with the scene.
//
// The cooldown code is a setting (four lower-case letters and four digits),
// given where the behaviour is placed; without one nothing locks, and one of
// another form is used as it is, with a warning when the scene starts.

#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"

namespace game {

class ButtonCooldown : public engine::Reflected<ButtonCooldown, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "ButtonCooldown";
    static void reflect(engine::TypeBuilder<ButtonCooldown>& t);

    engine::Ref<engine::ui::Button> myButton;         ///< the console's submit button
    engine::Ref<engine::ui::InputField> inputField;   ///< where the player types a code
    engine::Ref<engine::ui::Text> timerText;          ///< shows the time left
    float cooldownTime = 10.0f;   ///< s the lock lasts
    float currentTime = 0.0f;     ///< s of lock left
    bool isButtonActive = true;   ///< false while locked
    std::string cooldownCode;     ///< the code that locks the button

    /// Whether `code` has the cooldown code's form: four lower-case letters, then four digits.
    static bool wellFormed(const std::string& code);

    void awake() override;
    void onDestroy() override;
    void update(float dt) override;

    void OnButtonClick();

private:
    int m_listener = 0;
};

}  // namespace game
