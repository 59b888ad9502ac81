#pragma once
// `AdBannerChanger`: a billboard's face that shows its banner materials in
// turn, each for `changeInterval` seconds of game time, from the first again
// after the last. The first shows at once; while game time stands still
// (time scale 0) the banner does not change.

#include <memory>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/components/render_assets.hpp"

namespace game {

class AdBannerChanger : public engine::Reflected<AdBannerChanger, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "AdBannerChanger";
    static void reflect(engine::TypeBuilder<AdBannerChanger>& t);

    /// The banners in display order.
    std::vector<std::shared_ptr<engine::render::MaterialAsset>> bannerMaterials;
    float changeInterval = 5.0f;  ///< s of game time each banner stays up
    /// The renderer on the same object, found when the changer starts.
    engine::Ref<engine::render::MeshRenderer> meshRenderer;

    void start() override;

private:
    engine::Routine cycle();
};

}  // namespace game
