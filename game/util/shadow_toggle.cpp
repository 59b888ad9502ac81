/*
 * Keeps three things in step: the stored NoShadows preference, the shadow mode of the scene's
 * tagged light, and the state of the on-screen toggle. At creation the preference goes to the
 * light and the light's mode to the toggle; after that a change runs the other way, from the
 * toggle into the preference and the light. Light and toggle are looked up separately, so a stored
 * choice still reaches the light in a scene without the button.
 */
#include "game/util/shadow_toggle.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/store/prefs_store.hpp"

namespace game {

namespace {
constexpr const char* kToggleName = "ToggleShadowButton";
/// 1 when the player has switched shadows off, in the garage's settings or a pause menu.
constexpr const char* kNoShadowsKey = "NoShadows";
}

void ShadowToggle::reflect(engine::TypeBuilder<ShadowToggle>& t) {
    t.field("directionalLight", &ShadowToggle::directionalLight)
        .field("toggleButton", &ShadowToggle::toggleButton)
        .method("OnToggleValueChanged", &ShadowToggle::OnToggleValueChanged);
}

void ShadowToggle::awake() {
    findLight();
    // The player's choice holds in every level, whatever the scene gives its sun.
    if (directionalLight && engine().prefs().getInt(kNoShadowsKey) == 1) {
        // Only the value 1 overrides the scene. With any other value the light keeps the mode it
        // came with, which need not be Soft until the player switches the toggle on.
        directionalLight->shadows = engine::render::ShadowMode::None;
    }
    engine::GameObject* toggleObject = findToggleObject();
    if (!toggleObject) {
        engine::log::warning("Кнопка ToggleShadowButton не найдена на сцене!");
        return;
    }
    toggleButton.reset(toggleObject->getComponent<engine::ui::Toggle>());
    if (!toggleButton) {
        engine::log::warning("Найденный объект ToggleShadowButton не содержит компонент Toggle!");
        return;
    }
    // Shown before the handler is attached, so showing it changes nothing.
    if (directionalLight) toggleButton->setIsOn(directionalLight->shadows != engine::render::ShadowMode::None);
    // The lambda holds this, so the listener must not outlive the behaviour; the id is kept for
    // onDestroy to remove it. An event without arguments counts as off.
    m_listener = toggleButton->onValueChanged.addListener(
        [this](const engine::ValueArray& args) { OnToggleValueChanged(!args.empty() && args[0].asBool()); });
    engine::log::info("Кнопка ToggleShadowButton найдена и настроена.");
}

void ShadowToggle::onDestroy() {
    // m_listener is still 0 when awake returned before attaching the handler, and then there is
    // nothing to remove.
    if (toggleButton && m_listener != 0) toggleButton->onValueChanged.removeListener(m_listener);
}

void ShadowToggle::OnToggleValueChanged(bool isOn) {
    if (!directionalLight) {
        engine::log::warning("Directional Light не найден на сцене!");
        return;
    }
    // The toggle says "shadows on" while the key says "no shadows", so the value is inverted: on
    // stores 0, off stores 1. Without a light the method has already returned, and the stored
    // choice stays as it was.
    engine().prefs().setInt(kNoShadowsKey, isOn ? 0 : 1);
    if (isOn) {
        directionalLight->shadows = engine::render::ShadowMode::Soft;
        engine::log::info("Тени включены (Soft Shadows)");
    } else {
        directionalLight->shadows = engine::render::ShadowMode::None;
        engine::log::info("Тени отключены");
    }
}

void ShadowToggle::findLight() {
    directionalLight.reset();
    engine::GameObject* tagged = engine().findWithTag("Light");
    if (!tagged) {
        engine::log::warning("Объект с тегом Light не найден на сцене!");
        return;
    }
    auto* light = tagged->getComponent<engine::render::LightComponent>();
    if (!light || light->type != engine::render::LightType::Directional) {
        engine::log::warning("Найденный объект с тегом Light не является Directional Light!");
        return;
    }
    // Set only after both checks, so a filled directionalLight is a directional one and the other
    // methods need to test only for empty.
    directionalLight.reset(light);
    engine::log::info("Directional Light найден: {}", tagged->name);
}

engine::GameObject* ShadowToggle::findToggleObject() const {
    engine::GameObject* found = nullptr;
    // The walk goes on after a match, so the test on found is what makes the first object of that
    // name win.
    engine().activeScene().forEach([&found](engine::GameObject& object) {
        if (!found && object.name == kToggleName) found = &object;
    });
    return found;
}

}  // namespace game
