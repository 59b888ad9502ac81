/*
 * Checks that colliders added as components have the size, place and owner their game objects give
 * them. Most tests build objects in the active scene, change a transform or a setting, and then
 * cast rays from 10 m away, comparing the hit with a position worked out by hand. Transform
 * changes made after a collider exists are followed by a frame, because the physics step is what
 * carries them over. The other tests look at the collider pointer, the log or a resting crate.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/components/capsule_collider_component.hpp"
#include "engine/physics/components/collision_mesh_asset.hpp"
#include "engine/physics/components/mesh_collider_component.hpp"
#include "engine/physics/components/sphere_collider_component.hpp"
#include "tests/engine/physics/component_fixture.hpp"

namespace engine::physics::testing {
namespace {

/// A flat square of 5 m × 5 m at y = 0, two triangles facing up.
std::shared_ptr<const TriangleMesh> squareMesh() {
    // The index order decides which way a triangle faces. For 0, 2, 1 the edges (5, 0, 5) and (5,
    // 0, 0) have the cross product (0, 25, 0), which points up; swapping two indices would turn it
    // down.
    return std::make_shared<const TriangleMesh>(
        std::vector<glm::vec3>{{-2.5f, 0.0f, -2.5f}, {2.5f, 0.0f, -2.5f}, {2.5f, 0.0f, 2.5f}, {-2.5f, 0.0f, 2.5f}},
        std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2}, "test square");
}

/// Distance from `origin` to the first collider along `direction`, or -1.
float castFrom(const PhysicsSystem& physics, const Vec3& origin, const Vec3& direction) {
    // A miss gives -1, which no hit can give. In the size tests it turns into a reach of 10 + 1 =
    // 11 m, which matches no expected value.
    const auto hit = physics.raycast(origin, direction, 100.0f);
    return hit ? hit->distance : -1.0f;
}

struct ScaledShape {
    const char* name;
    std::function<void(GameObject&)> add;
    Vec3 scale;
    float top;     ///< m, highest point on the Y axis
    // Zero except for the shape moved off centre, whose middle lies at y = 2.
    float sideAt;  ///< m, height of a ray cast along −X
    float side;    ///< m, how far the shape reaches along +X at that height
};

class ScaledShapes : public PhysicsComponents, public ::testing::WithParamInterface<ScaledShape> {};

TEST_P(ScaledShapes, SizesFollowTheObjectsScale) {
    const ScaledShape& c = GetParam();
    GameObject& object = engine.activeScene().createObject(c.name);
    // The scale is set before the collider is added, so the shape is built at its final size and
    // can be cast against without running a frame.
    object.transform().setLocalScale(c.scale);
    c.add(object);
    // The ray starts 10 m up, so 10 minus the distance is the height of the top: a hit after 7 m
    // means a top at 3 m.
    EXPECT_NEAR(10.0f - castFrom(*physics, {0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}), c.top, 1e-4f);
    EXPECT_NEAR(10.0f - castFrom(*physics, {10.0f, c.sideAt, 0.0f}, {-1.0f, 0.0f, 0.0f}), c.side, 1e-4f);
}

// Expected sizes follow from the scale. The off-centre box has its middle at 1·2 = 2 and half a
// height of 0.5·2 = 1, so its top is at 3. The sphere stays round and takes the largest factor,
// 0.5·3 = 1.5 in every direction. The upright capsule keeps its height of 3 and widens to a radius
// of 0.5·2 = 1. The last capsule has a radius of 0.5·3 = 1.5 and reaches just as high, since it
// cannot be lower than it is wide.
INSTANTIATE_TEST_SUITE_P(
    Colliders, ScaledShapes,
    ::testing::Values(
        ScaledShape{"Box", [](GameObject& o) { o.addComponent<BoxColliderComponent>()->setSize({1.0f, 2.0f, 3.0f}); },
                    {2.0f, 1.0f, 1.0f}, 1.0f, 0.0f, 1.0f},
        ScaledShape{"BoxOffCentre",
                    [](GameObject& o) { o.addComponent<BoxColliderComponent>()->setCenter({0.0f, 1.0f, 0.0f}); },
                    {1.0f, 2.0f, 1.0f}, 3.0f, 2.0f, 0.5f},
        ScaledShape{"Sphere", [](GameObject& o) { o.addComponent<SphereColliderComponent>(); }, {1.0f, 3.0f, 1.0f},
                    1.5f, 0.0f, 1.5f},
        ScaledShape{"CapsuleUp",
                    [](GameObject& o) { o.addComponent<CapsuleColliderComponent>()->setHeight(3.0f); },
                    {2.0f, 1.0f, 2.0f}, 1.5f, 0.0f, 1.0f},
        ScaledShape{"CapsuleAlongX",
                    [](GameObject& o) {
                        auto* c = o.addComponent<CapsuleColliderComponent>();
                        // Direction 0 lays the capsule along X, so half its height, 2 m, is the
                        // side reach and its radius, 0.5 m, the top.
                        c->setDirection(0);
                        c->setHeight(4.0f);
                    },
                    {1.0f, 1.0f, 1.0f}, 0.5f, 0.0f, 2.0f},
        ScaledShape{"CapsuleShorterThanWide", [](GameObject& o) { o.addComponent<CapsuleColliderComponent>(); },
                    {3.0f, 1.0f, 3.0f}, 1.5f, 0.0f, 1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

using ColliderComponents = PhysicsComponents;

TEST_F(ColliderComponents, StaticCollider_MovedByCode_IsFoundThereAfterTheNextStep) {
    GameObject& gate = engine.activeScene().createObject("Gate");
    gate.addComponent<BoxColliderComponent>();
    // Moved after the collider was made: until the next step the ray still finds the top at 0.5,
    // and only then at 3.5.
    gate.transform().setPosition({0.0f, 3.0f, 0.0f});
    EXPECT_NEAR(castFrom(*physics, {0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}), 10.0f - 0.5f, 1e-4f)
        << "not moved before the step";
    engine.frame(kFixedStep);
    EXPECT_NEAR(castFrom(*physics, {0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}), 10.0f - 3.5f, 1e-4f);
}

// Static colliders that stood still for a while are passed by each step; a
// move from any level above must still reach them.
TEST_F(ColliderComponents, StaticCollider_AtRestForSteps_FollowsAMoveOfItselfOrAParent) {
    struct Move {
        const char* what;
        std::function<void(GameObject& gate, GameObject& parent)> apply;
        float top;  ///< m, the gate's top face afterwards
    };
    // The gate is a 1 m box whose middle starts 1 m above its parent. Lifting the parent gives 4 +
    // 1 + 0.5 = 5.5, scaling it gives 3·1 + 3·0.5 = 4.5, and turning it over puts the middle at -1
    // and the upper face at -0.5.
    const std::vector<Move> moves = {
        {"the gate lifted", [](GameObject& gate, GameObject&) { gate.transform().setLocalPosition({0, 2, 0}); }, 2.5f},
        {"its parent lifted", [](GameObject&, GameObject& p) { p.transform().setLocalPosition({0, 4, 0}); }, 5.5f},
        {"its parent scaled", [](GameObject&, GameObject& p) { p.transform().setLocalScale({1, 3, 1}); }, 4.5f},
        {"its parent turned over", [](GameObject&, GameObject& p) { p.transform().setLocalEulerAngles({180, 0, 0}); },
         -0.5f},
    };
    for (const Move& move : moves) {
        GameObject& parent = engine.activeScene().createObject("Stand");
        GameObject& gate = engine.activeScene().createObject("Gate", &parent);
        gate.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
        gate.addComponent<BoxColliderComponent>();
        // Gives the collider several steps without movement before the move is applied.
        run(0.1f);
        move.apply(gate, parent);
        engine.frame(kFixedStep);
        EXPECT_NEAR(castFrom(*physics, {0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}), 10.0f - move.top, 1e-4f)
            << move.what;
        // Each gate stands on the same axis, so a leftover would hide the next one: the scaled
        // case expects 4.5, below the 5.5 of the case before it.
        engine.destroy(parent);
    }
}

TEST_F(ColliderComponents, ZeroScale_IsLoggedOnce_AndTheColliderReturnsWithItsScale) {
    LogCapture log;
    GameObject& box = engine.activeScene().createObject("Flat");
    auto* collider = box.addComponent<BoxColliderComponent>();
    box.transform().setLocalScale({0.0f, 1.0f, 1.0f});
    // Many steps pass with the flat scale, yet a single line is expected, so the failure must not
    // be reported again at each step.
    run(0.1f);
    EXPECT_EQ(collider->collider(), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.mentions("BoxCollider on Flat: box half extents must be positive"));
    box.transform().setLocalScale({1.0f, 1.0f, 1.0f});
    engine.frame(kFixedStep);
    EXPECT_NE(collider->collider(), nullptr);
}

TEST_F(ColliderComponents, MeshCollider_FromAGeneratedAsset_NamedInASceneFile_CarriesACrate) {
    // Added before the scene is loaded, because the scene file refers to the asset by this name.
    engine.assets().add("generated/road", std::make_shared<CollisionMeshAsset>(squareMesh()));
    engine.loadSceneNow("mesh_yard");
    // Long enough for the crate to drop well below the road if the mesh were missing or left at
    // its unscaled reach of 2.5 m.
    run(1.5f);
    // The square reaches 5 m out under the road's scale of 2; the crate sits at (4, 0.5, 4).
    EXPECT_NEAR(engine.find("Crate")->transform().position().y, 0.5f, 0.02f);
    EXPECT_NE(engine.find("Road")->getComponent<MeshColliderComponent>()->sharedMesh(), nullptr);
}

TEST_F(ColliderComponents, MeshCollider_UnderARigidbody_IsLoggedAndTakesNoPart) {
    LogCapture log;
    GameObject& box = crate("Crate", {0.0f, 5.0f, 0.0f});
    auto* mesh = box.addComponent<MeshColliderComponent>();
    mesh->setMesh(squareMesh());
    // The crate already has a Rigidbody, so setting a valid mesh still yields no collider.
    EXPECT_EQ(mesh->collider(), nullptr);
    EXPECT_TRUE(log.mentions("a MeshCollider cannot be part of the Rigidbody on Crate"));
}

TEST_F(ColliderComponents, Raycast_NamesTheColliderItsBodyAndTheBodysObject_AndHonoursTheFilters) {
    GameObject& slab = ground();
    // Only the slab gets layer 3, so the last cast can leave it out through the mask.
    slab.getComponent<BoxColliderComponent>()->setLayer(3);
    GameObject& car = crate("Car", {0.0f, 2.0f, 0.0f});
    GameObject& roof = engine.activeScene().createObject("Roof", &car);
    roof.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    // The roof has no body of its own and counts as part of the car's, which is why the hit names
    // the roof's collider but the car's body and object. Its top is at 2 + 1 + 0.5 = 3.5.
    auto* roofBox = roof.addComponent<BoxColliderComponent>();
    GameObject& zone = engine.activeScene().createObject("Zone");
    zone.transform().setPosition({0.0f, 6.0f, 0.0f});
    auto* zoneBox = zone.addComponent<BoxColliderComponent>();
    zoneBox->setIsTrigger(true);

    const Vec3 from{0.0f, 10.0f, 0.0f};
    const Vec3 down{0.0f, -1.0f, 0.0f};
    const auto hit = physics->raycast(from, down, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, roofBox) << "triggers are skipped";
    EXPECT_EQ(hit->rigidbody, car.getComponent<RigidBodyComponent>());
    EXPECT_EQ(hit->object, &car);
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-4f);

    EXPECT_EQ(physics->raycast(from, down, 100.0f, {.hitTriggers = true})->collider, zoneBox);
    // Ignoring the body skips both the car's own box and the roof, so the ray goes on to the slab.
    // With layer 3 masked out as well, only the trigger is left, and that is skipped by default.
    EXPECT_EQ(physics->raycast(from, down, 100.0f, {.ignore = car.getComponent<RigidBodyComponent>()})->object,
              &slab);
    EXPECT_FALSE(physics->raycast(from, down, 100.0f,
                                  {.layers = kAllLayers & ~(1u << 3), .ignore = car.getComponent<RigidBodyComponent>()})
                     .has_value());
    EXPECT_EQ(physicsOf(engine), physics.get()) << "what a behaviour reaches through its engine";
}

}  // namespace
}  // namespace engine::physics::testing
