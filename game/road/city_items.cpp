#include "game/road/city_items.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace game {
namespace {

constexpr int kChances = 5;  // a marker gets a pickup when the draw of 0..4 ...
constexpr int kLucky = 3;    // ... comes up this

}  // namespace

void CityItems::reflect(engine::TypeBuilder<CityItems>& t) { t.field("items", &CityItems::items); }

void CityItems::start() {
    if (items.empty()) {
        engine::log::warning("{}: CityItems has no pickup templates; no cash is placed", gameObject().path());
        return;
    }
    engine::Random& random = engine().random();
    // Copies become root objects, so the marker list does not change under the loop.
    for (const auto& marker : gameObject().children()) {
        if (random.below(kChances) != kLucky) continue;
        const auto& chosen = items[static_cast<std::size_t>(random.below(static_cast<int>(items.size())))];
        if (!chosen) {
            engine::log::warning("{}: an entry of items names no template; marker {} stays empty", gameObject().path(),
                                 marker->name);
            continue;
        }
        engine().instantiate(*chosen, marker->transform().position(), engine::kIdentity);
    }
}

}  // namespace game
