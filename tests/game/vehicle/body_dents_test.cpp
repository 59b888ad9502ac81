#include "game/vehicle/body_dents.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(BodyDents, AtSpeedForty_ReachesTwoMetresAndPullsAVertexAtOneMetreInByAFiftiethOrSo) {
    EXPECT_FLOAT_EQ(dentRadius(40.0f), 2.0f);
    std::vector<engine::Vec3> vertices = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.99f, 0.0f}, {2.01f, 0.0f, 0.0f}};
    engine::Random random(7);
    EXPECT_EQ(dentVertices(vertices, MeshPlacement{}, engine::Vec3{0.0f}, 40.0f, random), 2);
    // Divided by f × 1 × 2 / 90 + 1, f within 0.99..1.01.
    EXPECT_GT(vertices[0].x, 1.0f / (1.01f * 2.0f / 90.0f + 1.0f) - 1e-6f);
    EXPECT_LT(vertices[0].x, 1.0f / (0.99f * 2.0f / 90.0f + 1.0f) + 1e-6f);
    EXPECT_LT(vertices[1].y, 1.99f);
    EXPECT_EQ(vertices[2], (engine::Vec3{2.01f, 0.0f, 0.0f})) << "outside the radius";
}

TEST(BodyDents, VerticesAreFoundWhereTheTurnedScaledMeshPutsThemInTheWorld) {
    // A car at (10, 0, 0) turned 90° right: the mesh's +Z points along world +X.
    const MeshPlacement placement{{10.0f, 0.0f, 0.0f}, engine::angleAxis(90.0f, engine::kUp), 2.0f};
    std::vector<engine::Vec3> vertices = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}};
    engine::Random random(7);
    // The first vertex sits at (12, 0, 0) in the world, the second at (10, 0, -2).
    EXPECT_EQ(dentVertices(vertices, placement, {12.2f, 0.0f, 0.0f}, 10.0f, random), 1);
    EXPECT_LT(vertices[0].z, 1.0f);
    EXPECT_EQ(vertices[1], (engine::Vec3{1.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace game
