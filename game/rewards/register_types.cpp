/*
 * Adds the advert controller, the two watch-video behaviours and AdBannerChanger to the registry
 * it is handed, keeping no reference to it.
 */
#include "game/rewards/register_types.hpp"

#include "engine/core/type_registry.hpp"
#include "game/rewards/ad_banner_changer.hpp"
#include "game/rewards/ads.hpp"
#include "game/rewards/watch_video.hpp"
#include "game/rewards/watch_video_button.hpp"

namespace game {

void registerRewardTypes(engine::TypeRegistry& types) {
    types.add<Ads>();
    types.add<WatchVideo>();
    types.add<WatchVideoButton>();
    types.add<AdBannerChanger>();
}

}  // namespace game
