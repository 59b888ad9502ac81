// Fields written after the car is built (by a script, a recorded drive or a
// remote call): out-of-range inputs are taken into range and a missing part
// stops the car with a message instead of crashing the step.

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "tests/game/vehicle/driving_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace game::testing {
namespace {

// The cases named 1e40 use infinity because 1e40 is beyond the largest float, about 3.4e38, and
// cannot be held as a finite one.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One way of damaging a car. The text doubles as the suffix of the generated test name, so it must
// be unique within its suite and hold only letters and digits.
struct Spoil {
    const char* what;
    std::function<void(Car&)> write;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Spoil. Without it a failing case would be printed as raw bytes.
void PrintTo(const Spoil& s, std::ostream* out) { *out << s.what; }

class CarGuards : public ::testing::TestWithParam<Spoil> {
protected:
    // Half a second, 25 steps, lets the car settle on its wheels before a field is spoiled.
    CarGuards() : drive(0) { drive.seconds(0.5f); }
    DrivingFixture drive;
};

// An empty subclass gives this suite a name of its own, so its list of values is kept apart from
// that of PartEmptied.
class InputsOutOfRange : public CarGuards {};

TEST_P(InputsOutOfRange, KeepTheCarFiniteOnTheGround) {
    drive.input().setKey(engine::Key::W, true);
    for (int i = 0; i < 100; ++i) {
        // The value is written again before each of the 100 steps, since a single write could be
        // replaced by the car's own input handling on the next one.
        GetParam().write(drive.car());
        drive.step();
    }
    const engine::Vec3 at = drive.position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    // The height limit catches a car thrown into the air or dropped through the ground, which
    // finite coordinates alone would let pass.
    EXPECT_LT(std::abs(at.y), 3.0f);
    EXPECT_TRUE(std::isfinite(drive.car().Speed));
    EXPECT_TRUE(std::isfinite(drive.car().enginePitch()));
}

INSTANTIATE_TEST_SUITE_P(
    CarFields, InputsOutOfRange,
    ::testing::Values(Spoil{"Throttle1e40", [](Car& c) { c.ThrottleValue = kInf; }},
                      Spoil{"ThrottleMinus1e40", [](Car& c) { c.ThrottleValue = -kInf; }},
                      Spoil{"ThrottleNaN", [](Car& c) { c.ThrottleValue = kNaN; }},
                      Spoil{"Brake1e40", [](Car& c) { c.BrakeValue = kInf; }},
                      Spoil{"DriveTrain1e40", [](Car& c) { c.DriveTrain = kInf; }},
                      Spoil{"Nos1e40", [](Car& c) {
                                // Power and switch are written together, so the infinite power
                                // meets an active boost.
                                c.NOS_Power = kInf;
                                c.NOS_Active = true;
                            }}),
    [](const ::testing::TestParamInfo<Spoil>& info) { return std::string(info.param.what); });

TEST(CarTyres, NaNSnow_LeavesEveryWheelWithFiniteGripAndNothingThrown) {
    DrivingFixture drive(0);
    drive.seconds(0.5f);
    // Capturing starts after the car has settled, so the lines collected belong to the steps with
    // the spoiled value.
    test_support::LogCapture log(engine::log::Level::Error);
    drive.car().Snow = kNaN;
    drive.step(5);
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
    for (WheelColliderComponent* wheel : {drive.car().FL, drive.car().RR}) {
        EXPECT_TRUE(std::isfinite(wheel->sidewaysFriction().stiffness));
        EXPECT_TRUE(std::isfinite(wheel->forwardFriction().stiffness));
    }
}

class PartEmptied : public CarGuards {};

TEST_P(PartEmptied, StopsTheCarWithAMessage) {
    // The capture must exist before the part is removed, or the single message could be missed.
    test_support::LogCapture log(engine::log::Level::Error);
    drive.input().setKey(engine::Key::W, true);
    GetParam().write(drive.car());
    drive.step(20);
    EXPECT_TRUE(log.mentions("Kestrel(Clone) cannot drive")) << ::testing::PrintToString(log.lines);
    // The part stays missing for all 20 steps, so one line means the message is not repeated on
    // each step.
    EXPECT_EQ(log.lines.size(), 1u) << "said once";
    EXPECT_LT(drive.car().Speed, 1.0f) << "does not drive";
}

TEST_P(PartEmptied, DuringAGearChange_EndsTheShiftQuietly) {
    const int gear = drive.car().gear;
    // The routine is started directly and given one step, so the part disappears while the shift
    // is under way. Ten more steps, 0.2 s, must be enough for it to end.
    drive.car().startRoutine(drive.car().ShiftDown());
    drive.step(1);
    GetParam().write(drive.car());
    drive.step(10);
    // The flag has to be cleared even though the shift is abandoned, or the car would go on
    // counting as shifting.
    EXPECT_FALSE(drive.car().Shifting);
    EXPECT_EQ(drive.car().gear, gear) << "the shift was given up";
}

INSTANTIATE_TEST_SUITE_P(CarFields, PartEmptied,
                         ::testing::Values(Spoil{"FrontLeftWheel", [](Car& c) { c.FL = nullptr; }},
                                           Spoil{"EngineSound", [](Car& c) { c.RevEngineSound = nullptr; }},
                                           Spoil{"NoGears", [](Car& c) { c.gears.clear(); }}),
                         [](const ::testing::TestParamInfo<Spoil>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace game::testing
