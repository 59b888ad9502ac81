// The dashboard on a real car: readouts, the throttle bar's settling, the
// needles, and the elapsed-time counter's text.

#include <gtest/gtest.h>

#include "engine/core/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/road/dash.hpp"
#include "game/road/register_types.hpp"
#include "tests/game/vehicle/driving_fixture.hpp"

namespace game::testing {
namespace {

// Puts a hand-built dashboard into the driving fixture's engine, so Dash reads the same car that
// the tests drive by key.
class Dashboard : public ::testing::Test {
protected:
    Dashboard() : drive(0) {
        registerRoadTypes(drive.engine().types());
        engine::Scene& scene = drive.engine().activeScene();
        engine::GameObject& root = scene.createObject("Dashboard");
        auto widget = [&](const char* name) -> engine::GameObject& { return scene.createObject(name, &root); };
        auto text = [&](const char* name) { return widget(name).addComponent<engine::ui::Text>(); };
        // The fields are wired before the first step. That step, at the end of the constructor,
        // lets Dash find its car, and the first test relies on it by asserting the car before
        // stepping further.
        dash = root.addComponent<Dash>();
        dash->speed = text("Speed");
        dash->gear = text("Gear");
        dash->totaltime_text = text("Time");
        engine::GameObject& band = widget("Band");
        dash->power_band = band.addComponent<engine::ui::RectTransform>();
        dash->power_band->sizeDelta = {10.0f, 2.0f};
        dash->rpm_arrow = &widget("Rev").transform();
        dash->boost_bar = &widget("Boost").transform();
        dash->boost_bar->setLocalEulerAngles({0.0f, 0.0f, 270.0f});
        drive.step();
    }
    DrivingFixture drive;
    Dash* dash = nullptr;
};

TEST_F(Dashboard, FindsThePlayersCar_AndShowsItsSpeedAndGear) {
    ASSERT_EQ(dash->car.get(), &drive.car());
    drive.input().setKey(engine::Key::W, true);
    drive.seconds(2.0f);
    // A Speed of 50 would read 70. The gear is compared as a plain number, which holds only for
    // forward gears, since gearText turns 0 into N and -1 into R.
    EXPECT_EQ(dash->speed->text, std::to_string(std::lround(drive.car().Speed * 1.4f)));
    EXPECT_EQ(dash->gear->text, std::to_string(drive.car().gear));
}

TEST(DashGear, ReadsTheNumberNeutralOrReverse) {
    EXPECT_EQ(Dash::gearText(-1), "R");
    EXPECT_EQ(Dash::gearText(0), "N");
    EXPECT_EQ(Dash::gearText(1), "1");
    EXPECT_EQ(Dash::gearText(6), "6");
}

// The bar eases towards its target, so 80 steps must shrink a gap of 29 to under 0.01 in each
// direction.
TEST_F(Dashboard, ThrottleBar_SettlesAt31FullAnd2Released) {
    drive.input().setKey(engine::Key::W, true);
    drive.step(80);
    EXPECT_NEAR(dash->power_band->sizeDelta.y, 31.0f, 0.01f);
    EXPECT_EQ(dash->power_band->sizeDelta.x, 10.0f) << "only the height changes";
    drive.input().setKey(engine::Key::W, false);
    drive.step(80);
    EXPECT_NEAR(dash->power_band->sizeDelta.y, 2.0f, 0.01f);
}

TEST_F(Dashboard, RevNeedle_Follows114Minus160TimesTheSmoothedPitch) {
    drive.input().setKey(engine::Key::W, true);
    drive.step(60);
    // The smoothed value trails the pitch, hence the loose 0.1; the needle is then checked against
    // rpm itself. At rpm 1 the formula gives -46, which wraps to 314 to match the reported angle.
    EXPECT_NEAR(dash->rpm, drive.car().enginePitch(), 0.1f);
    float z = 114.0f - 160.0f * dash->rpm;
    if (z < 0.0f) z += 360.0f;
    EXPECT_NEAR(dash->rpm_arrow->localEulerAngles().z, z, 0.01f);
}

TEST_F(Dashboard, BoostNeedle_WithoutBoostSitsAt270LessNinetyPerThrottle) {
    ASSERT_EQ(drive.car().turbo_bar, 0.0f);
    drive.input().setKey(engine::Key::W, true);
    drive.step(60);
    // Full throttle takes 90 off the resting 270.
    EXPECT_NEAR(dash->boost_bar->localEulerAngles().z, 180.0f, 0.1f);
}

TEST_F(Dashboard, Counter_NotStartedReadsItsFloor) {
    drive.step(100);
    EXPECT_EQ(dash->totaltime_text->text, "00:00:10");
}

// The loop ends once 61 seconds are counted, and the step limit stops it if the counter stands
// still. The final comparison leaves out the last field, whose value depends on the step at which
// the loop stops.
TEST_F(Dashboard, Counter_RollsSecondsIntoMinutesNeverShowing60) {
    dash->Started = true;
    int counted = 0;
    for (int i = 0; i < 5000 && counted < 61; ++i) {
        drive.step();
        ASSERT_EQ(dash->totaltime_text->text.substr(3, 2) == "60", false) << dash->totaltime_text->text;
        counted = static_cast<int>(dash->totaltime_min) * 60 + static_cast<int>(dash->totaltime_sec);
    }
    EXPECT_EQ(dash->totaltime_text->text.substr(0, 6), "01:01:");
}

// The last field is 10 plus 50 times the fraction: 0 gives 10, 0.5 gives 35 and 1.02 gives 61, so
// it can pass 59.
TEST(DashText, ElapsedTimeFields) {
    struct Case {
        float minutes, seconds, fraction;
        const char* text;
    };
    for (const Case& c : {Case{5, 12, 0, "05:12:10"}, Case{1, 1, 0.5f, "01:01:35"}, Case{12, 59, 1.02f, "12:59:61"},
                          Case{0, 0, 0, "00:00:10"}}) {
        EXPECT_EQ(Dash::elapsedText(c.minutes, c.seconds, c.fraction), c.text);
    }
}

}  // namespace
}  // namespace game::testing
