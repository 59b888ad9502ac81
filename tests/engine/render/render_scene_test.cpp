/*
 * Tests the bookkeeping around a scene without drawing anything, so no GL context is needed. The
 * first tests follow instance ids and the static revision, a counter that rises when static
 * content changes. The next build static batches from a scene and count their triangles to see
 * which instances went in. The last picks the point lights that a frame uses.
 */
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builder.hpp"
#include "engine/render/render_scene.hpp"
#include "engine/render/static_batch.hpp"

namespace engine::render {
namespace {

// Gives the instance a single material and moves it by a translation only. The material pointer is
// shared rather than copied, so instances built from the same pointer can be grouped by it.
MeshInstance instanceOf(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material, bool isStatic,
                        const glm::vec3& at = glm::vec3(0.0f)) {
    MeshInstance instance;
    instance.mesh = std::move(mesh);
    instance.materials.setAllShared({std::move(material)});
    instance.isStatic = isStatic;
    instance.world = glm::translate(glm::mat4(1.0f), at);
    return instance;
}

TEST(RenderSceneTest, Ids_StopNamingRemovedInstancesEvenWhenSlotsAreReused) {
    RenderScene scene;
    const InstanceId first = scene.add({});
    scene.remove(first);
    const InstanceId second = scene.add({});
    // The slot is the same but the old id must not match, so an id has to be told apart by more
    // than its index.
    EXPECT_EQ(second.index, first.index);
    EXPECT_FALSE(scene.contains(first));
    EXPECT_TRUE(scene.contains(second));
    EXPECT_EQ(scene.find(first), nullptr);
    scene.remove(first);  // stale: nothing happens
    EXPECT_EQ(scene.instanceCount(), 1u);
}

TEST(RenderSceneTest, StaticRevision_ChangesOnlyWithStaticInstances) {
    RenderScene scene;
    const auto box = std::make_shared<Mesh>(makeBox(glm::vec3(1.0f)));
    const auto material = std::make_shared<Material>();
    const InstanceId moving = scene.add(instanceOf(box, material, false));
    const std::uint64_t before = scene.staticRevision();
    scene.setWorld(moving, glm::mat4(2.0f));
    EXPECT_EQ(scene.staticRevision(), before);
    const InstanceId building = scene.add(instanceOf(box, material, true));
    EXPECT_GT(scene.staticRevision(), before);
    const std::uint64_t added = scene.staticRevision();
    // Taking an own copy of a static instance's material counts as a change, since batches are
    // grouped by material.
    scene.materials(building)->own(0);
    EXPECT_GT(scene.staticRevision(), added);
}

TEST(StaticBatchTest, Batches_MergeInstancesPerMaterialInWorldSpace) {
    RenderScene scene;
    const auto box = std::make_shared<Mesh>(makeBox(glm::vec3(1.0f)));
    const auto brick = std::make_shared<Material>();
    const auto glass = std::make_shared<Material>();
    scene.add(instanceOf(box, brick, true, {10.0f, 0.0f, 0.0f}));
    scene.add(instanceOf(box, brick, true, {-10.0f, 0.0f, 0.0f}));
    scene.add(instanceOf(box, glass, true));
    scene.add(instanceOf(box, brick, false));  // dynamic: not batched
    MeshInstance hidden = instanceOf(box, brick, true);
    hidden.visible = false;
    scene.add(std::move(hidden));

    const StaticBatches built = buildStaticBatches(scene);
    ASSERT_EQ(built.batches.size(), 2u);
    // The order of the batches is not relied on; the brick one is found by its material pointer.
    const StaticBatch& bricks = built.batches[0].material == brick ? built.batches[0] : built.batches[1];
    EXPECT_EQ(bricks.mesh.triangleCount(), 24u);
    EXPECT_NEAR(bricks.mesh.bounds().max.x, 10.5f, 1e-4f);
    EXPECT_NEAR(bricks.mesh.bounds().min.x, -10.5f, 1e-4f);
    // Three visible static boxes of 12 triangles each cast shadows, two brick and one glass. The
    // dynamic and the hidden box add nothing.
    EXPECT_EQ(built.shadowCasters.triangleCount(), 36u);
}

TEST(StaticBatchTest, Batches_LeaveOutBrokenMeshesAndNonCasters) {
    RenderScene scene;
    auto broken = std::make_shared<Mesh>(makeBox(glm::vec3(1.0f)));
    // One normal fewer than there are vertices makes the mesh invalid, so it must stay out of both
    // the batches and the shadow casters.
    broken->normals.pop_back();
    const auto material = std::make_shared<Material>();
    scene.add(instanceOf(broken, material, true));
    MeshInstance ground = instanceOf(std::make_shared<Mesh>(makePlane({})), material, true);
    ground.castShadows = false;
    scene.add(std::move(ground));
    const StaticBatches built = buildStaticBatches(scene);
    ASSERT_EQ(built.batches.size(), 1u);
    // Only the ground's two triangles remain, and they are drawn without casting a shadow.
    EXPECT_EQ(built.batches[0].mesh.triangleCount(), 2u);
    EXPECT_EQ(built.shadowCasters.triangleCount(), 0u);
}

}  // namespace
}  // namespace engine::render

namespace engine::render {
namespace {

TEST(PointLights, TheFrameTakesTheEightWhoseReachComesNearestTheCamera) {
    std::vector<PointLight> lights;
    // Lamps down a street every 10 m; the far one reaches furthest.
    for (int i = 0; i < 12; ++i) lights.push_back({{0.0f, 7.5f, 10.0f * static_cast<float>(i)}, glm::vec3(1.0f), 1.0f, 10.0f});
    // Distance minus range decides. From the camera lamp 0 gives 6.5 - 10 = -3.5 and lamp 1 about
    // 11.9 - 10 = 1.9, while lamp 11, some 110 m away, gives about -90 and comes first. Lamps 0 to
    // 6 fill the other seven places.
    lights[11].range = 200.0f;
    // The chosen entries point into the lights vector, so it must not grow or go away while they
    // are in use.
    std::array<const PointLight*, kMaxPointLights> chosen{};
    ASSERT_EQ(nearestPointLights(lights, {0.0f, 1.0f, 0.0f}, chosen), kMaxPointLights);
    EXPECT_EQ(chosen[0], &lights[11]) << "its light arrives from furthest away";
    for (int i = 1; i < kMaxPointLights; ++i) EXPECT_EQ(chosen[static_cast<std::size_t>(i)], &lights[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_EQ(nearestPointLights({}, glm::vec3(0.0f), chosen), 0);
}

}  // namespace
}  // namespace engine::render
