#include "game/util/register_types.hpp"

#include "engine/core/type_registry.hpp"
#include "game/util/graphic_settings.hpp"
#include "game/util/quality_set.hpp"
#include "game/util/random_song.hpp"
#include "game/util/shadow_toggle.hpp"
#include "game/util/share_screenshot.hpp"

namespace game {

void registerUtilTypes(engine::TypeRegistry& types) {
    types.add<random_song>();
    types.add<QualitySet>();
    types.add<GraphicSettings>();
    types.add<ShadowToggle>();
    types.add<Share_Screenshot>();
}

}  // namespace game
