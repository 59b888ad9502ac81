/*
 * Builds procedural meshes and judges them by geometric measures instead of stored vertex data.
 * The parameterised cases check validity first, then normals and winding, and last the enclosed
 * volume against a formula. Further tests cover what those measures miss: placement, texture
 * coordinates, sub-meshes, merging, mirroring and refused input. The helpers index vertex arrays
 * directly, so they need meshes whose indices are in range and which have a normal for each
 * vertex.
 */
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/mesh_builder.hpp"

namespace engine::render {
namespace {

constexpr float kPi = 3.14159265f;

// Volume enclosed by the mesh's triangles (divergence theorem): positive and
// right only when the surface is closed and every face points outwards.
double enclosedVolume(const Mesh& mesh) {
    double volume = 0.0;
    for (const SubMesh& subMesh : mesh.subMeshes) {
        // Testing i + 2 against the size skips an incomplete last triangle and, unlike size() - 2,
        // cannot wrap around on an empty list.
        for (std::size_t i = 0; i + 2 < subMesh.indices.size(); i += 3) {
            const glm::dvec3 a = mesh.positions[subMesh.indices[i]];
            const glm::dvec3 b = mesh.positions[subMesh.indices[i + 1]];
            const glm::dvec3 c = mesh.positions[subMesh.indices[i + 2]];
            // Adds the signed volume of the tetrahedron between the triangle and the origin. Parts
            // outside the shape cancel between near and far faces, so the origin need not lie
            // inside; reversing all faces would negate the sum.
            volume += glm::dot(a, glm::cross(b, c)) / 6.0;
        }
    }
    return volume;
}

// Triangles whose winding disagrees with their vertices' normals.
int misorientedTriangles(const Mesh& mesh) {
    int wrong = 0;
    for (const SubMesh& subMesh : mesh.subMeshes) {
        for (std::size_t i = 0; i + 2 < subMesh.indices.size(); i += 3) {
            const auto ia = subMesh.indices[i], ib = subMesh.indices[i + 1], ic = subMesh.indices[i + 2];
            const glm::vec3 face = glm::cross(mesh.positions[ib] - mesh.positions[ia], mesh.positions[ic] - mesh.positions[ia]);
            const glm::vec3 normals = mesh.normals[ia] + mesh.normals[ib] + mesh.normals[ic];
            // A zero-area triangle has a zero cross product and counts as wrong too.
            if (glm::dot(face, normals) <= 0.0f) ++wrong;
        }
    }
    return wrong;
}

bool unitNormals(const Mesh& mesh) {
    for (const glm::vec3& n : mesh.normals) {
        if (std::abs(glm::length(n) - 1.0f) > 1e-3f) return false;
    }
    return true;
}

struct ShapeCase {
    std::string name;
    // A function rather than a finished mesh, so the shape is built when its test runs, not at
    // registration.
    std::function<Mesh()> build;
    double volume;     ///< m³ the closed shape must enclose; 0 for open shapes
    double tolerance;  ///< relative
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, Shape_IsSoundFacesOutwardsAndEnclosesItsVolume) {
    const Mesh mesh = GetParam().build();
    // Must come first and stop the test, because the helpers below read positions and normals
    // without range checks.
    ASSERT_EQ(mesh.validationError(), std::nullopt);
    ASSERT_GT(mesh.triangleCount(), 0u);
    EXPECT_TRUE(unitNormals(mesh));
    EXPECT_EQ(misorientedTriangles(mesh), 0);
    if (GetParam().volume > 0.0) {
        // Turns the relative tolerance into cubic metres: 1 % of the box's 24 would be 0.24.
        EXPECT_NEAR(enclosedVolume(mesh), GetParam().volume, GetParam().volume * GetParam().tolerance);
    }
}

// A car's outline, counter-clockwise from the lower left. The steps from 0.3 up to 0.6 and back
// are the wheel arches, which make the outline concave.
const std::vector<glm::vec2> kCarSide = {{-2.2f, 0.3f}, {-1.6f, 0.3f}, {-1.5f, 0.6f}, {-0.9f, 0.6f}, {-0.8f, 0.3f},
                                         {1.0f, 0.3f},  {1.1f, 0.6f},  {1.7f, 0.6f},  {1.8f, 0.3f},  {2.2f, 0.3f},
                                         {2.25f, 0.75f}, {1.0f, 0.9f}, {0.3f, 1.3f}, {-1.2f, 1.3f}, {-2.1f, 0.95f}};

// Shoelace formula, with the last point joined to the first by the modulo. The unit square sums to
// 2 and gives 1; the absolute value makes the winding irrelevant.
double polygonArea(const std::vector<glm::vec2>& p) {
    double area = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::vec2& a = p[i];
        const glm::vec2& b = p[(i + 1) % p.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::abs(area) / 2.0;
}

// For the bevelled box the rounded edges run 2, 3 and 4 less twice the 0.2 radius, so 1.6, 2.6 and
// 3.6. Four edges per direction lose (4 - π)r² per unit length and the corners (8 - 4π/3)r³
// together, leaving about 23.70. Round shapes need the looser 1 %: a 48-gon inscribed in a circle
// has about 0.3 % less area. The bevelled extrusion loses a 0.1 × 0.1 triangle along its perimeter
// of 6 at both ends, giving about 1.94.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"box", [] { return makeBox({2.0f, 3.0f, 4.0f}); }, 24.0, 1e-4},
        // Rounding takes the edges and corners off: 24 - (edge and corner loss).
        ShapeCase{"bevelled_box", [] { return makeBevelledBox({2.0f, 3.0f, 4.0f}, 0.2f, 3); },
                  24.0 - (4.0 - kPi) * 0.04 * (1.6 + 2.6 + 3.6) - (8.0 - 4.0 * kPi / 3.0) * 0.008 * 8.0 / 8.0, 0.01},
        ShapeCase{"sphere", [] { return makeSphere(1.5f, 48, 24); }, 4.0 / 3.0 * kPi * 3.375, 0.01},
        ShapeCase{"cylinder", [] { return makeCylinder({0.5f, 0.0f, 2.0f, 48}); }, kPi * 0.25 * 2.0, 0.01},
        ShapeCase{"tube", [] { return makeCylinder({0.5f, 0.3f, 1.0f, 48}); }, kPi * (0.25 - 0.09), 0.01},
        ShapeCase{"tyre", [] { return makeTyre({}); }, 0.0, 0.0},
        ShapeCase{"extruded_car_side", [] { return extrudeProfile(kCarSide, {1.8f, 0.0f, 35.0f}); },
                  polygonArea(kCarSide) * 1.8, 1e-3},
        ShapeCase{"bevelled_extrusion",
                  [] { return extrudeProfile({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, {1.0f, 0.1f, 35.0f}); },
                  2.0 - 0.1 * (0.1 * 6.0) , 0.02},
        ShapeCase{"plane", [] { return makePlane({{4.0f, 6.0f}, {3, 2}, {2.0f, 3.0f}}); }, 0.0, 0.0}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(MeshBuilderTest, Box_BoundsMatchItsSize) {
    // Bevelling cuts into the box, so the bounds stay at half the requested size on either side of
    // the centre.
    const Bounds bounds = makeBevelledBox({2.0f, 1.0f, 4.0f}, 0.1f).bounds();
    EXPECT_NEAR(bounds.min.x, -1.0f, 1e-4f);
    EXPECT_NEAR(bounds.max.y, 0.5f, 1e-4f);
    EXPECT_NEAR(bounds.max.z, 2.0f, 1e-4f);
}

TEST(MeshBuilderTest, Plane_FacesUpWithTiledUvs) {
    const Mesh plane = makePlane({{4.0f, 6.0f}, {3, 2}, {2.0f, 3.0f}});
    glm::vec2 most(0.0f);
    for (const glm::vec2& uv : plane.uvs) most = glm::max(most, uv);
    EXPECT_EQ(most, glm::vec2(2.0f, 3.0f));
    for (const glm::vec3& n : plane.normals) EXPECT_EQ(n, glm::vec3(0.0f, 1.0f, 0.0f));
    // 3 × 2 cells of two triangles each.
    EXPECT_EQ(plane.triangleCount(), 12u);
}

TEST(MeshBuilderTest, SideProfile_RunsForwardAlongZAndAcrossX) {
    const Mesh body = extrudeSideProfile(kCarSide, 1.8f);
    const Bounds bounds = body.bounds();
    EXPECT_NEAR(bounds.min.z, -2.2f, 1e-4f);
    EXPECT_NEAR(bounds.max.z, 2.25f, 1e-4f);
    EXPECT_NEAR(bounds.max.x - bounds.min.x, 1.8f, 1e-4f);
    // Swapping axes can turn a surface inside out; a positive volume shows that the faces still
    // point outwards.
    EXPECT_NEAR(enclosedVolume(body), polygonArea(kCarSide) * 1.8, 1e-3);
}

TEST(MeshBuilderTest, Extrude_SelfCrossingProfileIsRefusedWithAReason) {
    const std::vector<glm::vec2> bowtie = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    // Caught by hand instead of with a throw assertion, so that the message can be checked as
    // well.
    try {
        extrudeProfile(bowtie, {});
        FAIL() << "a self-crossing profile was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("crosses itself"), std::string::npos) << error.what();
    }
}

TEST(MeshBuilderTest, Tyre_RingIsItsOwnSubMesh) {
    const Mesh tyre = makeTyre({});
    ASSERT_EQ(tyre.subMeshes.size(), 2u);
    EXPECT_GT(tyre.subMeshes[1].indices.size(), 0u);
    const Bounds bounds = tyre.bounds();
    EXPECT_NEAR(bounds.max.y, 0.33f, 1e-3f);
    // Equal reach along Y and Z puts the wheel's axle on X.
    EXPECT_NEAR(bounds.max.z, 0.33f, 1e-3f);
}

TEST(MeshBuilderTest, Merge_PlacesPartsInTheirSubMeshes) {
    Mesh car = makeBox(glm::vec3(1.0f));
    paint(car, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    // Sub-mesh 2 is requested while the box has only sub-mesh 0, so an empty one must fill the gap
    // at index 1. The sphere's top lands at 2 + 0.5 = 2.5.
    merge(car, makeSphere(0.5f, 8, 4), glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, 0.0f}), 2);
    ASSERT_EQ(car.subMeshes.size(), 3u);
    EXPECT_TRUE(car.subMeshes[1].indices.empty());
    EXPECT_EQ(car.colours.size(), car.positions.size());
    EXPECT_EQ(car.colours.back(), glm::vec4(1.0f));  // the sphere had none: white
    EXPECT_EQ(car.validationError(), std::nullopt);
    EXPECT_NEAR(car.bounds().max.y, 2.5f, 1e-4f);
}

TEST(MeshBuilderTest, Transform_MirroringKeepsFacesOutwards) {
    Mesh box = makeBox({1.0f, 2.0f, 3.0f});
    // A negative scale reverses winding, so the indices have to be reordered to match. The volume
    // is 1 × 2 × 3 × 2 = 12, and would come out as -12 without that.
    transform(box, glm::scale(glm::mat4(1.0f), {-2.0f, 1.0f, 1.0f}));
    EXPECT_EQ(misorientedTriangles(box), 0);
    EXPECT_NEAR(enclosedVolume(box), 12.0, 1e-4);
}

}  // namespace
}  // namespace engine::render
