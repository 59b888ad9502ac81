// Driver input: the keyboard and tilt routines, the keyboard shortcuts, the
// held inputs of a display car, wait mode, and the on-screen controls.

#include <gtest/gtest.h>

#include "game/vehicle/touch_control.hpp"
#include "tests/game/vehicle/driving_fixture.hpp"

namespace game::testing {
namespace {

class CarInput : public ::testing::Test {
protected:
    // A tenth of a second of driving steps, so the car has started before a test touches its
    // inputs.
    CarInput() : drive(0) { drive.step(5); }
    Car& car() { return drive.car(); }
    engine::Input& input() { return drive.input(); }
    DrivingFixture drive;
};

TEST_F(CarInput, Keyboard_WritesThePedalsHandbrakeAndSteering) {
    struct Case {
        engine::Key key;
        // A pointer to the member, so that one loop can check different fields of the car.
        float Car::*field;
    };
    for (const Case& c : {Case{engine::Key::W, &Car::ThrottleValue}, Case{engine::Key::Up, &Car::ThrottleValue},
                          Case{engine::Key::S, &Car::BrakeValue}, Case{engine::Key::Down, &Car::BrakeValue},
                          Case{engine::Key::Space, &Car::EBrakeValue}}) {
        input().setKey(c.key, true);
        // One step is enough in both directions: the keyboard routine writes 1 while the key is
        // down and 0 once it is up.
        drive.step();
        EXPECT_EQ(car().*c.field, 1.0f) << engine::keyName(c.key);
        input().setKey(c.key, false);
        drive.step();
        EXPECT_EQ(car().*c.field, 0.0f) << engine::keyName(c.key);
    }
    input().holdAxis("Horizontal", -0.6f);
    drive.step();
    EXPECT_FLOAT_EQ(car().SteerValue, -0.6f);
}

TEST_F(CarInput, HandbrakeKey_HoldsTheClutchOutSoTheThrottleGivesNoDrive) {
    input().setKey(engine::Key::Space, true);
    input().setKey(engine::Key::W, true);
    for (int i = 0; i < 20; ++i) {
        drive.step();
        // Checked after every step, since a clutch that bites even briefly would let the throttle
        // through to the wheels.
        ASSERT_EQ(car().ClutchValue, 1.0f);
    }
    EXPECT_EQ(car().WHP, 0.0f);
}

TEST_F(CarInput, HeldOnScreenPedals_KeepTheKeyboardFromReleasingThem) {
    auto* controls = drive.engine().find("Controls")->getComponent<TouchControl>();
    // The value and the held flag are separate calls. The keyboard routine clears a pedal when no
    // key is down, unless the flag says that a finger holds it.
    controls->SetThrottle(1);
    controls->SetThrottleBool(true);
    controls->SetBrake(1);
    controls->SetBrakeBool(true);
    drive.step(3);
    EXPECT_EQ(car().ThrottleValue, 1.0f) << "no key held";
    EXPECT_EQ(car().BrakeValue, 1.0f);
    // Just the flag is dropped. The value goes to 0 because the keyboard routine is free to clear
    // it again, and the brake, still flagged, keeps its 1.
    controls->SetThrottleBool(false);
    drive.step();
    EXPECT_EQ(car().ThrottleValue, 0.0f);
    EXPECT_EQ(car().BrakeValue, 1.0f);
}

TEST_F(CarInput, Tilt_SteersTwiceTheSidewaysAccelerationWhenSelected) {
    drive.store().setInt("ControlsMode", 1);
    struct Case {
        float accelerationX;
        float steer;
    };
    // Twice the acceleration, limited to one either way: 0.2 gives 0.4 and 0.5 just reaches 1,
    // while 0.8 would give 1.6 and is cut to 1.
    for (const Case& c : {Case{0.2f, 0.4f}, Case{0.5f, 1.0f}, Case{0.8f, 1.0f}, Case{-0.7f, -1.0f}}) {
        input().setAcceleration({c.accelerationX, -1.0f, 0.0f});
        // Called directly instead of through a step, so no other input routine can write the
        // steering in between.
        car().Mobile_Control();
        EXPECT_FLOAT_EQ(car().SteerValue, c.steer) << c.accelerationX;
    }
    drive.store().setInt("ControlsMode", 0);
    // The device is still tilted by -0.7 from the last case, so a routine that ignored the mode
    // would overwrite this with -1.
    car().SteerValue = 0.25f;
    car().Mobile_Control();
    EXPECT_EQ(car().SteerValue, 0.25f) << "the steering buttons steer";
}

TEST_F(CarInput, Shortcuts_ShiftToggleAndDisengage) {
    car().AutoGearBox = false;  // at idle the automatic gearbox would shift back down at once
    input().setKey(engine::Key::LeftShift, true);
    drive.step();
    input().setKey(engine::Key::LeftShift, false);
    // The shift takes effect after a delay, so the gear is read a few steps later and not right
    // after the key press.
    drive.step(3);
    EXPECT_EQ(car().gear, 2);
    input().setKey(engine::Key::LeftControl, true);
    drive.step();
    input().setKey(engine::Key::LeftControl, false);
    drive.step(3);
    EXPECT_EQ(car().gear, 1);

    const bool launch = car().LaunchControl;
    const bool automatic = car().AutoGearBox;
    input().setKey(engine::Key::L, true);
    input().setKey(engine::Key::G, true);
    drive.step();
    EXPECT_NE(car().LaunchControl, launch);
    EXPECT_NE(car().AutoGearBox, automatic);
    // Both keys are still down. Acting on the held key instead of the press would toggle the
    // settings back in this step.
    drive.step();
    EXPECT_NE(car().LaunchControl, launch) << "once per press";
}

TEST_F(CarInput, UpArrow_DisengagesTheClutchOnlyForAStandingStart) {
    input().setKey(engine::Key::Up, true);
    drive.step();
    EXPECT_EQ(car().ClutchValue, 1.0f);
    input().setKey(engine::Key::Up, false);
    car().Speed = 12.0f;
    // The clutch is closed by hand after the standing start above opened it, so that a 1
    // afterwards could come just from the new key press.
    car().ClutchValue = 0.0f;
    input().setKey(engine::Key::Up, true);
    // Runs the car's update alone, so the Speed set above is still in place when the key is read.
    car().update(0.02f);
    EXPECT_EQ(car().ClutchValue, 0.0f);
}

TEST_F(CarInput, Bot_IgnoresTheKeyboard) {
    // The flag goes up before the keys do, so no step sees a key while the car still listens to
    // the keyboard.
    car().AI = true;
    input().setKey(engine::Key::LeftShift, true);
    input().setKey(engine::Key::W, true);
    drive.step(4);
    EXPECT_EQ(car().gear, 1);
    EXPECT_EQ(car().ThrottleValue, 0.0f);
    EXPECT_TRUE(car().AutoGearBox);
}

TEST_F(CarInput, DisplayCar_StandsWithTheHandbrakeOnAndWheelsTurned) {
    car().Driveble = false;
    // The key is held to show that a display car overrides the driver's input instead of merely
    // lacking it.
    input().setKey(engine::Key::W, true);
    drive.step(30);
    EXPECT_EQ(car().ThrottleValue, 0.0f);
    EXPECT_EQ(car().BrakeValue, 0.0f);
    EXPECT_EQ(car().EBrakeValue, 1.0f);
    EXPECT_FLOAT_EQ(car().SteerValue, 0.15f);
    // The road wheels turn gradually towards the held steering value, which is why the test runs
    // 30 steps first.
    EXPECT_GT(car().FL->steerAngle(), 3.0f);
}

TEST_F(CarInput, WaitMode_HoldsNeutralWhileTheHandbrakeKeyDecides) {
    car().WaitMode = true;
    input().setKey(engine::Key::W, true);
    drive.step(20);
    EXPECT_EQ(car().gear, 0);
    EXPECT_EQ(car().EBrakeValue, 0.0f) << "the keyboard routine runs after wait mode in the same step";
    input().setKey(engine::Key::Space, true);
    drive.step();
    EXPECT_EQ(car().EBrakeValue, 1.0f);
    // Full throttle in neutral must not move the car, even though the handbrake was off for the
    // first 20 steps.
    EXPECT_LT(glm::length(car().localVel), 0.5f);
}

class Controls : public CarInput {
protected:
    /// A fresh set of on-screen controls with its four groups, started.
    TouchControl& startControls() {
        engine::Scene& scene = drive.engine().activeScene();
        engine::GameObject& screen = scene.createObject("Screen");
        auto* controls = screen.addComponent<TouchControl>();
        controls->Tilt_Controls = &scene.createObject("Tilt", &screen);
        controls->Arrows_Controls = &scene.createObject("Arrows", &screen);
        controls->gearbox1 = &scene.createObject("Gearbox1", &screen);
        controls->gearbox2 = &scene.createObject("Gearbox2", &screen);
        // The groups are assigned before this step because the controls start in it and switch
        // them on or off according to the stored settings.
        drive.step();
        return *controls;
    }
};

TEST_F(Controls, FreshStore_SteeringButtonsAndTheAutomaticGearbox) {
    // Set to the opposite of the expected result, so that the final check proves the controls
    // changed it on starting.
    car().AutoGearBox = false;
    TouchControl& c = startControls();
    EXPECT_EQ(c.car.get(), &car());
    EXPECT_TRUE(c.Arrows_Controls->activeSelf());
    EXPECT_FALSE(c.Tilt_Controls->activeSelf());
    EXPECT_FALSE(c.gearbox1->activeSelf());
    EXPECT_FALSE(c.gearbox2->activeSelf());
    EXPECT_TRUE(car().AutoGearBox);
}

TEST_F(Controls, StoredSettings_TiltAndTheManualGearbox) {
    // Settings must be stored before the controls start, as that is when they are applied.
    drive.store().setInt("ControlsMode", 1);
    drive.store().setInt("ManualGearbox", 1);
    TouchControl& c = startControls();
    EXPECT_FALSE(c.Arrows_Controls->activeSelf());
    EXPECT_TRUE(c.Tilt_Controls->activeSelf());
    EXPECT_TRUE(c.gearbox1->activeSelf());
    EXPECT_TRUE(c.gearbox2->activeSelf());
    EXPECT_FALSE(car().AutoGearBox);
}

TEST_F(Controls, GearboxButtons_SwitchTheGearboxAndTheShiftGroup) {
    TouchControl& c = startControls();
    c.changeGearbox();
    EXPECT_FALSE(car().AutoGearBox);
    EXPECT_FALSE(c.gearbox1->activeSelf()) << "with \"ManualGearbox\" 0 the manual switch hides the group";
    c.changeGearbox2();
    EXPECT_TRUE(car().AutoGearBox);
    EXPECT_TRUE(c.gearbox1->activeSelf());
}

TEST_F(Controls, Operations_WriteTheCarsFields) {
    TouchControl& c = startControls();
    // No step runs between a call and its check, so the keyboard routine gets no chance to reset
    // the fields.
    c.SetEbrake(1);
    EXPECT_EQ(car().EBrakeValue, 1.0f);
    c.SetAxis(-1);
    EXPECT_EQ(car().SteerValue, -1.0f);
    c.SetThrottle(1);
    EXPECT_EQ(car().ThrottleValue, 1.0f);
    c.SetBrakeBool(true);
    EXPECT_TRUE(car().TouchBrake);
    c.racemode();
    EXPECT_TRUE(car().RaceMode);
    c.racemodeOFF();
    EXPECT_FALSE(car().RaceMode);
}

TEST_F(Controls, ShiftButtons_RunTheSequenceOnTheControls) {
    TouchControl& c = startControls();
    c.ShiftUp();
    drive.step(3);
    EXPECT_EQ(car().gear, 2);
    c.ShiftDown();
    // The clutch phase has begun but the gear has not changed yet. The sequence belongs to the
    // controls' object, so switching that off ends it before the gear is lowered.
    c.gameObject().setActive(false);  // the controls go away mid-shift
    drive.step(3);
    EXPECT_EQ(car().gear, 2) << "the sequence ended with the controls";
}

TEST_F(Controls, NoCarInTheLevel_OperationsDoNothing) {
    // The tag has to change before the controls start, because they look the car up then and would
    // keep the pointer they find.
    car().gameObject().tag = "";
    TouchControl& c = startControls();
    EXPECT_EQ(c.car.get(), nullptr);
    c.SetThrottle(1);
    c.ShiftUp();
    c.changeGearbox();
    c.racemode();
    // The calls above must get through without a car to write to, and the untagged car must not be
    // affected by them.
    EXPECT_EQ(car().ThrottleValue, 0.0f);
}

}  // namespace
}  // namespace game::testing
