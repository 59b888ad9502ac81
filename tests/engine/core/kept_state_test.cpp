// State the engine keeps instead of working it out every frame: an object's
// active-in-hierarchy flag, its world pose, and the frame calls each
// behaviour type overrides.

#include <cstdint>
#include <map>
#include <utility>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tests/engine/core/test_behaviours.hpp"

namespace engine::testing {
namespace {

// The reference answer, worked out from the objects' own switches and parent links alone: one
// inactive object on the way up, or the object itself, makes the result false.
bool walkedActiveInHierarchy(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (!o->activeSelf()) return false;
    }
    return true;
}

// A, B and C form a chain, so a switch on A has to travel two levels. D stands apart as a second
// root, to move things under and to show that changes elsewhere leave it alone.
class KeptActiveState : public ::testing::Test {
protected:
    KeptActiveState() : engine(testOptions()) {
        Scene& scene = engine.activeScene();
        a = &scene.createObject("A");
        b = &scene.createObject("B", a);
        c = &scene.createObject("C", b);
        d = &scene.createObject("D");
    }
    // Checks all four objects after a step, so a change that reaches too far is caught as well as
    // one that stops short.
    void expectKeptEqualsWalked(const std::string& step) {
        for (GameObject* o : {a, b, c, d}) {
            EXPECT_EQ(o->activeInHierarchy(), walkedActiveInHierarchy(*o)) << o->name << " after " << step;
        }
    }
    Engine engine;
    GameObject *a, *b, *c, *d;
};

// The steps build on each other, so their order matters. For example, C is switched off while A is
// already inactive; when A comes back on, B becomes active but C must not, because its own switch
// is still off. Later B and C go inactive merely by moving under D.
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

// C's own switch is on and only A, two levels up, is off. The new object therefore has to take its
// starting flag from its parent's kept state, and it must be reached when A is switched on again.
TEST_F(KeptActiveState, NewChildOfAnInactiveObjectIsInactive) {
    a->setActive(false);
    GameObject& late = engine.activeScene().createObject("Late", c);
    EXPECT_FALSE(late.activeInHierarchy());
    a->setActive(true);
    EXPECT_TRUE(late.activeInHierarchy());
}

// Changes the active state from inside a callback that the engine makes while it is itself
// changing that state.
struct SwitchOff : Reflected<SwitchOff, Behaviour> {
    static constexpr const char* kTypeName = "SwitchOff";
    void onEnable() override { gameObject().setActive(false); }
};

// With A off, adding the component does not enable it yet, so onEnable runs in the middle of A's
// switch-on. That outer change must not write "active" over the "inactive" which the nested call
// has just set on C.
TEST_F(KeptActiveState, BehaviourThatSwitchesItsObjectOffOnEnable_LeavesItInactive) {
    a->setActive(false);
    c->addComponent<SwitchOff>();
    a->setActive(true);
    expectKeptEqualsWalked("C switched itself off");
    EXPECT_FALSE(c->activeInHierarchy());
}

// --- world poses ----------------------------------------------------------

Mat4 derivedWorld(const GameObject& object) {
    const Transform& t = object.transform();
    // Read from the right: a point is scaled, then turned, then moved. Another order would give a
    // different matrix as soon as the scale or the translation is not trivial.
    const Mat4 local = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                       glm::scale(Mat4(1.0f), t.localScale());
    // The parent's matrix goes on the left, since the local one brings a point into the parent's
    // space first. A root's local matrix is already its world matrix.
    return object.parent() ? derivedWorld(*object.parent()) * local : local;
}

// Multiplies the rotations directly instead of taking them out of the world matrix, where the
// scale is mixed in.
Quat derivedRotation(const GameObject& object) {
    const Quat local = object.transform().localRotation();
    return object.parent() ? derivedRotation(*object.parent()) * local : local;
}

// The kept pose is compared with one derived afresh from the local values. Changes given in world
// terms are covered too: setting C's world position has to be turned into a local one through B's
// turn and A's scale, or the two would differ.
TEST_F(KeptActiveState, KeptWorldPoseFollowsEveryMoveAboveIt) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"A moved", [this] { a->transform().setLocalPosition({1.0f, 2.0f, 3.0f}); }},
        {"B turned", [this] { b->transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f}); }},
        {"A scaled", [this] { a->transform().setLocalScale({2.0f, 2.0f, 2.0f}); }},
        {"C placed in the world", [this] { c->transform().setPosition({-4.0f, 0.0f, 7.0f}); }},
        {"A turned about the world's up", [this] { a->transform().rotate(kUp, 30.0f, Transform::Space::World); }},
        {"B moved under D keeping its pose", [this] { b->setParent(d); }},
        {"D moved", [this] { d->transform().translate({0.0f, 5.0f, 0.0f}); }},
        {"C rotated in the world", [this] { c->transform().setRotation(quatFromEuler({10.0f, 20.0f, 30.0f})); }},
        {"B moved back under A as it is", [this] { b->setParent(a, false); }},
        {"A turned about itself", [this] { a->transform().rotateEuler({0.0f, 45.0f, 0.0f}); }},
    };
    for (const Change& change : changes) {
        // Read every pose first, so that the kept values are fresh before the change.
        std::map<GameObject*, std::pair<Mat4, std::uint64_t>> before;
        for (GameObject* o : {a, b, c, d}) before[o] = {o->transform().localToWorld(), o->transform().poseStamp()};
        change.apply();
        for (GameObject* o : {a, b, c, d}) {
            const Mat4 kept = o->transform().localToWorld();
            // An unchanged stamp promises an unchanged pose, so the matrices are compared exactly,
            // without a tolerance. The reverse is not asked for: a new stamp with the same pose
            // passes.
            if (o->transform().poseStamp() == before[o].second) {
                EXPECT_EQ(kept, before[o].first) << o->name << " moved after " << change.what << " but kept its stamp";
            }
            const Mat4 derived = derivedWorld(*o);
            // The tolerance allows for rounding, as the kept matrix may have been reached by other
            // steps than the derived one. glm indexes by column first.
            for (int col = 0; col < 4; ++col) {
                for (int row = 0; row < 4; ++row) {
                    EXPECT_NEAR(kept[col][row], derived[col][row], 1e-4f) << o->name << " after " << change.what;
                }
            }
            // A quaternion and its negative are the same rotation, so the dot product may be 1 or
            // -1; hence the absolute value.
            EXPECT_NEAR(std::abs(glm::dot(o->transform().rotation(), derivedRotation(*o))), 1.0f, 1e-5f)
                << o->name << " after " << change.what;
        }
    }
}

// Stamps are compared for equality only, never for order. C sits two levels below A, and D is a
// root of its own, so the same change to A must alter C's stamp and leave D's alone.
TEST_F(KeptActiveState, PoseStamp_StaysWhileNothingAboveMoves) {
    const std::uint64_t cStamp = c->transform().poseStamp();
    const std::uint64_t dStamp = d->transform().poseStamp();
    (void)c->transform().position();
    // Writing back the value already held must not count as a move; otherwise whatever relies on
    // C's stamp would redo its work for nothing.
    b->transform().setLocalPosition(b->transform().localPosition());  // no change
    d->transform().setLocalPosition({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(c->transform().poseStamp(), cStamp) << "read and set to what it was";
    const std::uint64_t dMoved = d->transform().poseStamp();
    EXPECT_NE(dMoved, dStamp);
    a->transform().setLocalScale({1.0f, 2.0f, 1.0f});
    // The second change comes when the poses below are already out of date and nobody has read
    // them since. C's stamp must still end up different from the one taken at the start.
    a->transform().setLocalScale({1.0f, 3.0f, 1.0f});  // twice before anyone reads
    EXPECT_NE(c->transform().poseStamp(), cStamp) << "two levels below the change";
    EXPECT_EQ(d->transform().poseStamp(), dMoved) << "not below the change";
}

// --- frame calls -----------------------------------------------------------

struct UpdateOnly : Reflected<UpdateOnly, Behaviour> {
    static constexpr const char* kTypeName = "UpdateOnly";
    int updates = 0;
    void update(float) override { ++updates; }
};

// Overrides the first and last of the calls but not update, so its mask has to combine two
// separate bits.
struct StepsAndLate : Reflected<StepsAndLate, Behaviour> {
    static constexpr const char* kTypeName = "StepsAndLate";
    void fixedUpdate() override {}
    void lateUpdate(float) override {}
};

/// Derives from a reflected type without an entry of its own: its type()
/// is its base's, which does not override fixedUpdate.
struct UnlistedStepper : UpdateOnly {
    int steps = 0;
    // Cannot show in the type's mask: the object reports UpdateOnly's type, whose mask holds the
    // update bit alone.
    void fixedUpdate() override { ++steps; }
};

// The masks are compared as a whole, so a bit too many fails like a bit too few. Behaviour itself
// has none, although it declares the calls, because only overrides count.
TEST(FramePhases, TypesListTheCallsTheyOverride) {
    EXPECT_EQ(Behaviour::staticType().framePhases, 0u);
    EXPECT_EQ(UpdateOnly::staticType().framePhases, unsigned{kUpdatePhase});
    EXPECT_EQ(StepsAndLate::staticType().framePhases, unsigned{kFixedUpdatePhase | kLateUpdatePhase});
    EXPECT_EQ(Recorder::staticType().framePhases, unsigned{kAllFramePhases});
}

// If the engine relied on the mask of type() alone, `steps` would stay 0. The listed behaviour
// sits on the same object for comparison, and each of the three 0.02 s frames is expected to bring
// one update and one fixed step.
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
