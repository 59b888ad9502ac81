/*
 * Builds triangle meshes for boxes, spheres, planes and turned or extruded profiles, and joins or
 * moves finished ones. Shapes append vertices first and then index them relative to the first one
 * they added. Grid surfaces go through addGridTriangles, which fixes the winding, so a shape has
 * to lay out its columns rightwards and its rows upwards as seen from outside. Cylinders and tyres
 * are profiles spun by lathe about the X axis; extrusions sweep an xy profile along Z. Where an
 * edge should look hard, its vertices are repeated with different normals.
 */
#include "engine/render/mesh_builder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/polygon_triangulation.hpp"

namespace engine::render {
namespace {

constexpr float kTau = 6.28318530718f;

std::uint32_t addVertex(Mesh& mesh, const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

void addTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::size_t subMesh = 0) {
    if (mesh.subMeshes.size() <= subMesh) mesh.subMeshes.resize(subMesh + 1);
    auto& indices = mesh.subMeshes[subMesh].indices;
    indices.insert(indices.end(), {a, b, c});
}

/// Triangles over a grid of cols × rows vertices stored row by row from
/// `first`, where the column index runs to the right and the row index up as
/// seen from the front (the side the faces should face).
void addGridTriangles(Mesh& mesh, std::uint32_t first, int cols, int rows, std::size_t subMesh = 0) {
    for (int j = 0; j + 1 < rows; ++j) {
        for (int i = 0; i + 1 < cols; ++i) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(j * cols + i);
            const std::uint32_t b = a + 1;
            const std::uint32_t d = a + static_cast<std::uint32_t>(cols);
            const std::uint32_t c = d + 1;
            // a is lower left, b lower right, c upper right and d upper left, so both triangles
            // run clockwise from the front. A 2 by 2 grid from vertex 0 gives (0, 3, 1) and (0, 2,
            // 3).
            addTriangle(mesh, a, c, b, subMesh);
            addTriangle(mesh, a, d, c, subMesh);
        }
    }
}

/// Drops triangles with (almost) no area, as poles and axis points make.
void removeDegenerateTriangles(Mesh& mesh) {
    for (SubMesh& subMesh : mesh.subMeshes) {
        std::vector<std::uint32_t> kept;
        kept.reserve(subMesh.indices.size());
        for (std::size_t i = 0; i + 2 < subMesh.indices.size(); i += 3) {
            const glm::vec3& a = mesh.positions[subMesh.indices[i]];
            const glm::vec3& b = mesh.positions[subMesh.indices[i + 1]];
            const glm::vec3& c = mesh.positions[subMesh.indices[i + 2]];
            // The cross product's length is twice the triangle's area. Only the indices go;
            // vertices left unused stay in their arrays, so the vertex numbers remain valid.
            if (glm::length(glm::cross(b - a, c - a)) > 1e-10f) {
                kept.insert(kept.end(), subMesh.indices.begin() + static_cast<long>(i),
                            subMesh.indices.begin() + static_cast<long>(i + 3));
            }
        }
        subMesh.indices = std::move(kept);
    }
}

/// A box face: its outward normal, and the axes that run right and up on it
/// as seen from outside (right × up = -normal in our left-handed frame).
struct Face {
    glm::vec3 normal;
    glm::vec3 right;
    glm::vec3 up;
};

// Each row must keep right × up = -normal, or that face is wound inwards and culled. For the
// first, (0, 0, 1) × (0, 1, 0) = (-1, 0, 0), the opposite of its normal.
constexpr std::array<Face, 6> kBoxFaces = {{
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
}};

float along(const glm::vec3& half, const glm::vec3& axis) { return std::abs(glm::dot(half, axis)); }

/// Face-grid coordinates from -h to h, with `segments` extra steps inside
/// each rounded band of width r (spaced for even angles on the rounding).
std::vector<float> bevelSamples(float h, float r, int segments) {
    std::vector<float> samples;
    // Needs at least 1 segment, since the angles are divided by it. With h = 1, r = 0.25 and 2
    // segments the samples are -1, -0.854, -0.75, 0.75, 0.854 and 1; the flat middle gets no extra
    // steps.
    const float inner = h - r;
    for (int k = 0; k <= segments; ++k) {
        // A face covers 45 degrees of a rounded edge and its neighbour the other 45, so the two
        // meet exactly halfway round.
        const float angle = glm::radians(45.0f) * static_cast<float>(segments - k) / static_cast<float>(segments);
        samples.push_back(-inner - r * std::tan(angle));
    }
    for (int k = 0; k <= segments; ++k) {
        const float angle = glm::radians(45.0f) * static_cast<float>(k) / static_cast<float>(segments);
        const float s = inner + r * std::tan(angle);
        if (s > samples.back() + 1e-6f) samples.push_back(s);
    }
    return samples;
}

/// Per-segment end normals for a 2D polyline: each end takes the average with
/// its neighbour segment when they bend less than the crease angle.
struct SegmentNormals {
    glm::vec2 start;
    glm::vec2 end;
};

std::vector<SegmentNormals> segmentNormals(const std::vector<glm::vec2>& faceNormals, bool closed, float creaseAngle) {
    const std::size_t n = faceNormals.size();
    // The test is on the cosine, which falls as the angle grows. At 30 degrees the limit is 0.866:
    // a 20 degree bend (0.94) is smoothed, a right-angled corner (0) stays hard.
    const float creaseCos = std::cos(glm::radians(creaseAngle));
    std::vector<SegmentNormals> result(n);
    for (std::size_t k = 0; k < n; ++k) {
        result[k] = {faceNormals[k], faceNormals[k]};
        const bool hasPrev = closed || k > 0;
        const bool hasNext = closed || k + 1 < n;
        if (hasPrev) {
            // Adding n before subtracting 1 keeps the unsigned index from wrapping at k = 0, where
            // a closed outline needs its last segment.
            const glm::vec2& prev = faceNormals[(k + n - 1) % n];
            if (glm::dot(prev, faceNormals[k]) >= creaseCos) result[k].start = glm::normalize(prev + faceNormals[k]);
        }
        if (hasNext) {
            const glm::vec2& next = faceNormals[(k + 1) % n];
            if (glm::dot(next, faceNormals[k]) >= creaseCos) result[k].end = glm::normalize(next + faceNormals[k]);
        }
    }
    return result;
}

// The edge normals in extrudeProfile and the winding of its walls and caps all assume this
// direction; a clockwise profile would come out inside out.
std::vector<glm::vec2> counterClockwise(std::vector<glm::vec2> profile) {
    if (signedDoubleArea(profile) < 0.0f) std::reverse(profile.begin(), profile.end());
    return profile;
}

/// The profile moved inwards by `distance`.
std::vector<glm::vec2> inset(const std::vector<glm::vec2>& ccw, const std::vector<glm::vec2>& edgeNormals,
                             float distance) {
    const std::size_t n = ccw.size();
    std::vector<glm::vec2> result(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2& before = edgeNormals[(i + n - 1) % n];
        const glm::vec2& after = edgeNormals[i];
        // The mitre keeps both edges `distance` inside; at sharp corners it is
        // capped at twice that so that it does not shoot through the shape.
        glm::vec2 mitre = (before + after) / std::max(1.0f + glm::dot(before, after), 1e-3f);
        // A right-angled corner gives 1.41, which moves both its edges in by the full distance. A
        // 60 degree corner gives exactly 2, so sharper ones are cut back.
        const float length = glm::length(mitre);
        if (length > 2.0f) mitre *= 2.0f / length;
        result[i] = ccw[i] - distance * mitre;
    }
    return result;
}

void addCap(Mesh& mesh, const std::vector<glm::vec2>& polygon, float z, bool facesBack, const glm::vec2& boxMin,
            const glm::vec2& boxSize) {
    auto triangles = triangulatePolygon(polygon);
    if (!triangles) {
        throw std::invalid_argument("extrudeProfile: the profile of " + std::to_string(polygon.size()) +
                                    " points crosses itself (or its bevel is too large) and cannot be capped");
    }
    const glm::vec3 normal(0.0f, 0.0f, facesBack ? 1.0f : -1.0f);
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (const glm::vec2& p : polygon) {
        // boxMin and boxSize come from the full profile, not the inset one, so on a bevelled shape
        // the cap's texture coordinates start slightly inside 0 and end slightly before 1.
        glm::vec2 uv = (p - boxMin) / boxSize;
        if (!facesBack) uv.x = 1.0f - uv.x;  // u runs to the right as seen from outside
        addVertex(mesh, {p, z}, normal, uv);
    }
    for (const auto& t : *triangles) {
        // Counter-clockwise in xy points along +Z, the back cap's outside.
        if (facesBack) {
            addTriangle(mesh, first + t[0], first + t[1], first + t[2]);
        } else {
            addTriangle(mesh, first + t[0], first + t[2], first + t[1]);
        }
    }
}

}  // namespace

// Each face gets its own four vertices, 24 in all, because neighbouring faces need different
// normals at the corners they share.
Mesh makeBox(const glm::vec3& size) {
    Mesh mesh;
    const glm::vec3 half = size * 0.5f;
    for (const Face& face : kBoxFaces) {
        const glm::vec3 centre = face.normal * along(half, face.normal);
        const float hr = along(half, face.right);
        const float hu = along(half, face.up);
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        for (int j = 0; j < 2; ++j) {
            for (int i = 0; i < 2; ++i) {
                const float s = i == 0 ? -hr : hr;
                const float t = j == 0 ? -hu : hu;
                addVertex(mesh, centre + face.right * s + face.up * t, face.normal,
                          {static_cast<float>(i), static_cast<float>(j)});
            }
        }
        addGridTriangles(mesh, first, 2, 2);
    }
    return mesh;
}

Mesh makeBevelledBox(const glm::vec3& size, float radius, int segments) {
    const glm::vec3 half = size * 0.5f;
    // Staying just under the smallest half size keeps inner above zero, so the clamp below has a
    // valid range. A radius of zero needs the plain box, because onBox - core would be a zero
    // vector that cannot be normalised.
    const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}) * 0.999f);
    if (r <= 0.0f || segments < 1) return makeBox(size);
    const glm::vec3 inner = half - r;
    Mesh mesh;
    for (const Face& face : kBoxFaces) {
        const glm::vec3 centre = face.normal * along(half, face.normal);
        const float hr = along(half, face.right);
        const float hu = along(half, face.up);
        const std::vector<float> us = bevelSamples(hr, r, segments);
        const std::vector<float> vs = bevelSamples(hu, r, segments);
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        for (float t : vs) {
            for (float s : us) {
                const glm::vec3 onBox = centre + face.right * s + face.up * t;
                // The nearest point of the inner box, which is smaller by r on every side. Going r
                // from it along the normal puts flat parts back on the face, edges on a quarter
                // cylinder and corners on a sphere.
                const glm::vec3 core = glm::clamp(onBox, -inner, inner);
                const glm::vec3 normal = glm::normalize(onBox - core);
                addVertex(mesh, core + normal * r, normal, {(s + hr) / (2.0f * hr), (t + hu) / (2.0f * hu)});
            }
        }
        addGridTriangles(mesh, first, static_cast<int>(us.size()), static_cast<int>(vs.size()));
    }
    return mesh;
}

Mesh makeSphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh mesh;
    for (int j = 0; j <= rings; ++j) {
        const float latitude = glm::radians(-90.0f + 180.0f * static_cast<float>(j) / static_cast<float>(rings));
        // Exactly zero at the poles, so that their triangles fold away.
        const float ring = (j == 0 || j == rings) ? 0.0f : std::cos(latitude);
        const float height = (j == 0) ? -1.0f : (j == rings ? 1.0f : std::sin(latitude));
        // The last column repeats the first in position so that u can reach 1 at the seam. 16
        // segments and 8 rings make 17 × 9 = 153 vertices.
        for (int i = 0; i <= segments; ++i) {
            const float around = kTau * static_cast<float>(i) / static_cast<float>(segments);
            // Longitude 0 faces -Z; it grows to the right as seen from outside.
            const glm::vec3 normal(ring * std::sin(around), height, -ring * std::cos(around));
            addVertex(mesh, normal * radius, normal,
                      {static_cast<float>(i) / static_cast<float>(segments),
                       static_cast<float>(j) / static_cast<float>(rings)});
        }
    }
    addGridTriangles(mesh, 0, segments + 1, rings + 1);
    removeDegenerateTriangles(mesh);
    return mesh;
}

// Each profile segment becomes its own band of vertices, profile x being the position along the
// axis and y the radius. The outside must lie to the left of the direction the profile runs in, or
// the faces point inwards. u follows the profile's length and v the turn.
Mesh lathe(const std::vector<glm::vec2>& profile, int segments, float creaseAngle, bool closed) {
    Mesh mesh;
    segments = std::max(segments, 3);
    const std::size_t pointCount = profile.size();
    const std::size_t segmentCount = closed ? pointCount : pointCount - 1;
    if (pointCount < 2) return mesh;
    std::vector<glm::vec2> faceNormals;
    std::vector<float> lengths{0.0f};
    for (std::size_t k = 0; k < segmentCount; ++k) {
        const glm::vec2 d = profile[(k + 1) % pointCount] - profile[k];
        const float length = glm::length(d);
        // A quarter turn to the left: a profile running along +X, d = (1, 0), gets the normal (0,
        // 1), away from the axis. A repeated point has no direction and takes a fixed normal
        // instead of dividing by zero; its band has no area and is dropped at the end.
        faceNormals.push_back(length > 0.0f ? glm::vec2(-d.y, d.x) / length : glm::vec2(0.0f, 1.0f));
        lengths.push_back(lengths.back() + length);
    }
    const std::vector<SegmentNormals> normals = segmentNormals(faceNormals, closed, creaseAngle);
    const float total = std::max(lengths.back(), 1e-6f);
    for (std::size_t k = 0; k < segmentCount; ++k) {
        const std::array<glm::vec2, 2> ends = {profile[k], profile[(k + 1) % pointCount]};
        const std::array<glm::vec2, 2> endNormals = {normals[k].start, normals[k].end};
        const std::array<float, 2> us = {lengths[k] / total, lengths[k + 1] / total};
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        for (int j = 0; j <= segments; ++j) {
            const float angle = kTau * static_cast<float>(j) / static_cast<float>(segments);
            // Angle 0 points along -Z; it grows upwards as seen from the front.
            const glm::vec3 radial(0.0f, std::sin(angle), -std::cos(angle));
            for (int e = 0; e < 2; ++e) {
                addVertex(mesh, glm::vec3(ends[e].x, 0.0f, 0.0f) + radial * ends[e].y,
                          glm::normalize(glm::vec3(endNormals[e].x, 0.0f, 0.0f) + radial * endNormals[e].y),
                          {us[e], static_cast<float>(j) / static_cast<float>(segments)});
            }
        }
        addGridTriangles(mesh, first, 2, segments + 1);
    }
    removeDegenerateTriangles(mesh);
    return mesh;
}

Mesh makeCylinder(const CylinderSpec& recipe) {
    const float x = recipe.width * 0.5f;
    // A tube is a closed loop: the segment from the last point back to the first becomes the bore,
    // facing the axis. A solid cylinder stays open, since that segment would run along the axis
    // itself.
    if (recipe.innerRadius > 0.0f) {
        return lathe({{-x, recipe.innerRadius}, {-x, recipe.radius}, {x, recipe.radius}, {x, recipe.innerRadius}},
                     recipe.segments, 30.0f, true);
    }
    return lathe({{-x, 0.0f}, {-x, recipe.radius}, {x, recipe.radius}, {x, 0.0f}}, recipe.segments, 30.0f, false);
}

Mesh makeTyre(const TyreSpec& recipe) {
    const float x = recipe.width * 0.5f;
    // The rounding may take up to 90% of half the width or of the height from rim to tread,
    // whichever is less, so that some sidewall is left below it.
    const float s = std::clamp(recipe.shoulder, 0.0f, std::min(x, recipe.outerRadius - recipe.rimRadius) * 0.9f);
    const float wallTop = recipe.outerRadius - s;
    constexpr int kWallSteps = 6;
    constexpr int kShoulderSteps = 5;
    // Sidewall x at a radius: bulges out most at mid-height.
    const auto wallX = [&](float radius) {
        // 0 at the rim and 1 at wallTop. The sine is practically zero at both, so the wall starts
        // and ends at half the width, where the shoulder joins it.
        const float t = std::clamp((radius - recipe.rimRadius) / std::max(wallTop - recipe.rimRadius, 1e-6f), 0.0f, 1.0f);
        return x + recipe.sidewallBulge * std::sin(t * 3.14159265f);
    };

    std::vector<glm::vec2> profile;
    for (int k = 0; k <= kWallSteps; ++k) {
        const float radius = recipe.rimRadius + (wallTop - recipe.rimRadius) * static_cast<float>(k) / kWallSteps;
        profile.push_back({-wallX(radius), radius});
    }
    // Starts at 1 because step 0, at 180 degrees, would repeat the wall's last point (-x,
    // wallTop).
    for (int k = 1; k <= kShoulderSteps; ++k) {
        const float angle = glm::radians(180.0f - 90.0f * static_cast<float>(k) / kShoulderSteps);
        profile.push_back(glm::vec2(-x + s, wallTop) + s * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    for (int k = 1; k <= kShoulderSteps; ++k) {
        const float angle = glm::radians(90.0f - 90.0f * static_cast<float>(k) / kShoulderSteps);
        profile.push_back(glm::vec2(x - s, wallTop) + s * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    for (int k = kWallSteps - 1; k >= 0; --k) {
        const float radius = recipe.rimRadius + (wallTop - recipe.rimRadius) * static_cast<float>(k) / kWallSteps;
        profile.push_back({wallX(radius), radius});
    }
    Mesh tyre = lathe(profile, recipe.segments, 40.0f, false);

    // The raised ring: a small box section standing out of each sidewall.
    const float r0 = recipe.ringRadius - recipe.ringWidth * 0.5f;
    const float r1 = recipe.ringRadius + recipe.ringWidth * 0.5f;
    // The ring starts half its height inside the wall and stands its full height outside: with
    // ringHeight 0.004, from 0.002 below the surface to 0.004 above. The profile's open side is
    // thus buried in the wall.
    const float base = wallX(recipe.ringRadius) - recipe.ringHeight * 0.5f;
    const float top = base + recipe.ringHeight * 1.5f;
    const Mesh left = lathe({{-base, r0}, {-top, r0}, {-top, r1}, {-base, r1}}, recipe.segments, 30.0f, false);
    // Mirroring x reverses the sense of the profile, so the points are listed the other way round
    // to keep the outside on the left.
    const Mesh right = lathe({{base, r1}, {top, r1}, {top, r0}, {base, r0}}, recipe.segments, 30.0f, false);
    merge(tyre, left, glm::mat4(1.0f), 1);
    merge(tyre, right, glm::mat4(1.0f), 1);
    return tyre;
}

Mesh extrudeProfile(const std::vector<glm::vec2>& rawProfile, const ExtrudeSpec& recipe) {
    if (rawProfile.size() < 3) {
        throw std::invalid_argument("extrudeProfile: a profile needs at least 3 points, got " +
                                    std::to_string(rawProfile.size()));
    }
    const std::vector<glm::vec2> profile = counterClockwise(rawProfile);
    const std::size_t n = profile.size();
    const float z0 = -recipe.depth * 0.5f;
    const float z1 = recipe.depth * 0.5f;
    // Two bevels of at most 49% of the depth leave the straight wall at least 2% of it, so the
    // rings stay in order along Z.
    const float bevel = std::clamp(recipe.bevel, 0.0f, recipe.depth * 0.49f);

    std::vector<glm::vec2> edgeNormals(n);
    std::vector<float> perimeter{0.0f};
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 d = profile[(i + 1) % n] - profile[i];
        const float length = glm::length(d);
        edgeNormals[i] = length > 0.0f ? glm::vec2(d.y, -d.x) / length : glm::vec2(0.0f, 1.0f);
        perimeter.push_back(perimeter.back() + length);
    }
    const std::vector<SegmentNormals> normals = segmentNormals(edgeNormals, true, recipe.creaseAngle);
    const std::vector<glm::vec2> capOutline = bevel > 0.0f ? inset(profile, edgeNormals, bevel) : profile;

    Mesh mesh;
    const float total = std::max(perimeter.back(), 1e-6f);
    // Rings along Z: (outline, z, normal's z part) from the front cap to the back.
    struct Ring {
        const std::vector<glm::vec2>* outline;
        float z;
        float normalZ;
    };
    std::vector<Ring> rings;
    // On the cap's outline the normal leans 45 degrees towards the cap, on the wall it is level,
    // and the shading blends between them across the bevel. Without a bevel only the two wall
    // rings remain.
    if (bevel > 0.0f) rings.push_back({&capOutline, z0, -1.0f});
    rings.push_back({&profile, z0 + bevel, 0.0f});
    rings.push_back({&profile, z1 - bevel, 0.0f});
    if (bevel > 0.0f) rings.push_back({&capOutline, z1, 1.0f});
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t next = (i + 1) % n;
            const auto first = static_cast<std::uint32_t>(mesh.positions.size());
            for (const Ring* ring : {&rings[r], &rings[r + 1]}) {
                const glm::vec2 startNormal = normals[i].start;
                const glm::vec2 endNormal = normals[i].end;
                const float v = (ring->z - z0) / std::max(recipe.depth, 1e-6f);
                addVertex(mesh, {(*ring->outline)[i], ring->z},
                          glm::normalize(glm::vec3(startNormal, ring->normalZ)), {perimeter[i] / total, v});
                // Uses perimeter[i + 1], not perimeter[next]: on the last edge next is 0, and u
                // would run back to 0 instead of on to 1.
                addVertex(mesh, {(*ring->outline)[next], ring->z},
                          glm::normalize(glm::vec3(endNormal, ring->normalZ)), {perimeter[i + 1] / total, v});
            }
            // Corners: a, b on the nearer ring (along the outline), d, c on the farther.
            const std::uint32_t a = first, b = first + 1, d = first + 2, c = first + 3;
            addTriangle(mesh, a, b, c);
            addTriangle(mesh, a, c, d);
        }
    }

    glm::vec2 boxMin = profile[0];
    glm::vec2 boxMax = profile[0];
    for (const glm::vec2& p : profile) {
        boxMin = glm::min(boxMin, p);
        boxMax = glm::max(boxMax, p);
    }
    const glm::vec2 boxSize = glm::max(boxMax - boxMin, glm::vec2(1e-6f));
    addCap(mesh, capOutline, z0, false, boxMin, boxSize);
    addCap(mesh, capOutline, z1, true, boxMin, boxSize);
    return mesh;
}

Mesh extrudeSideProfile(const std::vector<glm::vec2>& sideProfile, float width, ExtrudeSpec recipe) {
    recipe.depth = width;
    Mesh mesh = extrudeProfile(sideProfile, recipe);
    // Profile x becomes forward (+Z), the sweep runs across (-X): a rotation
    // of -90 degrees about Y.
    const glm::mat4 turn(glm::vec4(0, 0, 1, 0), glm::vec4(0, 1, 0, 0), glm::vec4(-1, 0, 0, 0), glm::vec4(0, 0, 0, 1));
    // A rotation has determinant 1, so merge keeps the winding. The point (2, 1, 0.5) goes to
    // (-0.5, 1, 2).
    transform(mesh, turn);
    return mesh;
}

Mesh makePlane(const PlaneSpec& recipe) {
    Mesh mesh;
    // At least one cell each way, or the divisions below would be by zero. 4 by 2 cells make 5 × 3
    // vertices and 16 triangles.
    const glm::ivec2 cells = glm::max(recipe.subdivisions, glm::ivec2(1));
    for (int j = 0; j <= cells.y; ++j) {
        for (int i = 0; i <= cells.x; ++i) {
            const glm::vec2 t(static_cast<float>(i) / static_cast<float>(cells.x),
                              static_cast<float>(j) / static_cast<float>(cells.y));
            // Seen from above, +X runs right and +Z up.
            addVertex(mesh, {(t.x - 0.5f) * recipe.size.x, 0.0f, (t.y - 0.5f) * recipe.size.y}, {0.0f, 1.0f, 0.0f},
                      t * recipe.uvTiling);
        }
    }
    addGridTriangles(mesh, 0, cells.x + 1, cells.y + 1);
    return mesh;
}

// Appends a transformed copy of part; its sub-mesh s goes to firstSubMesh + s, after whatever is
// there. The matrix has to be invertible. part must not be target itself, as the loop reads part's
// size while target grows.
void merge(Mesh& target, const Mesh& part, const glm::mat4& matrix, std::size_t firstSubMesh) {
    const auto offset = static_cast<std::uint32_t>(target.positions.size());
    // The inverse transpose keeps normals square to the surface under uneven scaling, where
    // transforming them like positions would tilt them. It can also change their length, hence the
    // normalize below.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0.0f;
    target.prepareOptionalArrays(part);
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        target.positions.push_back(glm::vec3(matrix * glm::vec4(part.positions[i], 1.0f)));
        target.normals.push_back(glm::normalize(normalMatrix * part.normals[i]));
        target.uvs.push_back(part.uvs[i]);
        target.appendOptionalValues(part, i);
    }
    if (target.subMeshes.size() < firstSubMesh + part.subMeshes.size()) {
        target.subMeshes.resize(firstSubMesh + part.subMeshes.size());
    }
    for (std::size_t s = 0; s < part.subMeshes.size(); ++s) {
        auto& out = target.subMeshes[firstSubMesh + s].indices;
        const auto& in = part.subMeshes[s].indices;
        for (std::size_t i = 0; i + 2 < in.size(); i += 3) {
            out.push_back(in[i] + offset);
            // A mirroring matrix turns triangles inside out, so two corners are swapped to face
            // them outwards again. With offset 10, (0, 1, 2) becomes (10, 12, 11).
            out.push_back(in[mirrored ? i + 2 : i + 1] + offset);
            out.push_back(in[mirrored ? i + 1 : i + 2] + offset);
        }
    }
}

void transform(Mesh& mesh, const glm::mat4& matrix) {
    // merge appends to its target, so the result is built in an empty mesh and then moved over the
    // old one; vertex order and numbering do not change.
    Mesh moved;
    moved.subMeshes.resize(mesh.subMeshes.size());
    merge(moved, mesh, matrix, 0);
    mesh = std::move(moved);
}

// Replaces any colours already there and covers the present vertices only, so it belongs after the
// last vertex of the shape. Merging with an unpainted mesh later gives that mesh's vertices white.
void paint(Mesh& mesh, const glm::vec4& colour) { mesh.colours.assign(mesh.positions.size(), colour); }

}  // namespace engine::render
