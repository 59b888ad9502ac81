/*
 * Cycles a billboard through its materials with a routine that start launches once. With no
 * banners or no renderer, start logs an error and disables the component instead.
 */
#include "game/rewards/ad_banner_changer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace game {

void AdBannerChanger::reflect(engine::TypeBuilder<AdBannerChanger>& t) {
    t.field("bannerMaterials", &AdBannerChanger::bannerMaterials)
        .field("changeInterval", &AdBannerChanger::changeInterval)
        .field("meshRenderer", &AdBannerChanger::meshRenderer);
}

void AdBannerChanger::start() {
    // Replaces whatever the registered meshRenderer field held before.
    meshRenderer.reset(gameObject().getComponent<engine::render::MeshRenderer>());
    if (bannerMaterials.empty() || !meshRenderer) {
        // The level designers read this log in Russian.
        engine::log::error("{}: AdBannerChanger: не заданы материалы баннеров или компонент MeshRenderer",
                           gameObject().path());
        setEnabled(false);
        return;
    }
    startRoutine(cycle());
}

engine::Routine AdBannerChanger::cycle() {
    std::size_t index = 0;
    while (true) {
        // Wraps before the lookup, so three banners show as 0, 1, 2, 0.
        if (index >= bannerMaterials.size()) index = 0;
        const auto& banner = bannerMaterials[index];
        // The renderer is tested each turn, and an empty entry sets a null material in slot 0.
        if (meshRenderer) meshRenderer->setSharedMaterial(0, banner ? banner->material() : nullptr);
        co_await engine::WaitForSeconds{changeInterval};
        ++index;
    }
}

}  // namespace game
