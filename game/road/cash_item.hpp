#pragma once
// One cash pickup in a level. It turns its front to the main camera every
// physics step and fades its materials in; when the player's car enters its
// trigger it pays `amount` into the saved "Cash" once, shows the amount as a
// label that rises with the view, plays the level's "notification_fx" sound
// and is removed 3 s later.
//
//   active --trigger contact with a "Player" collider / GetPrize()--> collected
//   collected --3 s of game time--> removed (the label with it)
//
// Fading: every material of the pickup's MeshRenderers (own copies) gets its
// "_TintColor" set to grey 0.5 with the opacity eased 10 % a step toward 1
// while active and toward 0 once collected. Texts on the pickup other than
// the label (a "$" on the token) take the same opacity.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/components/text_mesh.hpp"

namespace game {

class CashItem : public engine::Reflected<CashItem, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "CashItem";
    static void reflect(engine::TypeBuilder<CashItem>& t);

    static constexpr float kRemoveDelay = 3.0f;  ///< s of game time from collection to removal
    static constexpr float kRisePerStep = 0.01f;  ///< m the label rises each physics step once collected

    /// Cash paid: 100, 200, ... 900, drawn when the pickup is created.
    int amount = 0;
    /// True until collected.
    bool active = true;
    /// The amount label; a child of the pickup until collection.
    engine::Ref<engine::render::TextMesh> info;

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Component& otherCollider) override;

    /// Collects the pickup: pays `amount`, shows the label and removes the
    /// pickup 3 s later. Does nothing once collected.
    void GetPrize();

private:
    struct Sign {
        engine::Ref<engine::render::TextMesh> text;
        float alpha;  ///< its authored opacity, scaled by the fade
    };
    void fade();

    /// The pickup's renderers' own materials, taken when it is created.
    std::vector<std::shared_ptr<engine::render::Material>> m_materials;
    std::vector<Sign> m_signs;
};

}  // namespace game
