/*
 * Puts the car chosen in the preferences into the level at this spawn point's own position and
 * rotation. `start` hands the stored index to `SpawnCar`, which checks it against the list,
 * creates the object and keeps it in `car`. The level's settings are written into the car last, by
 * field name, so they can only follow a successful creation.
 */
#include "game/shell/spawn.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/shell/car_fields.hpp"

namespace game {

void Spawn::reflect(engine::TypeBuilder<Spawn>& t) {
    t.field("Snow", &Spawn::Snow)
        .field("Night", &Spawn::Night)
        .field("Cars", &Spawn::Cars)
        .field("car", &Spawn::car)
        .field("menu", &Spawn::menu)
        .method("SpawnCar", &Spawn::SpawnCar);
}

void Spawn::start() { SpawnCar(engine().prefs().getInt("Car")); }

void Spawn::SpawnCar(int c) {
    if (Cars.empty()) {
        engine::log::error("spawn point {} has no car templates", gameObject().path());
        return;
    }
    if (c < 0 || c >= static_cast<int>(Cars.size())) {
        // The garage stores only cars that exist; an index from elsewhere
        // (an older save, a hand-edited store) falls back to the starter car.
        engine::log::warning("stored car index {} is not in the spawn list of {} ({} cars); spawning car 0", c,
                             gameObject().path(), Cars.size());
        // The list is known not to be empty here, so 0 is a valid index. With 3 cars, both 3 and
        // -1 end up as 0.
        c = 0;
    }
    if (!Cars[static_cast<std::size_t>(c)]) {
        // Its template failed to load with the scene, which logged why.
        engine::log::error("spawn point {}: car {} of its list did not load; no car is spawned", gameObject().path(), c);
        return;
    }
    const engine::ObjectTemplate& chosen = *Cars[static_cast<std::size_t>(c)];
    const engine::Vec3 position = transform().position();
    const engine::Quat rotation = transform().rotation();

    engine::NetworkService& network = engine().network();
    engine::GameObject* created = nullptr;
    if (network.connected()) {
        // The network service is given the template's path, not the template itself, and may
        // return null.
        created = network.instantiate(chosen.path(), position, rotation, kCarGroup);
    } else {
        created = &engine().instantiate(chosen, position, rotation);
    }
    // Set before the null test, so a failed creation empties `car` instead of leaving it on an
    // earlier car.
    car.reset(created);
    if (!created) return;

    // Only ever switched off here; outside a menu the template's own value stands.
    if (menu) setCarField(*created, "Driveble", engine::Value(false));
    if (Night) {
        if (engine::GameObject* headlights = created->child("Headlights")) headlights->setActive(true);
    }
    setCarField(*created, "Snow", engine::Value(Snow));
}

}  // namespace game
