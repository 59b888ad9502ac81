/*
 * Checks that meshes and shapes with unusable data are refused, and that a mesh error says where
 * the fault lies. Meshes refuse by throwing from the constructor, shapes through the text that
 * shapeProblem returns.
 */
#include "engine/physics/collider_shape.hpp"

#include <cmath>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::physics {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// Returns the message of the refusal, or an empty string when the mesh was built.
std::string meshError(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    try {
        TriangleMesh mesh(std::move(vertices), std::move(indices), "roads.mesh part 2");
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return {};
}

const std::vector<glm::vec3> kTriangle{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};

TEST(TriangleMesh_Create, NamesTheSourceAndThePlaceOfBadData) {
    // Triangles count from zero, so the second one is at fault: it uses vertex 7 of a mesh with
    // three.
    EXPECT_THAT(meshError(kTriangle, {0, 1, 2, 0, 1, 7}),
                AllOf(HasSubstr("roads.mesh part 2"), HasSubstr("triangle 1"), HasSubstr("vertex 7")));
    EXPECT_THAT(meshError({{0, 0, 0}, {1, NAN, 0}, {0, 0, 1}}, {0, 1, 2}),
                AllOf(HasSubstr("roads.mesh part 2"), HasSubstr("vertex 1")));
    EXPECT_THAT(meshError(kTriangle, {0, 1}), HasSubstr("not a multiple of 3"));
    EXPECT_THAT(meshError(kTriangle, {}), HasSubstr("no triangles"));
    EXPECT_EQ(meshError(kTriangle, {0, 1, 2}), "");
}

TEST(ColliderShape_Problem, RejectsDegenerateSizes) {
    EXPECT_FALSE(shapeProblem(BoxShape{{1.0f, 0.0f, 1.0f}}).empty());
    EXPECT_FALSE(shapeProblem(SphereShape{-1.0f}).empty());
    // A capsule must be at least twice its radius high: with 0.5 m, 0.8 is refused and exactly 1.0
    // passes below.
    EXPECT_FALSE(shapeProblem(CapsuleShape{0.5f, 0.8f, Axis::Y}).empty());
    EXPECT_FALSE(shapeProblem(MeshShape{}).empty());
    EXPECT_TRUE(shapeProblem(CapsuleShape{0.5f, 1.0f, Axis::Z}).empty());
}

}  // namespace
}  // namespace engine::physics
