/*
 * Checks that actions scheduled on a behaviour, by method name or as a callable, run after a delay
 * or once a condition holds, and that they end without effect when stopped or when the target goes
 * away. The tests put an Executer on a small reflected component and advance the engine in frames
 * of 0.02 s. The component's counter shows which actions ran, and the engine's routine count shows
 * that refused requests leave nothing behind.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "game/util/executer.hpp"

namespace game {
namespace {

class Target : public engine::Reflected<Target, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "ExecuterTarget";
    static void reflect(engine::TypeBuilder<Target>& t) {
        // Two methods share the name "Bump". A lookup by name takes the one registered first, the
        // version without an argument, so the order of these calls matters.
        t.method("Bump", &Target::Bump).method("Bump", &Target::BumpBy).method("Fail", &Target::Fail);
    }
    void Bump() { ++calls; }
    void BumpBy(int amount) { calls += amount; }
    void Fail() { throw std::runtime_error("handler failed"); }
    int calls = 0;
};

class Executing : public ::testing::Test {
protected:
    Executing() : engine(engine::EngineOptions{}) {
        object = &engine.activeScene().createObject("Target");
        target = object->addComponent<Target>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.02f);
    }
    engine::Engine engine;
    engine::GameObject* object;
    Target* target;
};

TEST_F(Executing, DelayByName_RunsAfterGameTimeWithSharedParameters) {
    Executer executer(target);
    auto parameters = std::make_shared<engine::ValueArray>();
    ASSERT_TRUE(executer.DelayExecute(0.1f, "Bump", parameters));
    // 0.1 s is five frames of 0.02 s: no call after 0.08 s, one call at 0.1 s.
    frames(4);
    EXPECT_EQ(target->calls, 0);
    frames(1);
    EXPECT_EQ(target->calls, 1);
}

TEST_F(Executing, UnknownName_SchedulesNothing) {
    Executer executer(target);
    EXPECT_FALSE(executer.DelayExecute(0.0f, "Missing", nullptr));
    EXPECT_FALSE(executer.ConditionExecute([] { return true; }, "bump", nullptr)) << "names are case-sensitive";
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Executing, FirstOverloadIsTaken_SoOtherArgumentsFailThatActionOnly) {
    Executer executer(target);
    // The lookup finds Bump without arguments, which does not accept the 5, so this action adds
    // nothing. The last Bump brings calls to 1; with BumpBy it would be 6.
    executer.DelayExecute(0.02f, "Bump", std::make_shared<engine::ValueArray>(engine::ValueArray{engine::Value(5)}));
    executer.DelayExecute(0.02f, "Fail", nullptr);
    executer.DelayExecute(0.04f, "Bump", nullptr);
    frames(3);
    EXPECT_EQ(target->calls, 1) << "the mismatched and the throwing actions end alone";
}

TEST_F(Executing, Condition_AlreadyTrueRunsAtFirstPoll) {
    Executer executer(target);
    int seen = 0;
    executer.ConditionExecute([] { return true; }, [&seen](engine::ValueArray& p) { seen = static_cast<int>(p.size()); },
                              std::make_shared<engine::ValueArray>(engine::ValueArray{engine::Value(1), engine::Value(2)}));
    frames(1);
    EXPECT_EQ(seen, 2);
}

TEST_F(Executing, Stop_AndDeactivation_CancelSilently) {
    Executer executer(target);
    const InvokeId id = executer.DelayExecute(0.04f, [this](engine::ValueArray&) { target->calls += 10; }, nullptr);
    executer.StopExecute(id);
    executer.DelayExecute(0.04f, "Bump", nullptr);
    // Deactivation drops the pending action instead of pausing it: five more frames after
    // reactivation bring no call.
    object->setActive(false);
    frames(5);
    object->setActive(true);
    frames(5);
    EXPECT_EQ(target->calls, 0);
    executer.StopExecute(id);  // already stopped: nothing happens
}

TEST_F(Executing, NonBehaviourTarget_FailsEveryScheduling) {
    Executer executer(&object->transform());
    EXPECT_EQ(executer.script_behaviour, nullptr);
    // A target of the wrong kind is an error and throws, unlike a destroyed one, for which
    // scheduling quietly returns nothing.
    EXPECT_THROW(executer.DelayExecute(1.0f, "Bump", nullptr), ExecuterError);
}

TEST_F(Executing, DestroyedTarget_SchedulingAndStoppingDoNothing) {
    Executer executer(target);
    const InvokeId pending = executer.DelayExecute(1.0f, "Bump", nullptr).value();
    engine.destroy(*object);
    frames(1);
    executer.StopExecute(pending);
    EXPECT_FALSE(executer.DelayExecute(0.0f, "Bump", nullptr));
    // The form that takes a callable returns an id directly, not an optional as the form by name
    // does, so a refusal shows as an empty sequence.
    EXPECT_FALSE(executer.ConditionExecute([] { return true; }, [](engine::ValueArray&) {}, nullptr).sequence);
    frames(2);
    EXPECT_EQ(engine.routines().count(), 0u);
}

}  // namespace
}  // namespace game
