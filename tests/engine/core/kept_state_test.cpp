// State the engine keeps instead of working it out every frame: an object's
// active-in-hierarchy flag and the frame calls each behaviour type overrides.

#include <gtest/gtest.h>

#include "tests/engine/core/test_behaviours.hpp"

namespace engine::testing {
namespace {

bool walkedActiveInHierarchy(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (!o->activeSelf()) return false;
    }
    return true;
}

class KeptActiveState : public ::testing::Test {
protected:
    KeptActiveState() : engine(testOptions()) {
        Scene& scene = engine.activeScene();
        a = &scene.createObject("A");
        b = &scene.createObject("B", a);
        c = &scene.createObject("C", b);
        d = &scene.createObject("D");
    }
    void expectKeptEqualsWalked(const std::string& step) {
        for (GameObject* o : {a, b, c, d}) {
            EXPECT_EQ(o->activeInHierarchy(), walkedActiveInHierarchy(*o)) << o->name << " after " << step;
        }
    }
    Engine engine;
    GameObject *a, *b, *c, *d;
};

TEST_F(KeptActiveState, FollowsEverySwitchAndMove) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"A off", [this] { a->setActive(false); }},
        {"C off under an inactive A", [this] { c->setActive(false); }},
        {"A on", [this] { a->setActive(true); }},
        {"C on", [this] { c->setActive(true); }},
        {"D off", [this] { d->setActive(false); }},
        {"B moved under the inactive D", [this] { b->setParent(d); }},
        {"D on", [this] { d->setActive(true); }},
        {"B off", [this] { b->setActive(false); }},
        {"C moved to the roots", [this] { c->setParent(nullptr); }},
        {"C moved under the inactive B", [this] { c->setParent(b); }},
        {"B moved back under A", [this] { b->setParent(a, false); }},
        {"B on", [this] { b->setActive(true); }},
        {"A off again", [this] { a->setActive(false); }},
    };
    for (const Change& change : changes) {
        change.apply();
        expectKeptEqualsWalked(change.what);
    }
}

TEST_F(KeptActiveState, NewChildOfAnInactiveObjectIsInactive) {
    a->setActive(false);
    GameObject& late = engine.activeScene().createObject("Late", c);
    EXPECT_FALSE(late.activeInHierarchy());
    a->setActive(true);
    EXPECT_TRUE(late.activeInHierarchy());
}

struct SwitchOff : Reflected<SwitchOff, Behaviour> {
    static constexpr const char* kTypeName = "SwitchOff";
    void onEnable() override { gameObject().setActive(false); }
};

TEST_F(KeptActiveState, BehaviourThatSwitchesItsObjectOffOnEnable_LeavesItInactive) {
    a->setActive(false);
    c->addComponent<SwitchOff>();
    a->setActive(true);
    expectKeptEqualsWalked("C switched itself off");
    EXPECT_FALSE(c->activeInHierarchy());
}

// --- frame calls -----------------------------------------------------------

struct UpdateOnly : Reflected<UpdateOnly, Behaviour> {
    static constexpr const char* kTypeName = "UpdateOnly";
    int updates = 0;
    void update(float) override { ++updates; }
};

struct StepsAndLate : Reflected<StepsAndLate, Behaviour> {
    static constexpr const char* kTypeName = "StepsAndLate";
    void fixedUpdate() override {}
    void lateUpdate(float) override {}
};

/// Derives from a reflected type without an entry of its own: its type()
/// is its base's, which does not override fixedUpdate.
struct UnlistedStepper : UpdateOnly {
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

TEST(FramePhases, TypesListTheCallsTheyOverride) {
    EXPECT_EQ(Behaviour::staticType().framePhases, 0u);
    EXPECT_EQ(UpdateOnly::staticType().framePhases, unsigned{kUpdatePhase});
    EXPECT_EQ(StepsAndLate::staticType().framePhases, unsigned{kFixedUpdatePhase | kLateUpdatePhase});
    EXPECT_EQ(Recorder::staticType().framePhases, unsigned{kAllFramePhases});
}

TEST(FramePhases, BehaviourOfAnUnlistedDerivedClass_GetsEveryCall) {
    Engine engine(testOptions());
    GameObject& object = engine.activeScene().createObject("O");
    auto* listed = object.addComponent<UpdateOnly>();
    auto* unlisted = object.addComponent<UnlistedStepper>();
    for (int i = 0; i < 3; ++i) engine.frame(0.02f);
    EXPECT_EQ(listed->updates, 3);
    EXPECT_EQ(unlisted->updates, 3);
    EXPECT_EQ(unlisted->steps, 3);
}

}  // namespace
}  // namespace engine::testing
