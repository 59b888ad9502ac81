// The engine's lists of live components per type, which the systems serve
// instead of walking the scenes, and the scene order they choose by.

#include <gtest/gtest.h>

#include "engine/core/scene_order.hpp"
#include "tests/engine/core/test_behaviours.hpp"

namespace engine::testing {
namespace {

// Recorder is registered in the constructor, before a test body can load a scene or add one.
class Roster : public ::testing::Test {
protected:
    Roster() : engine(testOptions()) { engine.types().add<Recorder>(); }

    Recorder& recorderOn(const std::string& name, GameObject* parent = nullptr) {
        return *engine.activeScene().createObject(name, parent).addComponent<Recorder>();
    }
    // Asks the engine again on each call, so a check made after a change sees the list as it is
    // then.
    const std::vector<Component*>& recorders() { return engine.componentsOfType(Recorder::staticType()); }
    std::vector<std::string> recorderObjects() {
        std::vector<std::string> names;
        for (Component* c : recorders()) names.push_back(c->gameObject().name);
        return names;
    }
    Engine engine;
};

// C is created before B, but B is a child of A, so the order A, B, C shows that a first request
// follows the hierarchy and not the order of creation.
TEST_F(Roster, FirstRequestFindsTheComponentsThereInSceneOrder) {
    Recorder& a = recorderOn("A");
    recorderOn("C");
    recorderOn("B", &a.gameObject()).gameObject().setActive(false);  // inactive ones are listed too
    EXPECT_EQ(recorderObjects(), (std::vector<std::string>{"A", "B", "C"}));
}

// The first request comes while there is nothing to list, so the three recorders have to join a
// list that already exists. Destroying A takes its child B along, which leaves only C after the
// frame.
TEST_F(Roster, ComponentsJoinWhenAddedAndLeaveWhenDestroyed) {
    EXPECT_TRUE(recorders().empty());
    Recorder& a = recorderOn("A");
    recorderOn("B", &a.gameObject());
    recorderOn("C");
    EXPECT_EQ(recorderObjects(), (std::vector<std::string>{"A", "B", "C"}));
    engine.destroy(a.gameObject());
    EXPECT_EQ(recorders().size(), 3u) << "destruction waits for the end of the frame";
    engine.frame(0.02f);
    EXPECT_EQ(recorderObjects(), (std::vector<std::string>{"C"}));
}

// The object carries a Transform and a Recorder. Only the Recorder is a Behaviour, so the base
// type's list has one entry, and the Transform is found under its own type.
TEST_F(Roster, ListOfABaseTypeHoldsItsSubtypesOnly) {
    recorderOn("A");
    const std::vector<Component*>& behaviours = engine.componentsOfType(Behaviour::staticType());
    ASSERT_EQ(behaviours.size(), 1u);
    EXPECT_EQ(&behaviours[0]->type(), &Recorder::staticType());
    EXPECT_EQ(engine.componentsOfType(Transform::staticType()).size(), 1u);
}

// An existing list is not sorted again on a load: Kept stays where it is and Gamma joins behind
// it, although scene order would put the kept object last.
TEST_F(Roster, SceneLoadReplacesTheSceneComponentsAndKeepsThePersistentOnes) {
    engine.loadSceneNow("first");
    Recorder& kept = recorderOn("Kept");
    engine.dontDestroyOnLoad(kept.gameObject());
    EXPECT_EQ(recorderObjects(), (std::vector<std::string>{"Alpha", "Beta", "Placed", "Kept"}));
    engine.loadSceneNow("second");
    EXPECT_EQ(recorderObjects(), (std::vector<std::string>{"Kept", "Gamma"}));
}

// The list is requested before the failing load, so it exists while that load runs. Gamma, from
// the scene loaded before, has to be the sole entry afterwards.
TEST_F(Roster, SceneThatFailsToLoadLeavesNothingInTheLists) {
    engine.loadSceneNow("second");
    ASSERT_EQ(recorders().size(), 1u);
    EXPECT_THROW(engine.loadSceneNow("badfield"), SceneError);
    EXPECT_EQ(recorderObjects(), (std::vector<std::string>{"Gamma"}));
}

// The tree is A with children A1 (holding A1x) and A2, then B. Kept is created first but has to
// come last, since dontDestroyOnLoad takes it out of the scene's own order.
TEST_F(Roster, SceneOrderIsDepthFirstThenTheKeptObjects) {
    Scene& scene = engine.activeScene();
    GameObject& kept = scene.createObject("Kept");
    GameObject& a = scene.createObject("A");
    GameObject& a1 = scene.createObject("A1", &a);
    GameObject& a1x = scene.createObject("A1x", &a1);
    GameObject& a2 = scene.createObject("A2", &a);
    GameObject& b = scene.createObject("B");
    engine.dontDestroyOnLoad(kept);
    struct Case {
        const GameObject* first;
        const GameObject* second;
    };
    // Each pair in scene order; the reverse must not be.
    for (const Case c : {Case{&a, &a1}, Case{&a1, &a1x}, Case{&a1x, &a2}, Case{&a, &a2}, Case{&a2, &b},
                         Case{&a1x, &b}, Case{&b, &kept}, Case{&a, &kept}}) {
        EXPECT_TRUE(precedesInSceneOrder(engine, *c.first, *c.second)) << c.first->name << " before " << c.second->name;
        EXPECT_FALSE(precedesInSceneOrder(engine, *c.second, *c.first)) << c.second->name << " after " << c.first->name;
    }
    // The order is strict, as a sort's comparison must be: an object does not precede itself.
    EXPECT_FALSE(precedesInSceneOrder(engine, a, a));
}

}  // namespace
}  // namespace engine::testing
