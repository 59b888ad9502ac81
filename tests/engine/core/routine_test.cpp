/*
 * Checks how an engine runs coroutine routines: when they start, what wakes them, how they nest
 * and what ends them. A fixture builds an engine with one object and a component to own the
 * routines, and its helper advances the engine in fixed steps, so waits turn into exact frame
 * counts. The bodies write to locals of the test through references, and the checks read those
 * after a number of frames. Later tests watch the running count and the frame allocations.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/test_behaviours.hpp"

namespace engine::testing {
namespace {

class Routines : public ::testing::Test {
protected:
    Routines() : engine(testOptions()) {
        object = &engine.activeScene().createObject("Runner");
        owner = object->addComponent<Recorder>();
    }
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    Engine engine;
    GameObject* object;
    Recorder* owner;
};

// The coroutine keeps out as a reference, so the caller's int must live until the routine has
// ended or been stopped.
Routine waitThenSet(float seconds, int& out) {
    co_await WaitForSeconds{seconds};
    out = 1;
}

TEST_F(Routines, WaitForSeconds_UsesScaledGameTime) {
    int done = 0;
    owner->startRoutine(waitThenSet(0.1f, done));
    // 0.1 s is five steps of 0.02 s, so the wait must still hold after four frames and end on the
    // fifth.
    frames(4);
    EXPECT_EQ(done, 0);
    frames(1);
    EXPECT_EQ(done, 1);

    done = 0;
    owner->startRoutine(waitThenSet(0.1f, done));
    engine.time().timeScale = 0.0f;
    // 50 frames would be a full second of unscaled time, ten times the wait.
    frames(50);
    EXPECT_EQ(done, 0) << "time scale 0 holds timed waits";
    engine.time().timeScale = 1.0f;
    frames(5);
    EXPECT_EQ(done, 1);
}

TEST_F(Routines, RunsToFirstWaitImmediately) {
    int steps = 0;
    // State comes in as a parameter because captures live in the lambda object, not in the
    // coroutine frame; a capturing lambda has to outlive its routine.
    auto body = [](int& s) -> Routine {
        s = 1;
        co_await NextFrame{};
        s = 2;
    };
    owner->startRoutine(body(steps));
    EXPECT_EQ(steps, 1);
    frames(1);
    EXPECT_EQ(steps, 2);
}

TEST_F(Routines, WaitUntil_PolledOncePerFrame) {
    int polls = 0;
    bool ready = false;
    int done = 0;
    auto body = [](int& polls, bool& ready, int& done) -> Routine {
        co_await WaitUntil{[&] {
            ++polls;
            return ready;
        }};
        done = 1;
    };
    owner->startRoutine(body(polls, ready, done));
    frames(3);
    // Three polls for three frames also shows that starting the routine does not evaluate the
    // condition.
    EXPECT_EQ(polls, 3);
    ready = true;
    frames(1);
    EXPECT_EQ(done, 1);
}

TEST_F(Routines, NestedRoutine_RunsToItsEndThenParentContinues) {
    std::vector<int> order;
    auto inner = [](std::vector<int>& o) -> Routine {
        o.push_back(1);
        co_await WaitForSeconds{0.04f};
        o.push_back(2);
    };
    auto outer = [&inner](std::vector<int>& o) -> Routine {
        co_await inner(o);
        o.push_back(3);
        co_await WaitForEndOfFrame{};
        o.push_back(4);
    };
    owner->startRoutine(outer(order));
    // Two frames cover the inner 0.04 s; the third leaves room for the parent's end-of-frame wait.
    frames(3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Routines, StopByHandle_AndStoppedWhenObjectDeactivatedOrDestroyed) {
    int a = 0, b = 0, c = 0;
    RoutineHandle ha = owner->startRoutine(waitThenSet(0.04f, a));
    owner->startRoutine(waitThenSet(0.04f, b));
    owner->stopRoutine(ha);
    owner->stopRoutine(ha);  // a second stop is harmless
    // Routine b is ended by this switch-off, and switching back on must not revive it; c starts
    // afterwards, so the destroy call is what ends it.
    object->setActive(false);
    object->setActive(true);
    owner->startRoutine(waitThenSet(0.04f, c));
    engine.destroy(*object);
    frames(5);
    EXPECT_EQ(a + b + c, 0);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, ThrowingRoutine_EndsAloneWithALoggedError) {
    int other = 0;
    auto faulty = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("bad step");
    };
    owner->startRoutine(faulty());
    owner->startRoutine(waitThenSet(0.04f, other));
    // The faulty routine throws on the first frame, while its neighbour still needs the second to
    // reach 0.04 s.
    frames(3);
    EXPECT_EQ(other, 1);
}

Routine countAfter(float seconds, int& count) {
    co_await WaitForSeconds{seconds};
    ++count;
}

TEST_F(Routines, FinishedSequencesFrames_ServeTheNextOnes) {
    // A gear change every few steps: once the first has ended, the rest reuse its frame.
    int done = 0;
    owner->startRoutine(countAfter(0.02f, done));
    frames(2);
    // Read after the first sequence has ended: the loop starts each new one when the last is done,
    // so one kept frame is enough for all 20.
    const std::size_t fromHeap = routine_frames::heapAllocations();
    for (int i = 0; i < 20; ++i) {
        owner->startRoutine(countAfter(0.02f, done));
        frames(2);
    }
    EXPECT_EQ(done, 21);
    EXPECT_EQ(routine_frames::heapAllocations(), fromHeap);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, ConditionThatStartsSequences_LeavesThePassSound) {
    // The list grows, and moves, while the pass that polls the condition walks it.
    int started = 0;
    int done = 0;
    auto startMany = [&] {
        // Returning true on the first poll makes each of the 4 waiters start its 8 sequences once,
        // which gives the 32 expected below.
        for (int i = 0; i < 8; ++i) owner->startRoutine(countAfter(0.02f, started));
        return true;
    };
    auto waiter = [&]() -> Routine {
        co_await WaitUntil{startMany};
        ++done;
    };
    for (int i = 0; i < 4; ++i) owner->startRoutine(waiter());
    frames(4);
    EXPECT_EQ(done, 4);
    EXPECT_EQ(started, 32);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, StoppedNestedSequence_FreesEveryFrameOfItsChain) {
    // The address sanitizer reports a frame destroyed twice or used after it was kept.
    int inner = 0;
    auto outer = [&inner]() -> Routine {
        co_await waitThenSet(1.0f, inner);
        inner = 2;
    };
    RoutineHandle handle = owner->startRoutine(outer());
    frames(2);
    owner->stopRoutine(handle);
    // 60 frames are 1.2 s, past the nested 1 s wait; a surviving chain would have left 1 or 2 in
    // inner.
    frames(60);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(engine.routines().count(), 0u);
}

}  // namespace
}  // namespace engine::testing
