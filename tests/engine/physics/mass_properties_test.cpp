#include "engine/physics/mass_properties.hpp"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

namespace engine::physics {
namespace {

TEST(MassProperties, TwoBoxesGiveTheirVolumeWeightedCentreAndParallelAxisInertia) {
    // A 2×2×2 m box at the origin and a 2×1×1 m box (a quarter of its volume) at x = 5.
    const ColliderShape big = BoxShape{{1.0f, 1.0f, 1.0f}};
    const ColliderShape small = BoxShape{{1.0f, 0.5f, 0.5f}};
    const ShapeInBody shapes[] = {{&big, Pose{}}, {&small, Pose{{5.0f, 0.0f, 0.0f}}}};
    const glm::vec3 centre = volumeCentroid(shapes);
    EXPECT_NEAR(centre.x, 1.0f, 1e-5f);  // (8·0 + 2·5) / 10

    const glm::vec3 inertia = inertiaAbout(shapes, 10.0f, centre);
    // Masses 8 and 2 kg. About y: 8·(1+1)/3 + 8·1² + 2·(1+0.25)/3 + 2·4².
    EXPECT_NEAR(inertia.y, 16.0f / 3.0f + 8.0f + 2.5f / 3.0f + 32.0f, 1e-3f);
    // About x the offsets along x do not count.
    EXPECT_NEAR(inertia.x, 16.0f / 3.0f + 2.0f * 0.5f / 3.0f, 1e-3f);
}

TEST(MassProperties, RotatedShapeSwapsItsAxes) {
    const ColliderShape rod = BoxShape{{2.0f, 0.1f, 0.1f}};
    const ShapeInBody along[] = {{&rod, Pose{}}};
    const ShapeInBody turned[] = {{&rod, Pose{{}, glm::angleAxis(glm::half_pi<float>(), glm::vec3{0, 1, 0})}}};
    const glm::vec3 a = inertiaAbout(along, 1.0f, {});
    const glm::vec3 b = inertiaAbout(turned, 1.0f, {});
    EXPECT_NEAR(a.x, b.z, 1e-4f);
    EXPECT_NEAR(a.z, b.x, 1e-4f);
}

TEST(MassProperties, CapsuleVolumeIsCylinderPlusSphere) {
    const float pi = glm::pi<float>();
    EXPECT_NEAR(shapeVolume(CapsuleShape{1.0f, 4.0f, Axis::X}), pi * 2.0f + 4.0f / 3.0f * pi, 1e-4f);
    // A capsule with no cylinder is a sphere.
    const glm::vec3 i = unitInertia(CapsuleShape{1.0f, 2.0f, Axis::Y});
    EXPECT_NEAR(i.x, 0.4f, 1e-5f);
    EXPECT_NEAR(i.y, 0.4f, 1e-5f);
}

}  // namespace
}  // namespace engine::physics
