/*
 * Checks the path from content files to live objects: loading scenes, copying templates, reporting
 * errors and replacing the active scene. The main fixture registers the component types that the
 * files name and collects logged warnings, so a test can look at both the built objects and the
 * messages. Failures come in two forms here: some throw and must leave the earlier scene as it
 * was, others are logged while the rest is still built. Two smaller groups test the nesting limit
 * of JSON values and the choice of asset loader by path, without an engine.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_builder.hpp"
#include "tests/engine/core/test_behaviours.hpp"

namespace engine::testing {
namespace {

/// Makes a copy of its template when it wakes, as a car mounts its rim set.
class TemplateHolder : public Reflected<TemplateHolder, Behaviour> {
public:
    static constexpr const char* kTypeName = "TemplateHolder";
    static void reflect(TypeBuilder<TemplateHolder>& t) { t.field("copy", &TemplateHolder::copy); }
    std::shared_ptr<ObjectTemplate> copy;
    void awake() override {
        // The copy becomes a child of this object. If the template holds itself, waking the copy
        // would ask for another copy, and so on; an empty field ends the matter at once.
        if (copy) engine().instantiate(*copy, Vec3{0.0f}, kIdentity, &gameObject());
    }
};

// Fixture with an engine that knows both component types and a list of the lines logged at Warning
// or above.
class SceneFiles : public ::testing::Test {
protected:
    SceneFiles() : engine(testOptions()) {
        engine.types().add<Recorder>();
        engine.types().add<TemplateHolder>();
        // The callback captures this, so it must not outlive the fixture.
        listener = log::addListener([this](log::Level level, std::string_view line) {
            if (level >= log::Level::Warning) warnings.emplace_back(line);
        });
    }
    // Runs before the members are destroyed. The warnings list goes before the engine does, so a
    // line logged while the engine shuts down would otherwise be added to a dead vector.
    ~SceneFiles() override { log::removeListener(listener); }

    Engine engine;
    std::vector<std::string> warnings;
    int listener;
};

TEST_F(SceneFiles, Load_BuildsObjectsFieldsAndReferences) {
    engine.loadSceneNow("first");
    EXPECT_EQ(engine.activeScene().name(), "first");
    EXPECT_EQ(engine.activeScene().buildIndex(), 0);
    GameObject* alpha = engine.find("Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->tag, "Player");
    EXPECT_NEAR(alpha->transform().position().z, 3.0f, 1e-6f);
    EXPECT_NEAR(alpha->transform().eulerAngles().y, 90.0f, 1e-3f);
    auto* r = alpha->getComponent<Recorder>();
    EXPECT_FLOAT_EQ(r->speed, 4.0f);
    EXPECT_EQ(r->label, "from file");
    EXPECT_TRUE(r->flag);
    EXPECT_EQ(r->values, (std::vector<float>{1.0f, 2.5f}));
    // The path goes from a root object to its child by name.
    EXPECT_EQ(r->target, engine.activeScene().find("Beta/Child")) << "references reach inactive objects";
    EXPECT_EQ(r->peer.get(), engine.find("Beta")->getComponent<Recorder>());
}

TEST_F(SceneFiles, UnresolvedReference_IsLoggedWithPlaceAndLeftEmpty) {
    engine.loadSceneNow("first");
    EXPECT_EQ(engine.find("Beta")->getComponent<Recorder>()->target, nullptr);
    // Stops the test here if nothing was logged, since front() on an empty vector is undefined.
    ASSERT_FALSE(warnings.empty());
    // The place counts from zero: objects/1 is the second object of the file and components/0 its
    // first component.
    EXPECT_NE(warnings.front().find("first.json at /objects/1/components/0/fields/target"), std::string::npos)
        << warnings.front();
    EXPECT_NE(warnings.front().find("Nowhere"), std::string::npos);
}

TEST_F(SceneFiles, TemplateInstance_ResolvesRelativeToItsRoot) {
    engine.loadSceneNow("first");
    GameObject* placed = engine.find("Placed");
    ASSERT_NE(placed, nullptr);
    auto* r = placed->getComponent<Recorder>();
    EXPECT_EQ(r->label, "thing");
    // Comparing with the instance's own child shows that the reference was resolved inside this
    // copy and not by a search of the whole scene.
    EXPECT_EQ(r->target, placed->child("Part"));
}

TEST_F(SceneFiles, Instantiate_NamesTheCopyAfterTheTemplate) {
    engine.loadSceneNow("second");
    GameObject& copy = engine.instantiate("templates/thing", {1, 0, 0}, quatFromEuler({0, 45, 0}));
    EXPECT_EQ(copy.name, "thing(Clone)");
    EXPECT_EQ(copy.getComponent<Recorder>()->target, copy.child("Part"));
    // The root stands at height 0 and is turned about the vertical axis, so the child's height of
    // 1 must come through unchanged.
    EXPECT_NEAR(copy.child("Part")->transform().position().y, 1.0f, 1e-5f);
}

// One failing load: the scene to ask for and a piece of text that the error message must contain.
struct BadScene {
    const char* scene;
    const char* expected;
};

class BadSceneFiles : public SceneFiles, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadSceneFiles, FailWithFilePlaceAndReason_AndKeepTheCurrentScene) {
    // Gives the failing load a scene to preserve; the checks after the catch look for its name and
    // its object Gamma.
    engine.loadSceneNow("second");
    try {
        engine.loadSceneNow(GetParam().scene);
        // FAIL leaves the test function, so a load that wrongly succeeds does not reach the checks
        // below.
        FAIL() << "expected an error";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
    }
    EXPECT_EQ(engine.activeScene().name(), "second");
    EXPECT_NE(engine.find("Gamma"), nullptr);
}

// The cases fail at different stages: text that does not parse, reported with its line; a field of
// the wrong type, reported with its place in the document; and a name the build does not list.
INSTANTIATE_TEST_SUITE_P(Cases, BadSceneFiles,
                         ::testing::Values(BadScene{"broken", "broken.json:1:"},
                                           BadScene{"badfield", "badfield.json at /objects/1/components/0/fields/speed: expected number"},
                                           BadScene{"missing", "not in the build"}));

TEST_F(SceneFiles, FailedTemplateCopy_LeavesNothingBehindAndNamesTheTemplate) {
    engine.loadSceneNow("second");
    // The bad field sits in a child, so the error can come when part of the copy exists already.
    // The root count before and after shows that no such part stays in the scene.
    const std::size_t roots = engine.activeScene().roots().size();
    try {
        engine.instantiate("templates/half_built", Vec3{0.0f}, kIdentity);
        FAIL() << "expected an error";
    } catch (const SceneFileError& e) {
        EXPECT_NE(std::string(e.what()).find("half_built.json at /children/0/components/0/fields/speed"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(engine.activeScene().roots().size(), roots);
    // A frame runs before the search, so that work put off until then would show up too.
    engine.frame(0.02f);
    EXPECT_EQ(engine.findWithTag("Player"), nullptr);
}

TEST_F(SceneFiles, TemplateThatHoldsItselfInAField_IsRefusedInsteadOfCopiedWithoutEnd) {
    engine.loadSceneNow("second");
    // The outer copy succeeds and only the one nested in it is refused, so this call returns
    // normally and the refusal is found in the log.
    GameObject& copy = engine.instantiate("templates/holds_itself", Vec3{0.0f}, kIdentity);
    EXPECT_TRUE(copy.children().empty()) << "the copy inside the copy is refused";
    bool named = false;
    // Searches the whole list, as other warnings may come first; the file name and the reason must
    // stand in the same line.
    for (const std::string& w : warnings) {
        named |= w.find("holds_itself.json") != std::string::npos && w.find("copy of itself") != std::string::npos;
    }
    EXPECT_TRUE(named) << ::testing::PrintToString(warnings);
}

TEST_F(SceneFiles, ChildrenNestedTwentyThousandDeep_FailWithAClearError) {
    engine.loadSceneNow("second");
    nlohmann::json deep = nlohmann::json::object();
    // Builds from the innermost object outwards. Moving the tree into its new parent keeps each
    // round cheap; a copy would walk all the levels made so far.
    for (int i = 0; i < 20000; ++i) deep = {{"children", nlohmann::json::array({std::move(deep)})}};
    const std::size_t roots = engine.activeScene().roots().size();
    try {
        // Goes to the builder directly, as the document exists only in memory; the last argument
        // is the name that errors give for it.
        SceneBuilder(engine).buildTemplate(deep, engine.activeScene(), nullptr, "deep.json");
        FAIL() << "expected an error";
    } catch (const SceneFileError& e) {
        EXPECT_NE(std::string(e.what()).find("objects nest deeper than 256 levels"), std::string::npos)
            << std::string(e.what()).substr(0, 100);
    }
    EXPECT_EQ(engine.activeScene().roots().size(), roots);
}

// Pins the limit from both sides: 100 nested arrays must pass and 10000 must throw, so the exact
// figure may change between the two.
TEST(ValueFromJson, NestingBeyondTheLimit_IsAValueError) {
    nlohmann::json deep = 1;
    for (int i = 0; i < 10000; ++i) deep = nlohmann::json::array({std::move(deep)});
    EXPECT_THROW(Value::fromJson(deep), ValueError);
    nlohmann::json fine = 1;
    for (int i = 0; i < 100; ++i) fine = nlohmann::json::array({std::move(fine)});
    EXPECT_NO_THROW(Value::fromJson(fine));
}

TEST_F(SceneFiles, Load_ReplacesSceneButKeepsSurvivors) {
    engine.loadSceneNow("first");
    GameObject* alpha = engine.find("Alpha");
    engine.dontDestroyOnLoad(*alpha);
    // Beta is expected to be destroyed with its scene, and a Ref can be asked about that
    // afterwards, which a raw pointer cannot.
    Ref<GameObject> beta(engine.find("Beta"));
    engine.loadScene("second");
    engine.frame(0.02f);
    EXPECT_EQ(engine.activeScene().name(), "second");
    EXPECT_FALSE(beta);
    EXPECT_EQ(engine.find("Alpha"), alpha);
    EXPECT_NE(engine.find("Gamma"), nullptr);
    // An index outside the build is refused by the call itself, without waiting for a frame.
    EXPECT_THROW(engine.loadScene(99), SceneError);
}

TEST_F(SceneFiles, AsyncLoad_ReportsProgressAndCompletes) {
    engine.loadSceneNow("first");
    auto load = engine.loadSceneAsync("second");
    EXPECT_FALSE(load->isDone());
    // The bound of 200 frames turns a load that never completes into a failed check instead of a
    // test that hangs.
    for (int i = 0; i < 200 && !load->isDone(); ++i) engine.frame(0.02f);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(engine.activeScene().name(), "second");
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// Asset that remembers which loader made it.
struct Generated final : Asset {
    static constexpr const char* kAssetKind = "generated";
    std::string by;
};

TEST(AssetLibrary_Loaders, LongestPrefixServesThePath) {
    AssetLibrary assets(COUNTERSTEER_TEST_DATA_DIR);
    auto make = [](std::string by) {
        // The loader keeps its own copy of the name, because it is called after make has returned.
        return [by](const std::filesystem::path&, std::string_view) {
            auto a = std::make_shared<Generated>();
            a->by = by;
            return a;
        };
    };
    assets.addLoader("generated", make("any"));
    assets.addLoader("generated", make("cars"), "models/cars/");
    // Both loaders match this path, the first because it was added without a prefix; the longer
    // match, models/cars/, must win. The next path, under models/city/, leaves just the general
    // one.
    auto car = std::static_pointer_cast<Generated>(assets.load("generated", "models/cars/coupe/body"));
    auto other = std::static_pointer_cast<Generated>(assets.load("generated", "models/city/lamp"));
    EXPECT_EQ(car->by, "cars");
    EXPECT_EQ(other->by, "any");
    EXPECT_EQ(assets.load("generated", "models/cars/coupe/body"), car) << "loaded once and shared";
    EXPECT_THROW(assets.load("nothing", "x"), AssetError);
    // A path that climbs out of the content directory is refused although a loader for the kind
    // exists.
    EXPECT_THROW(assets.load("generated", "../outside"), AssetError);
}

}  // namespace
}  // namespace engine::testing
