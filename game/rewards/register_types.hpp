#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Adverts and advert banners.
void registerRewardTypes(engine::TypeRegistry& types);

}  // namespace game
