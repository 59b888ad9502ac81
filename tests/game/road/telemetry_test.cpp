// The telemetry overlay: F3 shows and hides it, hidden it samples nothing,
// shown it keeps the last 10 s of the player's car, oldest first.

#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "game/road/register_types.hpp"
#include "game/road/telemetry.hpp"
#include "tests/game/vehicle/driving_fixture.hpp"

namespace game::testing {
namespace {

class TelemetryOverlay : public ::testing::Test {
protected:
    TelemetryOverlay() : drive(0) {
        registerRoadTypes(drive.engine().types());
        engine::Scene& scene = drive.engine().activeScene();
        engine::GameObject& panel = scene.createObject("Overlay");
        // The panel is hidden before Telemetry exists, so the tests begin with the overlay off and
        // the first F3 shows it.
        panel.setActive(false);
        telemetry = scene.createObject("Telemetry").addComponent<Telemetry>();
        telemetry->panel = &panel;
        drive.step(5);
    }
    // The key is released after one step, so a later call counts as a fresh press and toggles the
    // overlay again. The release is seen at the caller's next step, so two calls need a step
    // between them.
    void pressF3() {
        drive.input().setKey(engine::Key::F3, true);
        drive.step();
        drive.input().setKey(engine::Key::F3, false);
    }
    DrivingFixture drive;
    Telemetry* telemetry = nullptr;
};

TEST_F(TelemetryOverlay, HiddenItSamplesNothing) {
    drive.input().setKey(engine::Key::W, true);
    // Two seconds at full throttle would leave values other than 0 if anything were sampled. The
    // window must hold entries even before the first sample, as back() is read below.
    drive.seconds(2.0f);
    EXPECT_FALSE(telemetry->shown());
    EXPECT_EQ(telemetry->window(Telemetry::SpeedKmh).back(), 0.0f);
    EXPECT_EQ(telemetry->window(Telemetry::Throttle).back(), 0.0f);
}

TEST_F(TelemetryOverlay, F3ShowsTheLastSecondsOfThePlayersCarOldestFirst) {
    pressF3();
    ASSERT_TRUE(telemetry->shown());
    drive.input().setKey(engine::Key::W, true);
    drive.seconds(4.0f);
    const auto speed = telemetry->window(Telemetry::SpeedKmh);
    EXPECT_NEAR(speed.back(), drive.dashboardSpeed(), 3.0f) << "the newest point is now";
    EXPECT_LT(speed.front(), speed.back()) << "accelerating: the oldest point is slowest";
    EXPECT_EQ(telemetry->window(Telemetry::Throttle).back(), 1.0f);
    pressF3();
    EXPECT_FALSE(telemetry->shown());
}

}  // namespace
}  // namespace game::testing
