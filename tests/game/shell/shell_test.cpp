/*
 * Runs small scenes from the test data folder through a real engine and checks what entering them
 * does: the boot scene's timed change to the menu, the choice and set-up of the stored car, the
 * reset of time and sound, and the back key. The fixture registers the types and the store first;
 * enter() then loads a scene and runs one frame so that its components start. Values that a scene
 * reads on entry therefore have to be stored before enter(), and the spawned car is looked up by
 * its tag afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/shell/register_types.hpp"
#include "game/shell/spawn.hpp"
#include "game/shell/start_load.hpp"
#include "tests/support/log_capture.hpp"

namespace game {
namespace {

// Stands in for the vehicle's behaviour: level entry only writes these two fields.
class Car : public engine::Reflected<Car, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "Car";
    // Scene data and load errors address the fields by these names; the broken-car test expects
    // "Snow" in its message.
    static void reflect(engine::TypeBuilder<Car>& t) { t.field("Driveble", &Car::Driveble).field("Snow", &Car::Snow); }
    bool Driveble = true;
    float Snow = 0.0f;
};

class Shell : public ::testing::Test {
protected:
    Shell() : engine(options()), store(engine::PrefsStore::inMemory()) {
        registerShellTypes(engine.types());
        engine.types().add<Car>();
        engine.setPrefs(store.get());
    }
    static engine::EngineOptions options() {
        engine::EngineOptions o;
        o.contentDir = COUNTERSTEER_TEST_DATA_DIR;
        return o;
    }
    void enter(const char* scene) {
        engine.loadSceneNow(scene);
        engine.frame(0.02f);
    }
    engine::GameObject* spawnedCar() { return engine.findWithTag("Player"); }

    engine::Engine engine;
    std::unique_ptr<engine::PrefsStore> store;
};

TEST_F(Shell, Boot_LoadsMenuThreeSecondsAfterStart) {
    enter("boot");
    EXPECT_EQ(engine.time().targetFrameRate, 60);
    auto* boot = engine.find("Boot")->getComponent<start_load>();
    // enter() has already run one frame, so 148 more make 149 × 0.02 s = 2.98 s. The three frames
    // after the checks pass the 3 s mark and leave room for the scene change.
    for (int i = 0; i < 148; ++i) engine.frame(0.02f);
    EXPECT_FALSE(boot->info_show) << "still waiting at 2.98 s";
    EXPECT_EQ(engine.activeScene().name(), "boot");
    engine.frame(0.02f);
    engine.frame(0.02f);
    engine.frame(0.02f);
    EXPECT_EQ(engine.activeScene().name(), "menu");
}

TEST_F(Shell, Spawn_CreatesStoredCarAtTheSpawnPose) {
    store->setInt("Car", 1);
    enter("level");
    engine::GameObject* car = spawnedCar();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name, "Second(Clone)");
    EXPECT_NEAR(glm::length(car->transform().position() - engine::Vec3(5, 0, -3)), 0.0f, 1e-5f);
    EXPECT_NEAR(car->transform().eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(car->getComponent<Car>()->Snow, 0.3f);
    EXPECT_TRUE(car->getComponent<Car>()->Driveble);
    EXPECT_FALSE(car->child("Headlights")->activeSelf()) << "a day level keeps the template's lights";
    EXPECT_EQ(engine.find("Spot")->getComponent<Spawn>()->car.get(), car);
}

TEST_F(Shell, Spawn_FreshStoreGivesFirstCar_AndBadIndexFallsBack) {
    // 7 lies past the end of the list and −1 before its start; both give the first car, as 0 does.
    for (int stored : {0, 7, -1}) {
        store->setInt("Car", stored);
        enter("level");
        ASSERT_NE(spawnedCar(), nullptr) << stored;
        EXPECT_EQ(spawnedCar()->name, "First(Clone)") << stored;
    }
}

TEST_F(Shell, Spawn_CarThatFailsToBuild_LeavesNoCarAndSaysWhichTemplate) {
    struct Case {
        const char* scene;
        const char* said;
    };
    for (const Case& c : {Case{"broken_car", "Broken.json at /components/0/fields/Snow"},
                          Case{"missing_car", "car 0 of its list did not load"}}) {
        // A new capture for each case keeps the lines of the previous scene out of the checks.
        test_support::LogCapture log;
        enter(c.scene);
        EXPECT_EQ(spawnedCar(), nullptr) << c.scene;
        EXPECT_EQ(engine.activeScene().roots().size(), 1u) << c.scene << ": only the spawn point";
        EXPECT_TRUE(log.mentions(c.said)) << ::testing::PrintToString(log.lines);
        EXPECT_FALSE(log.mentions("not in the spawn list")) << ::testing::PrintToString(log.lines);
    }
}

TEST_F(Shell, Spawn_InMenuIsNotDrivable_AtNightLightsOn) {
    enter("menu");
    // Driveble starts as true in Car, so false shows that entering the menu changed it.
    EXPECT_FALSE(spawnedCar()->getComponent<Car>()->Driveble);
    enter("night");
    EXPECT_TRUE(spawnedCar()->child("Headlights")->activeSelf());
}

TEST_F(Shell, TimeScaleOne_ResumesTimeAndSound) {
    // At time scale 0 the frame in enter() advances no game time, yet the scene's components must
    // still start and restore both values.
    engine.time().timeScale = 0.0f;
    engine.setListenerVolume(0.0f);
    enter("menu");
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_FLOAT_EQ(engine.listenerVolume(), 1.0f);
}

TEST_F(Shell, BackKey_Quits) {
    enter("menu");
    EXPECT_FALSE(engine.quitRequested());
    engine.input().setKey(engine::Key::Escape, true);
    engine.frame(0.02f);
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace game
