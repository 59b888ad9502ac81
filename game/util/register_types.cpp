/*
 * Enters the utility behaviours in the type registry it is handed, one add call per class, and
 * keeps nothing afterwards. The header only forward-declares the registry, so a caller that
 * includes it does not pull in the headers of these behaviours.
 */
#include "game/util/register_types.hpp"

#include "engine/core/type_registry.hpp"
#include "game/util/button_animation.hpp"
#include "game/util/button_color.hpp"
#include "game/util/button_cooldown.hpp"
#include "game/util/clicker.hpp"
#include "game/util/graphic_settings.hpp"
#include "game/util/light_anim.hpp"
#include "game/util/quality_set.hpp"
#include "game/util/random_song.hpp"
#include "game/util/shadow_toggle.hpp"
#include "game/util/share_screenshot.hpp"
#include "game/util/text_color.hpp"

namespace game {

void registerUtilTypes(engine::TypeRegistry& types) {
    types.add<random_song>();
    types.add<QualitySet>();
    types.add<GraphicSettings>();
    types.add<ShadowToggle>();
    types.add<Share_Screenshot>();
    types.add<ButtonAnimation>();
    types.add<ButtonColor>();
    types.add<TextColor>();
    types.add<ButtonCooldown>();
    types.add<light_anim>();
    types.add<clicker>();
}

}  // namespace game
