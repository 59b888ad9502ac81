#pragma once
// `light_anim`: blinks the light on its own object for as long as the object
// is active: off at once, on after `interval`, off after another, and so on.

#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/components/light_component.hpp"

namespace game {

class light_anim : public engine::Reflected<light_anim, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "light_anim";
    static void reflect(engine::TypeBuilder<light_anim>& t);

    float interval = 0.0f;  ///< s between switches; 0 switches every frame
    engine::Ref<engine::render::LightComponent> my_light;  ///< the light on this object

    void awake() override;

private:
    engine::Routine blink();
};

}  // namespace game
