// The render system keeping its RenderScene in step with the engine's
// scenes through real engine frames, without drawing (no renderer).
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/render/components/camera_component.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "engine/render/components/particle_system_component.hpp"
#include "engine/render/components/render_system.hpp"
#include "tests/engine/render/components/render_fixture.hpp"

namespace engine::render {
namespace {

// Runs real engine frames with a RenderSystem that has no renderer and checks what its RenderScene
// holds afterwards. Tests change objects, components or whole scenes, run a frame so that the
// system can carry the change over, then read the instances, sun, environment and particle
// systems. The fixture owns the engine and the system and ties them together; tests about camera
// choice, lifetime and quality build their own pair, because they need other setups or another
// order of destruction.
class SceneSyncFrames : public ::testing::Test {
protected:
    SceneSyncFrames() : system(std::make_unique<RenderSystem>(engine)) { engine.addSystem(*system); }
    // Takes the system off the engine while both still exist, since the members are destroyed only
    // after this body. The check covers a test that has left the pointer empty.
    ~SceneSyncFrames() override {
        if (system) engine.removeSystem(*system);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(0.02f);
    }
    const RenderScene& scene() const { return system->scene(); }
    MeshRenderer& rendererOf(std::string_view name) { return *engine.find(name)->getComponent<MeshRenderer>(); }
    std::size_t visibleInstances() const {
        std::size_t count = 0;
        scene().forEachInstance([&count](const MeshInstance& instance) { count += instance.visible ? 1 : 0; });
        return count;
    }
    /// The instance drawing the object's renderer: the one with its mesh and
    /// its first material.
    const MeshInstance* instanceOf(std::string_view name) {
        // Matches on what is drawn, as an instance does not name its object here. If two instances
        // share both mesh and first material, the last one visited wins, so a test needs a
        // distinct material to tell them apart. The result points into the scene, so ask again
        // after a frame or a load.
        const MeshRenderer& renderer = rendererOf(name);
        const MeshInstance* found = nullptr;
        scene().forEachInstance([&](const MeshInstance& instance) {
            if (instance.mesh == renderer.mesh() && instance.materials.get(0) == renderer.sharedMaterial()) found = &instance;
        });
        return found;
    }

    test::RenderTestEngine engine;
    // Declared after the engine and so destroyed before it. A pointer lets a test drop the system
    // and make another in the same engine.
    std::unique_ptr<RenderSystem> system;
};

TEST_F(SceneSyncFrames, UnmovedStaticSceneryIsNotRebatched) {
    engine.loadSceneNow("lit_cube");
    frames(1);
    ASSERT_EQ(scene().instanceCount(), 2u);
    // Read after the first frame, which brings the two objects into the scene; that first change
    // is not part of the comparison.
    const std::uint64_t revision = scene().staticRevision();
    frames(5);
    EXPECT_EQ(scene().staticRevision(), revision) << "nothing changed";

    GameObject& cube = *engine.find("Cube");
    cube.transform().setPosition({4.0f, 0.75f, 2.0f});
    frames(1);
    EXPECT_EQ(scene().staticRevision(), revision) << "a dynamic object moved";
    ASSERT_NE(instanceOf("Cube"), nullptr);
    EXPECT_EQ(instanceOf("Cube")->world, cube.transform().localToWorld());

    engine.find("Ground")->transform().setPosition({0.0f, -1.0f, 0.0f});
    frames(1);
    EXPECT_NE(scene().staticRevision(), revision) << "static scenery moved";
    // The flags account for the results above: moving the cube updates its own matrix only, while
    // moving the ground changes the static revision.
    EXPECT_FALSE(instanceOf("Cube")->isStatic);
    EXPECT_TRUE(instanceOf("Ground")->isStatic);
}

TEST_F(SceneSyncFrames, ChildrenFollowTheirParentsPose) {
    engine.loadSceneNow("lit_cube");
    GameObject& cube = *engine.find("Cube");
    GameObject& part = engine.activeScene().createObject("Part", &cube);
    part.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    MeshRenderer& renderer = *part.addComponent<MeshRenderer>();
    renderer.setMesh(rendererOf("Cube").mesh());
    // The part uses the cube's mesh, so its own material is what lets instanceOf tell the two
    // apart.
    renderer.setSharedMaterials({std::make_shared<Material>()});
    // Only the parent is turned. The part's local position stays at (0, 1, 0), so its instance can
    // be right only if the parent's rotation reaches it.
    cube.transform().setLocalEulerAngles({0.0f, 90.0f, 30.0f});
    frames(1);
    ASSERT_NE(instanceOf("Cube/Part"), nullptr);
    const glm::mat4 expected = part.transform().localToWorld();
    const glm::mat4 actual = instanceOf("Cube/Part")->world;
    // glm matrices are indexed by column first. Elements are compared with a tolerance because
    // rotations leave rounding errors.
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f);
    }
}

TEST_F(SceneSyncFrames, DisabledAndInactiveRenderersAreHiddenAndComeBack) {
    engine.loadSceneNow("lit_cube");
    frames(1);
    EXPECT_EQ(visibleInstances(), 2u);
    rendererOf("Cube").setEnabled(false);
    frames(1);
    EXPECT_EQ(visibleInstances(), 1u);
    rendererOf("Cube").setEnabled(true);
    engine.find("Ground")->setActive(false);
    frames(1);
    EXPECT_EQ(visibleInstances(), 1u);
    // The count cannot tell which object is visible: it would also be 1 if neither change had
    // arrived, with the cube still hidden and the ground still shown.
    EXPECT_TRUE(instanceOf("Cube")->visible);
    engine.activeScene().find("Ground")->setActive(true);
    frames(1);
    EXPECT_EQ(visibleInstances(), 2u);
}

TEST_F(SceneSyncFrames, OwnMaterialCopyIsWhatTheSceneDraws) {
    engine.loadSceneNow("lit_cube");
    frames(1);
    MeshRenderer& cube = rendererOf("Cube");
    // Taken before material() is called, because that call gives the renderer its own copy and the
    // asset's material has to stay reachable for the last check.
    const std::shared_ptr<Material> shared = cube.sharedMaterial();
    const glm::vec4 original = shared->color;
    cube.material()->color = {1.0f, 0.0f, 0.0f, 1.0f};
    frames(1);
    // instanceOf searches by sharedMaterial() and the next check compares with material(), so
    // after the copy is made both must lead to the same object.
    ASSERT_NE(instanceOf("Cube"), nullptr);
    EXPECT_EQ(instanceOf("Cube")->materials.get(0), cube.material());
    EXPECT_EQ(instanceOf("Cube")->materials.get(0)->color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(shared->color, original) << "the asset's material is untouched";
}

TEST_F(SceneSyncFrames, SunAndEnvironmentComeFromLightAndRenderSettings) {
    engine.loadSceneNow("lit_cube");
    frames(1);
    const glm::vec3 forward = engine.find("Sun")->transform().forward();
    EXPECT_NEAR(glm::distance(scene().sun.direction, forward), 0.0f, 1e-5f);
    EXPECT_EQ(scene().sun.shadows, ShadowMode::Soft);
    EXPECT_FLOAT_EQ(scene().environment.fog.density, 0.001f);

    // Loading a second scene in the same engine shows that the sun and fog are worked out again
    // and do not linger from lit_cube.
    engine.loadSceneNow("props");
    frames(1);
    EXPECT_EQ(scene().sun.intensity, 0.0f) << "no Light, no sun";
    EXPECT_FLOAT_EQ(scene().environment.fog.density, dayEnvironment().fog.density);
}

// A camera can be switched off in two ways, by its component or by its object, and the tagged one
// is tried with each.
struct CameraCase {
    const char* name;
    bool taggedEnabled;
    bool taggedActive;
    bool untaggedEnabled;
    const char* expected;  ///< object name, or "" for none
};

class MainCameraChoiceTest : public ::testing::TestWithParam<CameraCase> {};

TEST_P(MainCameraChoiceTest, PrefersTheTaggedCamera) {
    const CameraCase& c = GetParam();
    test::RenderTestEngine engine;
    RenderSystem system(engine);
    engine.addSystem(system);
    // The untagged camera comes first in scene order.
    GameObject& plain = engine.activeScene().createObject("Plain");
    plain.addComponent<CameraComponent>()->enabled = c.untaggedEnabled;
    GameObject& tagged = engine.activeScene().createObject("Tagged");
    tagged.tag = "MainCamera";
    tagged.addComponent<CameraComponent>()->enabled = c.taggedEnabled;
    tagged.setActive(c.taggedActive);
    // The cameras are set up before the first frame, so the choice is made from their final state.
    engine.frame(0.02f);
    const CameraComponent* chosen = system.mainCamera();
    // No camera is a valid outcome, so null is turned into an empty name before the comparison.
    EXPECT_EQ(chosen ? chosen->gameObject().name : std::string(), c.expected);
    EXPECT_EQ(findMainCamera(engine), chosen) << "the same rule from game code";
    // The system is a local declared after the engine and is destroyed first, so the engine has to
    // let go of it here.
    engine.removeSystem(system);
}

// The tagged camera wins although it comes second, but only while its component is enabled and its
// object active. Failing either, the choice falls to Plain, and with Plain disabled as well there
// is none.
INSTANTIATE_TEST_SUITE_P(Cases, MainCameraChoiceTest,
                         ::testing::Values(CameraCase{"Tagged", true, true, true, "Tagged"},
                                           CameraCase{"TaggedDisabled", false, true, true, "Plain"},
                                           CameraCase{"TaggedInactive", true, false, true, "Plain"},
                                           CameraCase{"NoneEnabled", false, true, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneSyncFrames, DestroyedObjectsAndSceneLoadsLeaveNothingBehind) {
    engine.loadSceneNow("lit_cube");
    // An object kept across loads, with a renderer and particles.
    GameObject& kept = engine.activeScene().createObject("Kept");
    kept.addComponent<MeshRenderer>()->setMeshAsset(rendererOf("Cube").meshAsset());
    kept.getComponent<MeshRenderer>()->setMaterialAssets(rendererOf("Cube").materialAssets());
    kept.addComponent<ParticleSystemComponent>()->setPreset("TyreSmoke");
    engine.dontDestroyOnLoad(kept);
    frames(1);
    // The scene's ground and cube, plus the kept object.
    EXPECT_EQ(scene().instanceCount(), 3u);
    EXPECT_EQ(scene().particleSystems().size(), 1u);

    engine.destroy(*engine.find("Cube"));
    frames(1);
    EXPECT_EQ(scene().instanceCount(), 2u) << "the destroyed cube's instance went with it";

    engine.loadSceneNow("particles");
    // Checked before any frame runs: the ground's instance must leave during the load itself,
    // taking the count from 2 to 1.
    EXPECT_EQ(scene().instanceCount(), 1u) << "only the kept object's instance is left";
    frames(1);
    EXPECT_EQ(scene().instanceCount(), 1u);
    EXPECT_EQ(scene().particleSystems().size(), 3u) << "the kept smoke and the scene's sparks and smoke";

    // A new render system takes over from one that has gone.
    engine.removeSystem(*system);
    // The old system must be gone before the new one is built, since an engine refuses a second
    // RenderSystem. Assigning the new one directly would construct it while the old one still
    // lived.
    system.reset();
    system = std::make_unique<RenderSystem>(engine);
    engine.addSystem(*system);
    // The kept object and the loaded scene were there before this system, so it has to pick up
    // components that already exist: again 1 instance and 3 particle systems.
    frames(1);
    EXPECT_EQ(scene().instanceCount(), 1u);
    EXPECT_EQ(scene().particleSystems().size(), 3u);
}

TEST(RenderSystemLifetime, EitherTheSystemOrTheEngineMayGoFirst) {
    auto engine = std::make_unique<test::RenderTestEngine>();
    auto system = std::make_unique<RenderSystem>(*engine);
    // The engine knows its render system from construction on, before addSystem is called.
    EXPECT_EQ(renderSystemOf(*engine), system.get());
    EXPECT_THROW(RenderSystem second(*engine), std::logic_error);
    engine->addSystem(*system);
    engine->loadSceneNow("lit_cube");
    engine->frame(0.02f);
    engine->removeSystem(*system);
    system.reset();
    EXPECT_EQ(renderSystemOf(*engine), nullptr);
    engine.reset();  // the components' instances are removed from a scene nobody draws

    engine = std::make_unique<test::RenderTestEngine>();
    system = std::make_unique<RenderSystem>(*engine);
    engine->addSystem(*system);
    engine->loadSceneNow("particles");
    engine->frame(0.02f);
    // The opposite order, with the system still added to the engine. Its scene outlives the
    // engine, so tearing down the components must empty it and leave no instance or particle
    // system behind.
    engine.reset();
    EXPECT_EQ(system->scene().instanceCount(), 0u);
    EXPECT_TRUE(system->scene().particleSystems().empty());
}

TEST(RenderSystemQuality, LevelsAndSettingsWithVsyncHandedOn) {
    test::RenderTestEngine engine;
    RenderSystem system(engine);
    std::vector<bool> vsync;
    // Setting the handler calls it at once with the current value, true here. The quality, shadow
    // and scale calls that follow add nothing to the list, and the second setVsync(false) changes
    // nothing, so two entries remain.
    system.setVsyncHandler([&vsync](bool on) { vsync.push_back(on); });
    system.setQualityLevel(0);
    EXPECT_EQ(system.quality().name, "Low");
    EXPECT_FALSE(system.quality().shadows);
    // Changes one setting on top of the chosen level, whose own value was off.
    system.setShadows(true);
    EXPECT_TRUE(system.quality().shadows);
    system.setResolutionScale(4.0f);
    EXPECT_FLOAT_EQ(system.quality().resolutionScale, 1.0f) << "clamped to 0.25..1";
    system.setVsync(false);
    system.setVsync(false);
    EXPECT_EQ(vsync, (std::vector<bool>{true, false})) << "now, then once per change";
}

}  // namespace
}  // namespace engine::render
