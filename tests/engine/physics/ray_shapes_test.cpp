/*
 * Runs one table of rays against a box, a sphere and two capsules and compares distance and normal
 * with values worked out by hand. No pose is passed, so rays are given in the shape's own space.
 */
#include "engine/physics/ray_shapes.hpp"

#include <gtest/gtest.h>

namespace engine::physics {
namespace {

// One row of the table: a shape, a ray and what it should hit. The text is printed on failure to
// tell the rows apart.
struct Case {
    const char* what;
    ColliderShape shape;
    glm::vec3 origin;
    glm::vec3 direction;
    float expectedDistance;  // < 0: no hit
    glm::vec3 expectedNormal;
};

TEST(RaycastShape, HitsEachPrimitiveExactlyAndNeverFromInside) {
    const BoxShape box{{1.0f, 2.0f, 3.0f}};
    const SphereShape sphere{0.5f};
    // The height of 3 includes both caps, so their centres lie at 3 / 2 - 0.5 = 1 and the tips at
    // 1.5. A ray down from y 5 therefore travels 3.5.
    const CapsuleShape capsuleY{0.5f, 3.0f, Axis::Y};  // caps centred at y = ±1
    const CapsuleShape capsuleZ{0.5f, 3.0f, Axis::Z};
    const Case cases[] = {
        {"box from above", box, {0.3f, 10.0f, -2.0f}, {0, -1, 0}, 8.0f, {0, 1, 0}},
        {"box from the side", box, {-5.0f, 0.0f, 0.0f}, {1, 0, 0}, 4.0f, {-1, 0, 0}},
        {"box missed", box, {1.5f, 10.0f, 0.0f}, {0, -1, 0}, -1.0f, {}},
        {"box from inside", box, {0.0f, 0.0f, 0.0f}, {0, -1, 0}, -1.0f, {}},
        {"box beyond reach", box, {0.0f, 100.0f, 0.0f}, {0, -1, 0}, -1.0f, {}},
        {"sphere", sphere, {0.0f, 0.0f, -3.0f}, {0, 0, 1}, 2.5f, {0, 0, -1}},
        {"sphere behind", sphere, {0.0f, 0.0f, 3.0f}, {0, 0, 1}, -1.0f, {}},
        {"capsule side", capsuleY, {3.0f, 0.5f, 0.0f}, {-1, 0, 0}, 2.5f, {1, 0, 0}},
        {"capsule cap", capsuleY, {0.0f, 5.0f, 0.0f}, {0, -1, 0}, 3.5f, {0, 1, 0}},
        {"capsule along z, cap", capsuleZ, {0.0f, 0.0f, -4.0f}, {0, 0, 1}, 2.5f, {0, 0, -1}},
        {"capsule from inside", capsuleY, {0.0f, 1.2f, 0.0f}, {0, 1, 0}, -1.0f, {}},
    };
    for (const Case& c : cases) {
        // The reach of 20 makes the box row that starts at y 100 a miss, since its top is 98 away.
        const auto hit = raycastShape(c.shape, c.origin, c.direction, 20.0f);
        if (c.expectedDistance < 0.0f) {
            EXPECT_FALSE(hit) << c.what;
            continue;
        }
        ASSERT_TRUE(hit) << c.what;
        EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-5f) << c.what;
        // The length of the difference checks all three components of the normal at once.
        EXPECT_NEAR(glm::length(hit->normal - c.expectedNormal), 0.0f, 1e-5f) << c.what;
    }
}

}  // namespace
}  // namespace engine::physics
