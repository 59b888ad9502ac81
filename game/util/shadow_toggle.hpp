#pragma once
// `ShadowToggle`: ties the on-screen toggle "ToggleShadowButton" to the
// shadows of the scene's directional light (tag "Light"). Both are looked up
// once, when the object is created; what is missing is reported in the
// developer log and the behaviour then stays inert. The choice lasts as long
// as the scene: the next one starts from its own light's setting.

#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/render/components/light_component.hpp"
#include "engine/ui/toggle.hpp"

namespace game {

class ShadowToggle : public engine::Reflected<ShadowToggle, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "ShadowToggle";
    static void reflect(engine::TypeBuilder<ShadowToggle>& t);

    /// The light tagged "Light", when it is directional.
    engine::Ref<engine::render::LightComponent> directionalLight;
    engine::Ref<engine::ui::Toggle> toggleButton;

    void awake() override;
    void onDestroy() override;

    /// On: soft shadows; off: none.
    void OnToggleValueChanged(bool isOn);

private:
    void findLight();
    /// The pause menu that holds the toggle may start hidden, so inactive objects count.
    engine::GameObject* findToggleObject() const;

    int m_listener = 0;
};

}  // namespace game
