// The driving step on a real car: what it writes into the wheels, and the
// reflection table other modules use to reach the car's fields.

#include <gtest/gtest.h>

#include "tests/game/vehicle/driving_fixture.hpp"

namespace game::testing {
namespace {

// Both constants index kCars. Kestrel sends all its torque to the rear, while Monsoon is the one
// car of the five whose template splits it between the axles.
constexpr int kKestrel = 0;
constexpr int kMonsoon = 2;

class CarStep : public ::testing::Test {
protected:
    // One second is fifty steps, twice the twenty-five that bring ebrake_kick below zero, so the
    // tests start from settled tyres.
    explicit CarStep(int carIndex = kKestrel) : drive(carIndex) { drive.seconds(1.0f); }  // the kick has faded
    Car& car() { return drive.car(); }
    DrivingFixture drive;
};

TEST_F(CarStep, AtRest_TyresGetTheirStraightLineStiffness) {
    // 3.1 / 1.2 is about 2.58, so at rest the front tyres grip sideways slightly more than the
    // rear ones at 2.25.
    EXPECT_NEAR(car().FL->sidewaysFriction().stiffness, 3.1f / 1.2f, 0.01f);
    EXPECT_NEAR(car().RR->sidewaysFriction().stiffness, 2.25f, 0.01f);
    EXPECT_NEAR(car().RL->forwardFriction().stiffness, 3.6f, 0.01f);
    EXPECT_EQ(car().RL->forwardFriction().extremumSlip, 0.27f) << "only the stiffness is rewritten";
}

TEST_F(CarStep, Handbrake_LocksTheRearSidewaysGripInBothTyreModels) {
    drive.input().setKey(engine::Key::Space, true);
    // Two steps are needed because a key is read in one step and acts in the next.
    drive.step(2);
    EXPECT_FLOAT_EQ(car().RL->sidewaysFriction().stiffness, 0.4f);
    // RaceMode with full Snow switches to the second tyre model while Space is still held. The
    // locked rear falls from 0.4 to 0.1, and the front becomes 3.2 / 1.9 / 2, about 0.84.
    car().RaceMode = true;
    car().Snow = 1.0f;
    drive.step();
    EXPECT_FLOAT_EQ(car().RR->sidewaysFriction().stiffness, 0.1f);
    EXPECT_NEAR(car().FL->sidewaysFriction().stiffness, 3.2f / 1.9f / 2.0f, 0.01f);
}

TEST_F(CarStep, WheelsInTheAir_KeepTheirLastStiffness) {
    car().transform().setPosition(car().transform().position() + engine::Vec3{0.0f, 3.0f, 0.0f});
    drive.step(2);  // the first step still tyres on the last contact
    ASSERT_FALSE(car().RL->isGrounded());
    // The baseline is taken once the wheels have left the ground. The handbrake would pull a
    // grounded rear tyre to 0.4, so an unchanged value shows that the rewrite is skipped in the
    // air. The five steps last 0.1 s, too short to fall 3 m.
    const float rear = car().RL->sidewaysFriction().stiffness;
    const float front = car().FL->forwardFriction().stiffness;
    drive.input().setKey(engine::Key::Space, true);
    drive.step(3);
    EXPECT_EQ(car().RL->sidewaysFriction().stiffness, rear);
    EXPECT_EQ(car().FL->forwardFriction().stiffness, front);
}

TEST_F(CarStep, ReleasingTheHandbrake_KicksTheRearLooseForTwentyFiveSteps) {
    drive.input().setKey(engine::Key::Space, true);
    drive.step(5);
    EXPECT_FALSE(car().ebrake_kicked);
    drive.input().setKey(engine::Key::Space, false);
    drive.step(2);  // read in one step, acting in the next
    EXPECT_EQ(car().ebrake_kick, 1.0f);
    EXPECT_TRUE(car().ebrake_kicked);
    // Starting from 1.0, the kick has to lose more than 0.04 a step on average to be negative
    // after these steps.
    drive.step(25);
    EXPECT_LT(car().ebrake_kick, 0.0f);
}

TEST_F(CarStep, BrakeAtStandstill_SelectsReverseWithTheFrontBrakesReleased) {
    drive.input().setKey(engine::Key::S, true);
    drive.step(6);
    EXPECT_EQ(car().gear, -1);
    // Front brake torque left on here would hold the car against its own reverse drive.
    EXPECT_EQ(car().FL->brakeTorque(), 0.0f);
    EXPECT_LT(car().WHP, 0.0f) << "the reverse torque drives backwards";
}

TEST_F(CarStep, SteeringLock_ShrinksWithSpeed) {
    drive.setSteering(1.0f);
    drive.step(30);
    const float standing = car().FL->steerAngle();
    EXPECT_NEAR(standing, static_cast<float>(car().SteerLock), 1.0f);
    // The axis keeps its held value, so it is centred first; otherwise the car would circle at
    // full lock instead of gaining speed.
    drive.setSteering(0.0f);
    ASSERT_TRUE(drive.accelerateTo(90.0f));
    drive.setSteering(1.0f);
    drive.step(3);
    EXPECT_LT(car().FL->steerAngle(), standing * 0.75f);
}

class AllWheelDrive : public CarStep {
protected:
    AllWheelDrive() : CarStep(kMonsoon) {}
};

TEST_F(AllWheelDrive, EvenSplit_MeasuresTheRearAndDrivesEveryWheelEqually) {
    // This replaces the template's 0.6. At exactly 0.5 each wheel gets six times WHP, so a WHP of
    // 100 gives 600, and the tie counts as rear-driven when the engine speed is taken from the
    // wheels.
    car().DriveTrain = 0.5f;
    drive.input().setKey(engine::Key::W, true);
    drive.seconds(2.0f);
    ASSERT_GT(car().WHP, 1.0f);
    for (WheelColliderComponent* wheel : {car().FL, car().FR, car().RL, car().RR}) {
        EXPECT_FLOAT_EQ(wheel->motorTorque(), 6.0f * car().WHP);
    }
    drive.input().setKey(engine::Key::W, false);
    drive.step();
    // rpm is measured before the wheels turn on in the same step.
    const float rear = (std::abs(car().RL->rpm()) + std::abs(car().RR->rpm())) * 0.5f;
    drive.step();
    EXPECT_NEAR(car().rpm, rear, 1e-3f);
}

TEST(CarReflection, EveryFieldReadsBackWhatIsWritten) {
    DrivingFixture drive(kKestrel);
    drive.step(3);
    Car& car = drive.car();
    const engine::TypeInfo& type = car.type();
    ASSERT_EQ(&type, &Car::staticType());
    for (const engine::FieldInfo& field : type.fields) {
        if (field.name == "enginePitch") continue;  // read-only: the engine sound's pitch
        // Each field is given back the value just read from it, so the loop needs no valid sample
        // for each type.
        const engine::Value before = field.get(car);
        field.set(car, before, nullptr);
        EXPECT_EQ(field.get(car), before) << field.name;
    }
    // A name may be registered as a field or as a method; either satisfies the lookup.
    for (const char* name : {"ThrottleValue", "drift_angle", "Driveble", "SetCamber", "SetEngine", "BOV"}) {
        EXPECT_TRUE(type.findField(name) || type.findMethod(name)) << name;
    }
    type.findField("SHP")->set(car, engine::Value(int64_t{222}), nullptr);
    EXPECT_EQ(car.SHP, 222);
    // The argument is a zero-based child index, so 2 shows the third wing.
    type.findMethod("SetWing")->invoke(&car, {engine::Value(2)});
    EXPECT_TRUE(car.Wings->gameObject().children()[2]->activeSelf());
}

}  // namespace
}  // namespace game::testing
