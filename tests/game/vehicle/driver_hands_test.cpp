/*
 * Builds a bare pair of hands in an empty engine, feeds the animator's "Speed" parameter and
 * measures how far DriverHands rolls each hand from its resting rotation. The left hand rests at
 * an angle, so the roll must be added to that pose instead of replacing it.
 */
#include "game/vehicle/driver_hands.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "game/vehicle/animator.hpp"

namespace game {
namespace {

TEST(DriverHands, RollOverTheRimAsFastAsTheWheelTurnsUpToTheirLimit) {
    engine::EngineOptions options;
    options.contentDir = COUNTERSTEER_CONTENT_DIR;
    engine::Engine engine(options);
    engine::GameObject& hands = engine.activeScene().createObject("Hands");
    // Kept inactive until both hand references are set, so DriverHands wakes with them in place.
    hands.setActive(false);
    engine::GameObject& left = engine.activeScene().createObject("LeftHand", &hands);
    engine::GameObject& right = engine.activeScene().createObject("RightHand", &hands);
    left.transform().setLocalEulerAngles({0.0f, 15.0f, 0.0f});
    auto* animator = hands.addComponent<Animator>();
    auto* driver = hands.addComponent<DriverHands>();
    driver->LeftHand = &left.transform();
    driver->RightHand = &right.transform();
    hands.setActive(true);

    struct Case {
        float speed, roll;
    };
    // The roll is six degrees per unit of speed: 2 gives 12, while -10 would give -60 and stops at
    // -25.
    for (const Case c : {Case{2.0f, 12.0f}, Case{-10.0f, -25.0f}, Case{0.0f, 0.0f}}) {
        animator->SetFloat("Speed", c.speed);
        for (int i = 0; i < 100; ++i) engine.frame(0.02f);
        const engine::Quat leftRoll =
            glm::inverse(engine::quatFromEuler({0.0f, 15.0f, 0.0f})) * left.transform().localRotation();
        EXPECT_NEAR(glm::degrees(glm::angle(leftRoll)), std::abs(c.roll), 0.1f) << c.speed;
        EXPECT_NEAR(glm::degrees(glm::angle(right.transform().localRotation())), std::abs(c.roll), 0.1f) << c.speed;
    }
    EXPECT_FLOAT_EQ(animator->GetFloat("never set"), 0.0f);
}

}  // namespace
}  // namespace game
