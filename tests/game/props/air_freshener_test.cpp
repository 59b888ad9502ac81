// The air freshener against a car body whose motion the test sets (no
// physics world: the rigid body reports the velocity it is given).

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "game/props/air_freshener.hpp"

namespace game {
namespace {

// The dot product of two unit quaternions is the cosine of half the angle between them. The
// absolute value is needed because q and -q are the same rotation, and the cap at 1 because
// rounding above it would make acos return NaN.
float degreesBetween(const engine::Quat& a, const engine::Quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class Freshener : public ::testing::Test {
protected:
    Freshener() : engine(engine::EngineOptions{}) {
        engine::GameObject& car = engine.activeScene().createObject("Car");
        car.transform().setEulerAngles({0.0f, 30.0f, 0.0f});
        body = car.addComponent<engine::physics::RigidBodyComponent>();
        engine::GameObject& mirror = engine.activeScene().createObject("Mirror", &car);
        // Hung two levels below the car, so the search for the body has to climb past the mirror.
        engine::GameObject& hanging = engine.activeScene().createObject("AirFreshener", &mirror);
        freshener = hanging.addComponent<CarAirFreshenerSwing>();
        // One frame lets the component find the car and record its start rotation before a test
        // changes anything.
        engine.frame(0.02f);
    }
    engine::Quat rotation() const { return freshener->transform().rotation(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.02f);
    }

    engine::Engine engine;
    engine::physics::RigidBodyComponent* body = nullptr;
    CarAirFreshenerSwing* freshener = nullptr;
};

TEST_F(Freshener, FindsTheCarAboveIt_AndKeepsItsWorldOrientationWhileTheCarTurns) {
    EXPECT_EQ(freshener->car, &body->gameObject());
    EXPECT_EQ(freshener->carRigidbody, body);
    const engine::Quat start = freshener->startRotation;
    EXPECT_LT(degreesBetween(start, engine::quatFromEuler({0.0f, 30.0f, 0.0f})), 0.01f);
    body->transform().setEulerAngles({0.0f, 120.0f, 0.0f});
    // The car jumps from 30 to 120 degrees, and one frame may ease back less than 10 of those 90.
    frames(1);
    EXPECT_GT(degreesBetween(rotation(), start), 80.0f) << "turned with the car for one frame";
    // 400 frames of 0.02 s give it 8 seconds to settle.
    frames(400);
    EXPECT_LT(degreesBetween(rotation(), start), 0.5f) << "eased back to its own orientation";
}

TEST_F(Freshener, Accelerating_SwingsItByAtMost45DegreesAboutEachAxis) {
    EXPECT_EQ(CarAirFreshenerSwing::swingAngles(10.0f, {0.0f, 0.0f, 2.0f}, 1.0f), engine::Vec3(0.0f, 0.0f, -20.0f));
    // The swing is the first argument times the acceleration, with the sign turned: 30 × 5 would
    // be 150, so both axes stop at 45. The last argument scales it, as 10 × 2 × 0.5 = 10 shows
    // below.
    EXPECT_EQ(CarAirFreshenerSwing::swingAngles(30.0f, {-5.0f, 0.0f, 5.0f}, 1.0f), engine::Vec3(45.0f, 0.0f, -45.0f));
    EXPECT_EQ(CarAirFreshenerSwing::swingAngles(10.0f, {0.0f, 0.0f, 2.0f}, 0.5f), engine::Vec3(0.0f, 0.0f, -10.0f));

    body->setVelocity({0.0f, 0.0f, 10.0f});
    // Called directly because frames() steps by 0.02 s; the velocity was zero before, so the
    // acceleration is 10 m/s².
    freshener->update(1.0f);  // 10 m/s gained in one second: a frame of 1 s lands on the target
    // Multiplying on the right tilts it about its own starting axes, not the world's.
    const engine::Quat expected = freshener->startRotation * engine::quatFromEuler({0.0f, 0.0f, -45.0f});
    EXPECT_LT(degreesBetween(rotation(), expected), 0.01f);
}

TEST_F(Freshener, WithoutARigidBody_ItStaysAsItIs) {
    engine::GameObject& loose = engine.activeScene().createObject("Loose");
    auto* still = loose.addComponent<CarAirFreshenerSwing>();
    frames(1);
    EXPECT_EQ(still->carRigidbody, nullptr);
    // Set after the first frame, so easing towards a rotation recorded at the start would show up
    // as a change.
    loose.transform().setEulerAngles({0.0f, 50.0f, 10.0f});
    const engine::Quat set = loose.transform().rotation();
    frames(10);
    EXPECT_LT(degreesBetween(loose.transform().rotation(), set), 1e-3f);
}

}  // namespace
}  // namespace game
