// The engine's finds by tag, name and type answer from lists kept as objects
// change. After each change of a sequence, every find must give what a walk
// of the scenes gives: the same objects, in the same order, so that a list
// left stale by one kind of change cannot hide.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/core/test_behaviours.hpp"

namespace engine::testing {
namespace {

/// What the finds answered when they walked the active scene, then the kept objects.
class SceneWalk {
public:
    explicit SceneWalk(Engine& engine) : m_engine(engine) {}

    // Tests the tag as it stands on each object now and keeps nothing between calls, so this side
    // of the comparison cannot go stale.
    std::vector<GameObject*> allWithTag(std::string_view tag) const {
        return matching([tag](GameObject& o) { return o.tag == tag; });
    }
    GameObject* withTag(std::string_view tag) const { return first(allWithTag(tag)); }
    GameObject* named(std::string_view name) const {
        return first(matching([name](GameObject& o) { return o.name == name; }));
    }
    // Looks at one component per object, the one getComponent returns. If that is a disabled
    // behaviour, the whole object is passed over, even when a second, enabled one of the type sits
    // beside it.
    Component* ofType(const TypeInfo& type) const {
        for (GameObject* o : matching([](GameObject&) { return true; })) {
            Component* c = o->getComponent(type);
            // The cast gives null for a component that is not a Behaviour, such as a Transform.
            // Those have no enabled switch to check and go on to the next line.
            if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled()) continue;
            if (c) return c;
        }
        return nullptr;
    }

private:
    std::vector<GameObject*> matching(const std::function<bool(GameObject&)>& test) const {
        std::vector<GameObject*> out;
        const auto visit = [&](GameObject& o) {
            // Inactive objects and those already marked for destruction are left out here, so the
            // finds have to drop a marked object at once and not only at the end of the frame.
            if (test(o) && o.activeInHierarchy() && !o.pendingDestroy()) out.push_back(&o);
        };
        // The active scene goes first, so when a scene object and a kept one share a name or tag,
        // the scene's object is the one found.
        m_engine.activeScene().forEach(visit);
        m_engine.persistentScene().forEach(visit);
        return out;
    }
    static GameObject* first(const std::vector<GameObject*>& found) { return found.empty() ? nullptr : found.front(); }

    Engine& m_engine;
};

// Takes null as well, so a failure message can say that one side found nothing.
std::string describe(const GameObject* o) {
    return o ? fmt::format("{} (tag \"{}\") in \"{}\"", o->path(), o->tag, o->scene().name()) : "nothing";
}
std::string describe(const std::vector<GameObject*>& objects) {
    std::string out;
    for (const GameObject* o : objects) out += fmt::format("[{}]", describe(o));
    return out;
}

class ObjectFind : public ::testing::Test {
protected:
    ObjectFind() : engine(testOptions()), walk(engine) { engine.types().add<Recorder>(); }

    // The tag is assigned after the object has joined the scene, so the engine has to notice the
    // assignment itself.
    GameObject& make(const std::string& name, const std::string& tag = "", GameObject* parent = nullptr) {
        GameObject& o = engine.activeScene().createObject(name, parent);
        o.tag = tag;
        return o;
    }
    // Searches with the walk and not with the engine, so a wrong find cannot steer the steps
    // towards another object. It sees active objects only, and throws when there is none, since a
    // step could not go on without its object.
    GameObject& named(std::string_view name) {
        GameObject* o = walk.named(name);
        if (!o) throw std::logic_error("no active object named " + std::string(name));
        return *o;
    }

    // Asking for everything after each step also brings the engine's lists into use, so the next
    // change meets lists that exist and could go stale. "Nobody" matches nothing at any step, and
    // the empty tag stands for untagged objects.
    void expectFindsAsTheWalk(const std::string& after) {
        SCOPED_TRACE("after: " + after);
        for (const char* tag : {"Player", "Enemy", "", "Gone", "Nobody"}) {
            expectSame(engine.findWithTag(tag), walk.withTag(tag), "first with tag", tag);
            const std::vector<GameObject*> found = engine.findAllWithTag(tag);
            const std::vector<GameObject*> walked = walk.allWithTag(tag);
            EXPECT_EQ(found, walked) << "all with tag \"" << tag << "\": " << describe(found) << " against "
                                     << describe(walked);
        }
        for (const char* name : {"Car", "Wheel", "Renamed", "Kept", "Alpha", "Child", "thing(Clone)", "Part", "Nobody"}) {
            expectSame(engine.find(name), walk.named(name), "named", name);
        }
        // Covers an exact type, a type that is not a behaviour, and a base type that has to be
        // answered by its subtypes.
        for (const TypeInfo* type : {&Recorder::staticType(), &Transform::staticType(), &Behaviour::staticType()}) {
            const Component* found = engine.findObjectOfType(*type);
            const Component* walked = walk.ofType(*type);
            EXPECT_EQ(found, walked) << "of type " << type->name << ": " << describe(found ? &found->gameObject() : nullptr)
                                     << " against " << describe(walked ? &walked->gameObject() : nullptr);
        }
    }
    static void expectSame(const GameObject* found, const GameObject* walked, const char* what, const char* label) {
        EXPECT_EQ(found, walked) << what << " \"" << label << "\": " << describe(found) << " against " << describe(walked);
    }

    Engine engine;
    SceneWalk walk;
};

TEST_F(ObjectFind, EveryFindAgreesWithAWalkAfterEachChange) {
    // Held across steps because `named` skips inactive objects and could not find this one again
    // to switch it back on.
    GameObject* switchedOff = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // Each step starts from the scene the earlier ones left, and names are looked up anew. A name
    // can therefore mean another object later on: once the first Car is called Renamed, "Car"
    // means the next one.
    const std::vector<Step> steps{
        {"creating nested objects with tags and components",
         [&] {
             make("Child", "Enemy");
             GameObject& car = make("Car", "Player");
             // Two of a type: the object answers with the first, or not at all.
             GameObject& wheel = make("Wheel", "", &car);
             wheel.addComponent<Recorder>();
             wheel.addComponent<Recorder>();
             GameObject& other = make("Car", "Enemy");
             make("Wheel", "Player", &other).addComponent<Recorder>();
             make("Kept", "Player").addComponent<Recorder>();
             make("Car", "Enemy");
         }},
        {"renaming, by assignment, by appending and by copying another's tag",
         [&] {
             // The name is changed in place in three ways across these lines: replaced, extended,
             // and a tag copied from another object's field. None of them goes through a call on
             // the object or the engine, yet the lists must follow.
             named("Car").name = "Renamed";
             named("Renamed").child("Wheel")->name += "s";
             named("Car").tag = named("Kept").tag;
         }},
        {"retagging: clearing one tag, giving a later object the first one's",
         [&] {
             named("Renamed").tag.clear();
             // The tagged objects are Child and the last Car at this point, so the last Car
             // becomes a Player while Child stays an Enemy.
             engine.findAllWithTag("Enemy").back()->tag = "Player";
         }},
        {"switching off a parent, and a behaviour",
         [&] {
             switchedOff = &named("Car");
             switchedOff->setActive(false);
             // Wheels has two recorders and only the first is disabled. By the walk's rule the
             // object then no longer answers for the type, although its second recorder is
             // enabled.
             named("Wheels").getComponent<Recorder>()->setEnabled(false);
         }},
        {"moving an object under an earlier one, and a child up to the roots",
         [&] {
             // The last root is the third Car created. Under Renamed it comes before Kept, so the
             // order among the Players changes without any tag being touched.
             GameObject& last = *engine.activeScene().roots().back();
             last.setParent(&named("Renamed"));
             named("Wheels").setParent(nullptr);
         }},
        {"moving an early object in among the children of a later one",
         [&] {
             GameObject& late = make("Late");
             make("Child", "Gone", &late);
             // The walk meets the old root Child before the new one under Late, so the old one
             // moves. It goes from the front of the scene to a place behind its new sibling.
             named("Child").setParent(&late);
         }},
        {"switching the parent back on", [&] { switchedOff->setActive(true); }},
        {"copying a template", [&] { engine.instantiate("templates/thing", Vec3(0.0f), kIdentity); }},
        {"marking objects for destruction (they go at the end of the frame)",
         [&] {
             // Renamed goes together with what was moved under it, whereas the next line removes
             // only a child and leaves the copied object itself in place.
             engine.destroy(named("Renamed"));
             engine.destroy(*named("thing(Clone)").child("Part"));
         }},
        {"the end of the frame", [&] { engine.frame(0.02f); }},
        {"keeping an object across loads, and loading a scene",
         [&] {
             // Kept has to be moved out first, because loading the scene replaces the other
             // objects.
             engine.dontDestroyOnLoad(named("Kept"));
             engine.loadSceneNow("first");
         }},
        {"a kept object taking a name and a tag of the new scene's",
         [&] {
             // The kept object now shares the name Alpha with one in the loaded scene. Being
             // walked later, it must not take that object's place in the answer.
             GameObject& kept = named("Kept");
             kept.name = "Alpha";
             kept.tag = "Player";
         }},
        {"loading another scene", [&] { engine.loadSceneNow("second"); }},
    };
    // Checks the empty scenes first, so that the lists are already in use when the first objects
    // are created.
    expectFindsAsTheWalk("nothing");
    for (const Step& step : steps) {
        step.change();
        expectFindsAsTheWalk(step.what);
    }
}

// Both objects carry the tag, and destroying the parent must take the child out of the lists as
// well.
TEST_F(ObjectFind, DestroyedObjectsLeaveTheLists) {
    GameObject& car = make("Car", "Player");
    make("Wheel", "Player", &car);
    engine.destroy(car);
    engine.frame(0.02f);
    EXPECT_EQ(engine.findWithTag("Player"), nullptr);
    EXPECT_EQ(engine.find("Wheel"), nullptr);
    // A new object at the old one's address must not be taken for it, nor the list end past it.
    make("Car", "Player");
    // Exactly one: the new Car counts, and neither of the two destroyed Players does.
    EXPECT_EQ(engine.findAllWithTag("Player").size(), 1u);
}

// The scene is built with the same engine but is neither its active nor its persistent one, so its
// objects must stay out of the finds although name and tag match.
TEST_F(ObjectFind, ObjectsOfASceneOutsideTheEngineAreNotFound) {
    Scene elsewhere(engine, "elsewhere", -1);
    elsewhere.createObject("Car").tag = "Player";
    EXPECT_EQ(engine.find("Car"), nullptr);
    EXPECT_EQ(engine.findWithTag("Player"), nullptr);
}

}  // namespace
}  // namespace engine::testing
