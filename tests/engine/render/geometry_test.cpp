// Camera, frustum, shadow fitting and polygon triangulation: the maths under
// the renderer, checked without a GL context.
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/render/frustum.hpp"
#include "engine/render/polygon_triangulation.hpp"
#include "engine/render/shadow_fit.hpp"

namespace engine::render {
namespace {

// Projects a world point at a 16:9 aspect. The matrices apply right to left (view, then
// projection), and dividing by w gives coordinates where the picture spans -1 to 1. A point with w
// = 0 has no such position, so callers pass points in front of the camera.
glm::vec3 toNdc(const Camera& camera, const glm::vec3& world) {
    const glm::vec4 clip = camera.projectionMatrix(16.0f / 9.0f) * camera.viewMatrix() * glm::vec4(world, 1.0f);
    return glm::vec3(clip) / clip.w;
}

TEST(CameraTest, Camera_LooksAlongPlusZWithPlusXOnTheRight) {
    const Camera camera;
    const glm::vec3 ahead = toNdc(camera, {0.0f, 0.0f, 10.0f});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    EXPECT_GT(toNdc(camera, {1.0f, 0.0f, 10.0f}).x, 0.0f);
    EXPECT_GT(toNdc(camera, {0.0f, 1.0f, 10.0f}).y, 0.0f);
    // Depth must grow with distance, so a point 5 units ahead gets a smaller z than one 50 units
    // ahead.
    EXPECT_LT(toNdc(camera, {0.0f, 0.0f, 5.0f}).z, toNdc(camera, {0.0f, 0.0f, 50.0f}).z);
}

TEST(CameraTest, Camera_PositiveYawTurnsTowardsPlusX) {
    Camera camera;
    // Rotating by 90° about +Y carries +Z to (sin 90°, 0, cos 90°) = (1, 0, 0), which fixes the
    // sign of yaw.
    camera.setWorldMatrix(glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    EXPECT_NEAR(camera.forward().x, 1.0f, 1e-5f);
    EXPECT_NEAR(camera.forward().z, 0.0f, 1e-5f);
}

TEST(CameraTest, LookingAt_PutsTheTargetInTheMiddleOfThePicture) {
    const Camera camera = Camera::lookingAt({3.0f, 5.0f, -4.0f}, {-1.0f, 0.5f, 6.0f});
    const glm::vec3 target = toNdc(camera, {-1.0f, 0.5f, 6.0f});
    EXPECT_NEAR(target.x, 0.0f, 1e-4f);
    EXPECT_NEAR(target.y, 0.0f, 1e-4f);
    // Straight down still gives a usable camera.
    const Camera down = Camera::lookingAt({0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    // The view direction is parallel to +Y here, the case where a sideways axis built by crossing
    // the two would have zero length. A NaN would fail this check too.
    EXPECT_NEAR(down.forward().y, -1.0f, 1e-5f);
}

TEST(FrustumTest, Frustum_KeepsBoxesInViewAndDropsThoseBehind) {
    const Camera camera;
    // The planes come from projection times view, so the boxes below are given in world space as
    // minimum and maximum corners.
    const Frustum frustum(camera.projectionMatrix(1.0f) * camera.viewMatrix());
    EXPECT_TRUE(frustum.intersects({{-1, -1, 9}, {1, 1, 11}}));
    EXPECT_FALSE(frustum.intersects({{-1, -1, -11}, {1, 1, -9}}));
    EXPECT_FALSE(frustum.intersects({{-1, -1, 2000}, {1, 1, 2001}}));  // past the far clip
    EXPECT_FALSE(frustum.intersects({{100, -1, 9}, {101, 1, 11}}));
}

TEST(FrustumTest, TransformBounds_CoversTheRotatedBox) {
    const Bounds box = transformBounds({{-1, -1, -1}, {1, 1, 1}},
                                       glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0)));
    // The corner (1, 1, 1) turns to x = cos 45° + sin 45° = √2, while y is untouched by a turn
    // about the Y axis.
    EXPECT_NEAR(box.max.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(box.max.y, 1.0f, 1e-4f);
}

TEST(ShadowFitTest, ShadowFit_CoversThePlayersSurroundings) {
    const Camera camera = Camera::lookingAt({0.0f, 2.0f, -6.0f}, {0.0f, 0.0f, 10.0f});
    const ShadowFit fit = fitShadow(camera, 16.0f / 9.0f, {0.5f, -0.7f, 0.3f}, 60.0f, 2048);
    for (const glm::vec3 p : {glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(10.0f, 0.0f, 40.0f), glm::vec3(-5.0f, 3.0f, 2.0f)}) {
        // The coordinates are compared without dividing by w, which suits a parallel projection
        // where w stays 1.
        const glm::vec4 clip = fit.viewProjection * glm::vec4(p, 1.0f);
        EXPECT_LE(std::abs(clip.x), 1.0f);
        EXPECT_LE(std::abs(clip.y), 1.0f);
        EXPECT_LE(std::abs(clip.z), 1.0f);
    }
}

TEST(ShadowFitTest, ShadowFit_MovesInWholeTexelsSoEdgesDoNotCrawl) {
    Camera camera = Camera::lookingAt({0.0f, 2.0f, -6.0f}, {0.0f, 0.0f, 10.0f});
    const glm::vec3 light(0.5f, -0.7f, 0.3f);
    const ShadowFit before = fitShadow(camera, 1.5f, light, 60.0f, 1024);
    // Only the position changes, so the light-space shift is a pure translation, by amounts that
    // are not round numbers of texels.
    camera.position += glm::vec3(0.37f, 0.0f, 0.21f);
    const ShadowFit after = fitShadow(camera, 1.5f, light, 60.0f, 1024);
    const glm::vec4 point(3.0f, 0.0f, 12.0f, 1.0f);
    // The map's 1024 texels span 2 units of clip space, so one unit is 512 texels: a shift of
    // 2/1024 counts as exactly 1.
    const float shiftTexels = ((after.viewProjection * point).x - (before.viewProjection * point).x) * 512.0f;
    EXPECT_NEAR(shiftTexels, std::round(shiftTexels), 1e-2f);
}

struct PolygonCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    std::vector<glm::vec2> points;
};

class TriangulationTest : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(TriangulationTest, Triangulation_CoversThePolygonExactlyOnce) {
    const auto& polygon = GetParam().points;
    const auto triangles = triangulatePolygon(polygon);
    // Stops here when there is no result, because the loop dereferences the optional.
    ASSERT_TRUE(triangles.has_value());
    double area = 0.0;
    for (const auto& t : *triangles) {
        const glm::vec2 a = polygon[t[0]], b = polygon[t[1]], c = polygon[t[2]];
        // The cross product of two edges is twice the signed area. Requiring more than zero also
        // rejects flat triangles, such as one made of (0,0), (1,0), (2,0) in the collinear case.
        const double twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(twice, 0.0) << "triangles come out counter-clockwise";
        area += twice / 2.0;
    }
    // An overlap would raise the sum and a gap would lower it. The absolute value is needed for
    // clockwise input: the L is a 2 × 2 square less a unit square, so its triangles must add up to
    // 3.
    EXPECT_NEAR(area, std::abs(signedDoubleArea(polygon)) / 2.0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, TriangulationTest,
    ::testing::Values(PolygonCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                      PolygonCase{"clockwise_L", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}},
                      PolygonCase{"comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1},
                                           {1, 1}, {1, 3}, {0, 3}}},
                      PolygonCase{"collinear_points", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}}}),
    [](const ::testing::TestParamInfo<PolygonCase>& info) { return info.param.name; });

TEST(TriangulationTest, Triangulation_RefusesCrossedOrTooSmallPolygons) {
    // The edges (0,0)-(1,1) and (1,0)-(0,1) cross at (0.5, 0.5).
    EXPECT_FALSE(triangulatePolygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}}).has_value());
    EXPECT_FALSE(triangulatePolygon({{0, 0}, {1, 1}}).has_value());
}

}  // namespace
}  // namespace engine::render
