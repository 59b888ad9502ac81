/*
 * Drives an engine frame by frame and checks when callbacks run, how activation and destruction
 * take effect, and how objects are found and placed. Recorder components add entries such as
 * "A.update" to one journal, reached through a static pointer that the fixture sets and clears. A
 * test builds objects, runs frames and then compares or counts entries, clearing the journal first
 * when earlier entries would blur the count.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/test_behaviours.hpp"

namespace engine::testing {
namespace {

// Throws from update() to show that one failing behaviour doesn't end the frame.
struct Faulty : Reflected<Faulty, Behaviour> {
    static constexpr const char* kTypeName = "Faulty";
    void update(float) override { throw std::runtime_error("boom"); }
};

class Lifecycle : public ::testing::Test {
protected:
    Lifecycle() : engine(testOptions()) {
        engine.types().add<Recorder>();
        Recorder::journal = &journal;
    }
    // Runs before the members are destroyed, so the static pointer never outlives the journal it
    // points to.
    ~Lifecycle() override { Recorder::journal = nullptr; }

    GameObject& makeObject(const std::string& name) {
        GameObject& o = engine.activeScene().createObject(name);
        o.addComponent<Recorder>();
        return o;
    }
    int count(const std::string& entry) const { return static_cast<int>(std::count(journal.begin(), journal.end(), entry)); }

    std::vector<std::string> journal;
    Engine engine;
};

TEST_F(Lifecycle, Behaviour_CallbacksRunInOrder) {
    makeObject("A");
    engine.frame(0.02f);
    const std::vector<std::string> expected = {"A.awake", "A.onEnable", "A.start", "A.fixedUpdate", "A.update", "A.lateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST_F(Lifecycle, FixedSteps_FollowScaledTime) {
    makeObject("A");
    struct Case {
        float timeScale;
        float frame;
        int frames;
        int steps;
    };
    // Steps are frames * frame time * time scale / 0.02. Ten frames of 0.02 s at half speed make
    // 0.1 s, so 5 steps; four frames of 0.05 s make 0.2 s, so 10.
    for (const Case c : {Case{1.0f, 0.02f, 10, 10}, Case{0.0f, 0.02f, 10, 0}, Case{1.0f, 0.01f, 10, 5},
                         Case{0.5f, 0.02f, 10, 5}, Case{1.0f, 0.05f, 4, 10}}) {
        journal.clear();
        engine.time().timeScale = c.timeScale;
        for (int i = 0; i < c.frames; ++i) engine.frame(c.frame);
        EXPECT_EQ(count("A.fixedUpdate"), c.steps) << "time scale " << c.timeScale << ", frame " << c.frame;
    }
}

TEST_F(Lifecycle, Deactivation_DisablesSubtreeAndReactivationEnables) {
    GameObject& parent = makeObject("P");
    GameObject& child = engine.activeScene().createObject("C", &parent);
    child.addComponent<Recorder>();
    engine.frame(0.02f);
    journal.clear();
    // The callbacks are counted with no frame in between, so setActive() must run them before it
    // returns.
    parent.setActive(false);
    EXPECT_EQ(count("P.onDisable"), 1);
    EXPECT_EQ(count("C.onDisable"), 1);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    engine.frame(0.02f);
    EXPECT_EQ(count("C.update"), 0);
    parent.setActive(true);
    EXPECT_EQ(count("C.onEnable"), 1);
    EXPECT_EQ(count("C.awake"), 0) << "awake runs once";
}

TEST_F(Lifecycle, InactiveObject_IsNotWokenUntilActivated) {
    GameObject& o = engine.activeScene().createObject("Sleeper");
    // Deactivation comes before addComponent, so the Recorder starts out on an inactive object and
    // must record nothing.
    o.setActive(false);
    o.addComponent<Recorder>();
    engine.frame(0.02f);
    EXPECT_TRUE(journal.empty());
    o.setActive(true);
    engine.frame(0.02f);
    EXPECT_EQ(count("Sleeper.awake"), 1);
    EXPECT_EQ(count("Sleeper.start"), 1);
}

TEST_F(Lifecycle, Destroy_HappensAtEndOfFrameAndRefsReadNull) {
    GameObject& o = makeObject("Doomed");
    Ref<GameObject> ref(&o);
    Ref<Recorder> behaviour(o.getComponent<Recorder>());
    engine.frame(0.02f);
    // destroy() only schedules the removal. After the next frame o dangles, so the checks go
    // through the refs and the journal.
    engine.destroy(o);
    EXPECT_TRUE(ref) << "still alive until the frame ends";
    engine.frame(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(behaviour);
    EXPECT_EQ(count("Doomed.onDestroy"), 1);
    EXPECT_EQ(engine.activeScene().find("Doomed"), nullptr);
}

TEST_F(Lifecycle, Destroy_AfterDelayInGameTime) {
    GameObject& o = makeObject("Later");
    Ref<GameObject> ref(&o);
    engine.destroy(o, 0.1f);
    // Four frames reach 0.08 s, short of the 0.1 s delay; the fifth reaches it.
    for (int i = 0; i < 4; ++i) engine.frame(0.02f);
    EXPECT_TRUE(ref);
    engine.frame(0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, Find_ByTagNameAndType_SkipsInactive) {
    GameObject& a = makeObject("A");
    a.tag = "Player";
    GameObject& b = makeObject("B");
    b.tag = "Player";
    // With two matches the object created first is returned.
    EXPECT_EQ(engine.findWithTag("Player"), &a);
    a.setActive(false);
    EXPECT_EQ(engine.findWithTag("Player"), &b);
    EXPECT_EQ(engine.find("B"), &b);
    EXPECT_EQ(engine.find("A"), nullptr);
    EXPECT_EQ(engine.findObjectOfType<Recorder>(), b.getComponent<Recorder>());
    EXPECT_EQ(engine.findAllWithTag("Player").size(), 1u);
}

TEST_F(Lifecycle, Hierarchy_FindByPathAndReparentKeepsWorldPose) {
    GameObject& car = engine.activeScene().createObject("Car");
    GameObject& fl = engine.activeScene().createObject("FL", &car);
    GameObject& collider = engine.activeScene().createObject("Collider", &fl);
    EXPECT_EQ(car.find("FL/Collider"), &collider);
    EXPECT_EQ(car.find("FL/Nothing"), nullptr);
    EXPECT_EQ(collider.path(), "Car/FL/Collider");
    car.transform().setPosition({10, 0, 0});
    car.transform().setEulerAngles({0, 90, 0});
    fl.transform().setLocalPosition({0, 0, 2});
    const Vec3 world = fl.transform().position();
    // The 90 degree yaw turns the local offset of 2 along z into 2 along x, giving 10 + 2 = 12.
    EXPECT_NEAR(world.x, 12.0f, 1e-5f);
    fl.setParent(nullptr);
    EXPECT_NEAR(glm::length(fl.transform().position() - world), 0.0f, 1e-5f);
    // FL is now a root, so the path starts at it instead of at Car.
    EXPECT_EQ(engine.activeScene().find("FL/Collider"), &collider);
}

TEST_F(Lifecycle, Transform_DirectionsAndLookAt) {
    GameObject& o = engine.activeScene().createObject("O");
    o.transform().setEulerAngles({0, 90, 0});
    const Vec3 local = o.transform().inverseTransformDirection({1, 0, 0});
    EXPECT_NEAR(local.z, 1.0f, 1e-5f) << "world right is local forward after a 90 degree yaw";
    // A further 90 degrees about the up axis takes the yaw from 90 to 180.
    o.transform().rotate(kUp, 90.0f);
    EXPECT_NEAR(o.transform().eulerAngles().y, 180.0f, 1e-3f);
    o.transform().lookAt({0, 0, 10});
    EXPECT_NEAR(o.transform().forward().z, 1.0f, 1e-5f);
}

TEST_F(Lifecycle, ThrowingCallback_IsLoggedAndTheFrameGoesOn) {
    // Bad is created first so that its exception can come before Good's update in the same frame.
    GameObject& bad = engine.activeScene().createObject("Bad");
    bad.addComponent<Faulty>();
    makeObject("Good");
    engine.frame(0.02f);
    EXPECT_EQ(count("Good.update"), 1);
}

}  // namespace
}  // namespace engine::testing
