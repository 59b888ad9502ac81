// What a car shows of its driving: brake lights, cockpit, camera pivot,
// wheels on their suspension, tyre smoke, and crash sparks and dents.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/contact.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/components/box_collider_component.hpp"
#include "game/vehicle/animator.hpp"
#include "game/vehicle/crash_fx.hpp"
#include "game/vehicle/wheel_tracks.hpp"
#include "tests/game/vehicle/driving_fixture.hpp"

namespace game::testing {
namespace {

// Indices the driving fixture takes to choose its car. The second one has Visual_Damage off, which
// the dent tests rely on.
constexpr int kKestrel = 0;
constexpr int kHalcyon = 4;

class CarEffects : public ::testing::Test {
protected:
    explicit CarEffects(int carIndex = kKestrel) : drive(carIndex) { drive.seconds(1.0f); }  // settled, in first gear
    Car& car() { return drive.car(); }

    /// The yaw (degrees) of a transform's local right axis: its steering, whatever its spin.
    static float yawOf(const engine::Transform& t) {
        // A wheel spins about its right axis, so the spin leaves that axis where it is. A yaw of
        // 90 degrees turns it to (0, 0, -1), and atan2(1, 0) gives 90 back; hence the minus sign
        // on z.
        const engine::Vec3 right = t.localRotation() * engine::kRight;
        return glm::degrees(std::atan2(-right.z, right.x));
    }

    /// A contact with an object of this tag at `point`.
    void hit(const char* tag, const engine::Vec3& point) {
        // The obstacle has no collider and the callback is called directly. No physics step runs,
        // so the Speed a test has just set is the one the crash code sees.
        engine::GameObject& other = drive.engine().activeScene().createObject("Obstacle");
        other.tag = tag;
        engine::Collision collision;
        collision.other = &other;
        collision.contacts.push_back({point, {0.0f, 0.0f, -1.0f}});
        car().onCollisionEnter(collision);
    }

    // Looks at the scene's root objects alone, so an effect parented to the car or to another
    // object would not be counted.
    std::size_t crashEffects() {
        std::size_t n = 0;
        for (const auto& root : drive.engine().activeScene().roots()) n += root->getComponent<CrashFX>() != nullptr;
        return n;
    }

    DrivingFixture drive;
};

TEST_F(CarEffects, BrakeLights_ShineWhileThePedalIsDown) {
    ASSERT_NE(car().Brakes, nullptr);
    EXPECT_FALSE(car().Brakes->activeSelf());
    ASSERT_TRUE(drive.accelerateTo(40.0f));
    drive.input().setKey(engine::Key::S, true);
    drive.step(2);  // read in one step, shown in the next
    EXPECT_TRUE(car().Brakes->activeSelf());
    drive.input().setKey(engine::Key::S, false);
    drive.step(2);
    EXPECT_FALSE(car().Brakes->activeSelf());
}

TEST_F(CarEffects, Cockpit_WheelTurnsEightTimesTheRoadWheelsAndTheRevNeedleFollowsThePitch) {
    drive.setSteering(1.0f);
    // Gives the road wheels time to reach their angle, so that the cockpit wheel is compared with
    // a settled value.
    drive.seconds(3.0f);
    ASSERT_GT(std::abs(car().FL->steerAngle()), 10.0f);
    EXPECT_NEAR(car().ang, car().FL->steerAngle() * 8.0f, 2.0f);
    // Both sides are wrapped because the cockpit wheel can pass half a turn: 30 degrees at the
    // road wheels makes 240 here, which yawOf reports as -120.
    EXPECT_NEAR(engine::wrapDegrees(yawOf(*car().InteriorWheel)), engine::wrapDegrees(car().ang), 0.1f);
    EXPECT_NEAR(car().dash_rpm, car().enginePitch() * 170.0f, 1.0f);
    EXPECT_NEAR(yawOf(*car().RPM_dash), car().dash_rpm, 0.1f);

    // Taken right before a single step, because delta_steer holds the change of one step.
    // Reversing the steering makes sure there is a change to see.
    const float before = car().ang;
    drive.setSteering(-1.0f);
    drive.step();
    EXPECT_FLOAT_EQ(car().delta_steer, car().ang - before);
    ASSERT_NE(car().driver_hands, nullptr);
    EXPECT_FLOAT_EQ(car().driver_hands->GetFloat("Speed"), car().delta_steer / 0.72f) << "hands move as the wheel turns";
}

TEST_F(CarEffects, CameraPivot_ReversingLooksBackAtOnceAndGoingForwardSwingsBackAtOnceAndEasesHome) {
    // The gear is set directly, without a shift sequence, so the very next step already sees
    // reverse. That step also puts the pivot exactly on CamTargetPos, which is where the easing
    // checked below begins.
    car().gear = -1;
    drive.step();
    EXPECT_NEAR(car().Cam->localEulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(car().Cam->localPosition(), car().CamTargetPos);

    car().gear = 1;
    drive.step();
    // Sideways speed relative to forward speed. The added 1 keeps the division finite at a
    // standstill; 2 sideways at 9 forward gives 0.2, which turns the pivot by 3 degrees.
    const float slide = car().localVel.x / (std::abs(car().localVel.z) + 1.0f);
    EXPECT_NEAR(yawOf(*car().Cam), slide * 15.0f, 1e-3f) << "straight behind the car again";
    // The z target holds no template offset: at a standstill it is about 0, and 7 % of the way is covered.
    const float zTarget = car().Speed / 120.0f - 0.1f * car().ThrottleValue + 0.22f * car().BrakeValue +
                          std::abs(std::clamp(slide * 20.0f, -20.0f, 20.0f) / 30.0f);
    // The distance is measured from CamTargetPos.z because the reversing step left the pivot
    // there. From -1 towards a target of 0, one step would reach -0.93.
    EXPECT_NEAR(car().Cam->localPosition().z, car().CamTargetPos.z + (zTarget - car().CamTargetPos.z) * 0.07f, 1e-3f);
}

TEST_F(CarEffects, VisibleWheels_SitOnTheSuspensionAndFrontOnesSteer) {
    ASSERT_TRUE(drive.accelerateTo(30.0f));
    drive.setSteering(0.5f);
    drive.seconds(0.5f);
    // The two arrays are matched by index, so they must list the wheels in the same order.
    const WheelColliderComponent* colliders[4] = {car().FL, car().FR, car().RL, car().RR};
    engine::Transform* wheels[4] = {car().FLWheel, car().FRWheel, car().RLWheel, car().RRWheel};
    for (int w = 0; w < 4; ++w) {
        engine::Vec3 centre;
        engine::Quat rotation;
        colliders[w]->getWorldPose(centre, rotation);
        const engine::Vec3 placed = wheels[w]->position();
        EXPECT_NEAR(glm::distance(placed, centre), 0.0f, 0.02f) << "wheel " << w;
    }
    // Through a whole turn of the spin the Euler form flips; the steering must not.
    for (int i = 0; i < 25; ++i) {
        drive.step();
        ASSERT_NEAR(yawOf(*car().FLWheel), car().FL->steerAngle(), 0.5f) << "step " << i;
        ASSERT_NEAR(yawOf(*car().FRWheel), car().FR->steerAngle(), 0.5f) << "step " << i;
        // Rear wheels spin but do not steer, so their yaw stays at zero however far they have
        // turned.
        ASSERT_NEAR(yawOf(*car().RLWheel), 0.0f, 1e-3f) << "step " << i;
    }
}

TEST_F(CarEffects, TyreSmoke_EveryWheelGetsAnEmitterThatRunsWhileTheTyreSlips) {
    for (const WheelColliderComponent* wheel : {car().FL, car().FR, car().RL, car().RR}) {
        const auto* tracks = wheel->gameObject().getComponent<WheelTracks>();
        ASSERT_NE(tracks, nullptr);
        ASSERT_EQ(tracks->particleSystems.size(), 1u) << "one per child: the smoke holder";
        ASSERT_NE(tracks->particleSystems[0], nullptr);
        // The car has settled and stands still, so no tyre slips yet and the emitters must be
        // idle.
        EXPECT_FALSE(tracks->particleSystems[0]->isEmitting());
    }
    // A standing burnout: the rear tyres spin up.
    drive.input().setKey(engine::Key::W, true);
    drive.step(10);
    const auto* rear = car().RL->gameObject().getComponent<WheelTracks>();
    // Makes sure the tyre really slips beyond the smoke limit; otherwise the emitter check below
    // would say nothing.
    ASSERT_GT(std::abs(car().RL->groundHit()->forwardSlip), 0.2f);
    EXPECT_TRUE(rear->particleSystems[0]->isEmitting());
    EXPECT_FALSE(car().FL->gameObject().child("smoke")->activeSelf()) << "front smoke is switched off";
    drive.input().setKey(engine::Key::W, false);
    // The emitter stops once the slip has dropped back under the limit, which takes a while after
    // the throttle is released.
    drive.seconds(4.0f);
    EXPECT_FALSE(rear->particleSystems[0]->isEmitting());
}

TEST(WheelTracksSlip, SmokesBeyondAFifthEitherWay) {
    struct Case {
        float forward, sideways;
        bool smokes;
    };
    // Either direction alone is enough, and the limit itself does not smoke. The two slips are not
    // added together: 0.2 forward with 0.2 sideways stays without smoke, while 0.21 in one
    // direction is enough.
    for (const Case c : {Case{0.21f, 0.0f, true}, Case{0.0f, -0.21f, true}, Case{-0.21f, 0.0f, true},
                         Case{0.2f, 0.2f, false}, Case{-0.2f, -0.2f, false}}) {
        EXPECT_EQ(WheelTracks::slipping(c.forward, c.sideways), c.smokes) << c.forward << ", " << c.sideways;
    }
}

TEST_F(CarEffects, Crash_OnlyAboveSpeedFiveAgainstMetal) {
    struct Case {
        float speed;
        const char* tag;
        bool effect;
    };
    const engine::Vec3 front = car().transform().position() + car().transform().forward() * 2.0f;
    for (const Case c : {Case{5.0f, "Metallic", false}, Case{5.1f, "Metallic", true}, Case{40.0f, "Untagged", false},
                         Case{40.0f, "", false}}) {
        // No step runs between the cases, so an effect from an earlier case is still in the scene.
        // The difference counts just the new ones.
        const std::size_t before = crashEffects();
        car().Speed = c.speed;
        hit(c.tag, front);
        EXPECT_EQ(crashEffects() - before, c.effect ? 1u : 0u) << c.speed << " against " << c.tag;
    }
}

TEST_F(CarEffects, Crash_DrivingIntoAMetalPostThrowsSparksAtTheContact) {
    engine::GameObject& post = drive.engine().activeScene().createObject("Lamp Post");
    post.tag = "Metallic";
    // The point is given in the car's own space, so the post stands 12 units straight ahead
    // whichever way the car faces.
    post.transform().setPosition(car().transform().transformPoint({0.0f, 0.0f, 12.0f}));
    post.addComponent<engine::physics::BoxColliderComponent>()->setSize({0.3f, 6.0f, 0.3f});
    drive.input().setKey(engine::Key::W, true);
    // Stops at the first effect, before further contacts can add more; 200 steps, or 4 s, bound
    // the wait if the car never gets there.
    for (int i = 0; i < 200 && crashEffects() == 0; ++i) drive.step();
    ASSERT_EQ(crashEffects(), 1u);
    const engine::Vec3 at = drive.engine().find("CrashFX(Clone)")->transform().position();
    // Height is left out, since the contact may lie anywhere up the post.
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(post.transform().position().x, post.transform().position().z)),
              0.5f) << "at the post's face";
}

TEST_F(CarEffects, Crash_PlaysOneOfItsSoundsAtTheContactAndIsGoneAfterThreeSeconds) {
    const engine::Vec3 point = car().transform().position() + engine::Vec3{0.0f, 0.5f, 2.2f};
    car().Speed = 20.0f;
    hit("Metallic", point);
    // One step lets the new effect start before its sound and particles are examined.
    drive.step();
    engine::GameObject* effect = drive.engine().find("CrashFX(Clone)");
    ASSERT_NE(effect, nullptr);
    EXPECT_LT(glm::distance(effect->transform().position(), point), 1e-4f);
    const auto* fx = effect->getComponent<CrashFX>();
    const auto* source = effect->getComponent<engine::audio::AudioSource>();
    ASSERT_EQ(fx->sounds.size(), 3u);
    // The clip may be any of the three, so the test asks for membership and not for a particular
    // sound.
    EXPECT_NE(std::find(fx->sounds.begin(), fx->sounds.end(), source->clip()), fx->sounds.end());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(effect->getComponentInChildren<ParticleSystemComponent>()->particleCount(), 0) << "sparks fly";
    // Together with the step above this is just past the three seconds the effect lives.
    drive.seconds(3.1f);
    EXPECT_EQ(drive.engine().find("CrashFX(Clone)"), nullptr);
}

TEST_F(CarEffects, Dent_ChangesOnlyThisCarsCopyOfTheBodyMesh) {
    ASSERT_TRUE(car().Visual_Damage);
    const auto asset = car().body_mesh->meshAsset();
    const auto shared = asset->mesh();
    // A copy of the positions, not another pointer to the mesh. Were the shared mesh changed in
    // place, comparing it with itself would not show it.
    const std::vector<engine::Vec3> whole = shared->positions;
    const engine::Vec3 nose = car().transform().transformPoint({0.0f, 0.6f, 2.3f});
    car().Speed = 40.0f;
    hit("Metallic", nose);
    const auto& dented = car().body_mesh->mesh();
    // Compares pointers: after the dent the car must hold a mesh of its own, because other users
    // of the asset share the old one.
    ASSERT_NE(dented, shared);
    EXPECT_EQ(asset->mesh()->positions, whole) << "the asset stays whole";
    EXPECT_LT(dented->bounds().max.z, shared->bounds().max.z) << "the nose is pushed in";
    // Exact equality is meant here, as vertices out of the dent's reach must not move at all.
    EXPECT_EQ(dented->bounds().min.z, shared->bounds().min.z) << "the tail is untouched";
}

class CarWithoutDamage : public CarEffects {
protected:
    CarWithoutDamage() : CarEffects(kHalcyon) {}
};

TEST_F(CarWithoutDamage, Crash_ThrowsSparksButLeavesTheBodyWhole) {
    ASSERT_FALSE(car().Visual_Damage);
    const auto before = car().body_mesh->mesh();
    car().Speed = 40.0f;
    hit("Metallic", car().transform().transformPoint({0.0f, 0.6f, 2.3f}));
    // The same mesh object, not merely equal vertices: without visual damage no private copy is
    // made either.
    EXPECT_EQ(car().body_mesh->mesh(), before);
    EXPECT_EQ(crashEffects(), 1u);
}

}  // namespace
}  // namespace game::testing
