// The level's screens do not depend on the order of the scene file: the
// driving controls, the dashboard and the drift scorer start before the
// spawn point has made the player's car, and take it when it appears.

#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/components/render_types.hpp"
#include "engine/store/prefs_store.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "game/road/dash.hpp"
#include "game/road/drift_score.hpp"
#include "game/props/register_types.hpp"
#include "game/road/register_types.hpp"
#include "game/util/register_types.hpp"
#include "game/vehicle/car.hpp"
#include "game/vehicle/register_types.hpp"
#include "game/vehicle/touch_control.hpp"

namespace game {
namespace {

TEST(LatePlayerCar, ControlsDashboardAndScorer_TakeTheCarWhenItAppears) {
    engine::EngineOptions options;
    options.contentDir = COUNTERSTEER_CONTENT_DIR;
    engine::Engine engine(options);
    const std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::inMemory();
    engine.setPrefs(store.get());
    engine::ui::registerUiTypes(engine.types());
    engine::audio::AudioSystem::registerTypes(engine.types());
    engine::render::registerRenderTypes(engine.types());
    registerVehicleTypes(engine.types());
    registerRoadTypes(engine.types());
    registerUtilTypes(engine.types());
    registerPropTypes(engine.types());
    store->setInt("ManualGearbox", 1);

    auto* controls = engine.instantiate("ui/DrivingScreen", engine::Vec3{0.0f}, engine::kIdentity)
                         .getComponentInChildren<TouchControl>();
    auto* dash = engine.instantiate("ui/Dashboard", engine::Vec3{0.0f}, engine::kIdentity).getComponentInChildren<Dash>();
    auto* score =
        engine.instantiate("ui/DriftScore", engine::Vec3{0.0f}, engine::kIdentity).getComponentInChildren<DriftScore>();
    ASSERT_TRUE(controls && dash && score);
    engine.frame(0.02f);  // every screen has started without a car

    engine::GameObject& player = engine.activeScene().createObject("Player");
    player.tag = "Player";
    Car* car = player.addComponent<Car>();
    car->AutoGearBox = true;
    engine.frame(0.02f);

    EXPECT_EQ(controls->car.get(), car);
    EXPECT_FALSE(car->AutoGearBox) << "the stored manual gearbox is applied to the late car";
    EXPECT_EQ(dash->car.get(), car);
    EXPECT_EQ(score->car.get(), car);
}

}  // namespace
}  // namespace game
