// The checkpoint chase: the first pass starts it and pays nothing, later
// passes pay and show the reward, the gate jumps within its area, and the
// gate goes when its time is up (not before: a pass in the last step counts).

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/components/box_collider_component.hpp"
#include "engine/physics/components/physics_system.hpp"
#include "engine/store/prefs_store.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "engine/ui/text.hpp"
#include "game/road/checkpoint_game1.hpp"
#include "game/road/register_types.hpp"

namespace game {
namespace {

// Sets up one gate inside an area, its two texts, a car tagged as the player and an untagged
// object. One frame runs before the test body, so a test finds a scene that is already going.
class Chase : public ::testing::Test {
protected:
    Chase() : engine(options()), store(engine::PrefsStore::inMemory()) {
        engine.setPrefs(store.get());
        engine::physics::PhysicsSystem::registerTypes(engine.types());
        registerRoadTypes(engine.types());
        engine::Scene& scene = engine.activeScene();
        engine::GameObject& area = scene.createObject("Area");
        // Away from the origin, so that a gate placed in world coordinates instead of relative to
        // its area would miss the ranges checked below.
        area.transform().setPosition({100.0f, 0.0f, 200.0f});
        gateObject = &scene.createObject("Gate", &area);
        gateObject->transform().setLocalPosition({0.0f, 2.0f, 0.0f});
        gate = gateObject->addComponent<checkpoint_game1>();
        gate->reward = 300;
        // The two radii differ, so swapping the axes would show. radiusX bounds the local x and
        // radiusY the local z.
        gate->radiusX = 20;
        gate->radiusY = 10;
        gate->UI_Timer = scene.createObject("Timer").addComponent<engine::ui::Text>();
        gate->UI_Reward = scene.createObject("Reward").addComponent<engine::ui::Text>();
        engine::GameObject& car = scene.createObject("Car");
        car.tag = "Player";
        carCollider = car.addComponent<engine::physics::BoxColliderComponent>();
        engine::GameObject& other = scene.createObject("Other");
        otherCollider = other.addComponent<engine::physics::BoxColliderComponent>();
        engine.frame(0.02f);
    }
    // Static because it is called while the engine member is still being built.
    static engine::EngineOptions options() {
        engine::EngineOptions o;
        o.contentDir = COUNTERSTEER_CONTENT_DIR;
        return o;
    }
    // Calls the trigger handler directly with the player's collider, so a pass needs no driving
    // and no physics contact and takes no game time.
    void pass() { gate->onTriggerEnter(*carCollider); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.02f);
    }

    engine::Engine engine;
    std::unique_ptr<engine::PrefsStore> store;
    engine::GameObject* gateObject = nullptr;
    checkpoint_game1* gate = nullptr;
    engine::physics::BoxColliderComponent* carCollider = nullptr;
    engine::physics::BoxColliderComponent* otherCollider = nullptr;
};

TEST_F(Chase, TheFirstPassStartsTheChaseAndPaysNothing) {
    // The untagged collider comes first, while the chase has not begun; afterwards it could no
    // longer be seen that it starts nothing.
    gate->onTriggerEnter(*otherCollider);
    EXPECT_FALSE(gate->GameStarted) << "only the player's car counts";
    pass();
    EXPECT_TRUE(gate->GameStarted);
    EXPECT_EQ(gate->timer, 14.0f);
    EXPECT_EQ(store->getInt("Cash"), 0);
    EXPECT_EQ(gate->UI_Reward->text, "");
    steps(1);
    // One step of 0.02 s off the 14 s, shown with two decimals.
    EXPECT_EQ(gate->UI_Timer->text, "13.98");
}

TEST_F(Chase, LaterPassesPayTheRewardAndMoveTheGateWithinItsArea) {
    // This pass only starts the chase, so the 20 in the loop are the paid ones: 20 * 300 = 6000.
    pass();
    for (int i = 0; i < 20; ++i) {
        pass();
        const engine::Vec3 at = gate->transform().localPosition();
        EXPECT_GE(at.x, -20.0f);
        // The upper end is excluded: x runs from -20 up to but not including 20, and z likewise
        // from -10 to 10.
        EXPECT_LT(at.x, 20.0f);
        EXPECT_GE(at.z, -10.0f);
        EXPECT_LT(at.z, 10.0f);
        EXPECT_EQ(at.y, 2.0f) << "at its height";
        EXPECT_EQ(at.x, std::round(at.x)) << "whole metres";
    }
    EXPECT_EQ(store->getInt("Cash"), 20 * 300);
    EXPECT_EQ(gate->UI_Reward->text, "+300$");
    // No frame ran during the loop, so the reward text's time starts at the last pass. 100 steps
    // are 2 s at full strength; 25 more are 0.5 s, half of a fade lasting 1 s.
    steps(100);
    EXPECT_FLOAT_EQ(gate->UI_Reward->color.a, 1.0f) << "fully shown for 2 s";
    steps(25);
    EXPECT_NEAR(gate->UI_Reward->color.a, 0.5f, 0.03f) << "fading over the last";
}

TEST_F(Chase, WhenTimeRunsOutTheGateGoesButAPassInTheLastStepStillCounts) {
    pass();
    // The step lowers the timer from 0.01 to -0.01. Since it began at or above 0 the gate stays
    // for now, and the pass that follows still pays and sets the timer back to 14.
    gate->timer = 0.01f;
    steps(1);  // lowered below 0, but the step began at or above 0
    ASSERT_LT(gate->timer, 0.0f);
    EXPECT_TRUE(gate->GameStarted);
    pass();
    EXPECT_EQ(store->getInt("Cash"), 300);
    EXPECT_EQ(gate->timer, 14.0f);

    // Copied before the gate goes, because its fields may not be read after it is destroyed. The
    // texts are on objects of their own and remain.
    engine::ui::Text* timerText = gate->UI_Timer;
    engine::ui::Text* rewardText = gate->UI_Reward;
    // Now the step begins below 0, which is the case that ends the chase: both texts are cleared
    // and the gate is removed.
    gate->timer = -0.01f;
    steps(1);  // the gate is removed at the end of this frame
    EXPECT_EQ(timerText->text, "");
    EXPECT_EQ(rewardText->text, "");
    // Looked up by path, since gateObject and gate no longer point at a living object.
    EXPECT_EQ(engine.find("Area/Gate"), nullptr) << "removed";
}

}  // namespace
}  // namespace game
