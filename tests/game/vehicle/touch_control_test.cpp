// The driving screen's own buttons: pause and resume, restart, leaving the
// level, the view switch and the next track, on a small level of their own;
// and pause holding a gear change, with a real car on the proving ground.

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/store/prefs_store.hpp"
#include "game/shell/register_types.hpp"
#include "game/props/register_types.hpp"
#include "game/vehicle/register_types.hpp"
#include "game/vehicle/touch_control.hpp"
#include "tests/game/vehicle/driving_fixture.hpp"

namespace game::testing {
namespace {

// Stand-ins for the music player and the view switcher, which live in libraries built on this one.
class FakeSongs : public engine::Reflected<FakeSongs, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "FakeSongs";
    // The method is registered under its name, which lets a control call it without knowing this
    // type; skips then shows whether the call arrived.
    static void reflect(engine::TypeBuilder<FakeSongs>& t) { t.method("NextTrack", &FakeSongs::NextTrack); }
    void NextTrack() { ++skips; }
    int skips = 0;
};
// Has no ChangeView of its own. As the camera's first behaviour it is what a plain reference to
// the camera picks, so the view switch has to look further to reach FakeViews.
class FakeFollow : public engine::Reflected<FakeFollow, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "FakeFollow";
};
class FakeViews : public engine::Reflected<FakeViews, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "FakeViews";
    static void reflect(engine::TypeBuilder<FakeViews>& t) { t.method("ChangeView", &FakeViews::ChangeView); }
    void ChangeView() { ++switches; }
    int switches = 0;
};

// An engine on the test content directory with the real game types and the three fakes. Types are
// registered before the level is loaded, since its objects carry components of those types.
class ScreenButtons : public ::testing::Test {
protected:
    ScreenButtons() : store(engine::PrefsStore::inMemory()), engine(options()) {
        engine.setPrefs(store.get());
        engine::audio::AudioSystem::registerTypes(engine.types());
        registerShellTypes(engine.types());
        registerVehicleTypes(engine.types());
        registerPropTypes(engine.types());
        engine.types().add<FakeSongs>();
        engine.types().add<FakeFollow>();
        engine.types().add<FakeViews>();
        enterLevel();
    }
    // Static because it is called in the constructor's initialiser list, before the engine member
    // exists.
    static engine::EngineOptions options() {
        engine::EngineOptions o;
        o.contentDir = COUNTERSTEER_TEST_DATA_DIR;
        return o;
    }
    // The frame after the load lets the new objects run once before a test presses their buttons.
    void enterLevel() {
        engine.loadSceneNow("Level");
        engine.frame(0.02f);
    }
    // Looked up on each call: loading a level replaces its objects, so a reference kept from
    // before a reload would point at a destroyed control.
    TouchControl& controls() { return *engine.find("Screen")->getComponent<TouchControl>(); }
    engine::audio::AudioListener& listener() {
        return *engine.find("Listener")->getComponent<engine::audio::AudioListener>();
    }
    void expectRunning() {
        EXPECT_EQ(engine.time().timeScale, 1.0f);
        EXPECT_TRUE(listener().enabled);
        EXPECT_FALSE(engine.find("Screen")->find("Pause")->activeSelf());
    }

    // Declared before the engine, so it is destroyed after it; the engine is given only a raw
    // pointer to the store.
    std::unique_ptr<engine::PrefsStore> store;
    engine::Engine engine;
};

TEST_F(ScreenButtons, PauseStopsTimeAndSound_ResumeRestoresBoth) {
    controls().Pause1();
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_FALSE(listener().enabled);
    EXPECT_TRUE(engine.find("Screen")->find("Pause")->activeSelf());
    controls().Resume();
    expectRunning();
}

// Restarting from pause matters because the time scale belongs to the engine and outlives a scene
// load, as the menu case below shows. A reload alone would leave the new level standing still.
TEST_F(ScreenButtons, Restart_ReloadsTheLevelRunning) {
    engine.find("Music")->getComponent<FakeSongs>()->skips = 7;  // marks this copy of the level
    controls().Pause1();
    controls().ReloadScene();
    engine.frame(0.02f);
    EXPECT_EQ(engine.activeScene().name(), "Level");
    EXPECT_EQ(engine.find("Music")->getComponent<FakeSongs>()->skips, 0) << "a fresh copy of the level";
    expectRunning();
}

TEST_F(ScreenButtons, LeavingWhilePaused_KeepsTimeStoppedUnlessTheSceneRestartsIt) {
    struct Case {
        void (TouchControl::*leave)();
        const char* scene;
        float timeScale;
    };
    for (const Case& c : {Case{&TouchControl::menu, "menu", 0.0f}, Case{&TouchControl::GarageRUS, "GarageRUS", 1.0f}}) {
        // Each case starts from a fresh level and pauses it, so the time scale is 0 before
        // leaving. The 1 expected in GarageRUS must therefore be set after the pause, while the
        // menu keeps the 0.
        enterLevel();
        controls().Pause1();
        (controls().*c.leave)();
        engine.frame(0.02f);
        EXPECT_EQ(engine.activeScene().name(), c.scene);
        EXPECT_EQ(engine.time().timeScale, c.timeScale) << c.scene;
    }
}

TEST_F(ScreenButtons, ViewAndTrackButtons_ReachTheirBehavioursByName) {
    controls().ChangeView();
    controls().NexttTrack();
    EXPECT_EQ(engine.find("Cam")->getComponent<FakeViews>()->switches, 1)
        << "the scene's reference picks the camera's first behaviour; the switch still finds the view switcher";
    EXPECT_EQ(engine.find("Music")->getComponent<FakeSongs>()->skips, 1);
}

TEST_F(ScreenButtons, NoMusicPlayer_NextTrackDoesNothingAndReportsNoFault) {
    engine.find("Music")->tag = "";
    // The level's own control has already had its first frame with the music player tagged, so a
    // new control is needed to start without one. The music object itself stays in the scene,
    // which lets the last check confirm that it was not skipped.
    auto* fresh = engine.activeScene().createObject("Fresh").addComponent<TouchControl>();
    engine.frame(0.02f);
    int faults = 0;
    // Added after the new control's first frame, so only messages from NexttTrack are counted. It
    // must be removed before the test ends because it holds a reference to the local counter.
    const int id = engine::log::addListener([&faults](engine::log::Level level, std::string_view) {
        if (level >= engine::log::Level::Warning) ++faults;
    });
    fresh->NexttTrack();
    engine::log::removeListener(id);
    EXPECT_EQ(fresh->randomSong.get(), nullptr);
    EXPECT_EQ(faults, 0);
    EXPECT_EQ(engine.find("Music")->getComponent<FakeSongs>()->skips, 0);
}

TEST(PauseDuringAShift, HoldsTheShiftUntilResume) {
    DrivingFixture drive(0);
    // 0.4 s, well past the change into first gear, so the shift that follows is the only one
    // pending.
    drive.step(20);
    ASSERT_EQ(drive.car().gear, 1);
    auto* controls = drive.engine().find("Controls")->getComponent<TouchControl>();
    controls->ShiftUp();
    controls->Pause1();
    // A full second of frames, but at time scale 0 no game time passes, so the shift can neither
    // finish nor be dropped.
    drive.step(50);
    EXPECT_EQ(drive.car().gear, 1) << "the shift waits in game time";
    EXPECT_TRUE(drive.car().Shifting);
    controls->Resume();
    // 0.1 s of running time is enough to complete the shift that was waiting.
    drive.step(5);
    EXPECT_EQ(drive.car().gear, 2);
}

}  // namespace
}  // namespace game::testing
