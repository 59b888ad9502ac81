/*
 * Triangulates a simple polygon by ear clipping: convex corners whose triangle contains no other
 * remaining point are cut off until three points are left. The work happens on a ring of indices,
 * so the caller's points stay untouched and the triangles refer to their original order. Crossing
 * outlines are rejected first, and the ring is made counter-clockwise because the corner and
 * containment tests depend on that orientation.
 */
#include "engine/render/polygon_triangulation.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::render {
namespace {

// Twice the signed area of abc, positive when c lies left of the line from a to b: (0,0), (1,0),
// (0,1) gives 1.
float cross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a point touching a
// candidate ear blocks it.
bool insideTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f;
}

bool dropCollinear(const std::vector<glm::vec2>& polygon, std::vector<std::uint32_t>& ring) {
    const std::size_t n = ring.size();
    for (std::size_t k = 0; k < n; ++k) {
        const glm::vec2& a = polygon[ring[(k + n - 1) % n]];
        const glm::vec2& b = polygon[ring[k]];
        const glm::vec2& c = polygon[ring[(k + 1) % n]];
        // The tolerance grows with the squared distance between the neighbours, making the test
        // independent of the polygon's scale; the floor covers neighbours that coincide.
        const float scale = std::max(glm::dot(c - a, c - a), 1e-12f);
        if (std::abs(cross(a, b, c)) <= 1e-6f * scale) {
            ring.erase(ring.begin() + static_cast<long>(k));
            return true;
        }
    }
    return false;
}

// The strict signs mean that segments which merely touch or overlap along one line do not count as
// crossing.
bool segmentsCross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& d) {
    const float d1 = cross(c, d, a);
    const float d2 = cross(c, d, b);
    const float d3 = cross(a, b, c);
    const float d4 = cross(a, b, d);
    return ((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) && ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f));
}

// No two edges that do not share a point cross each other.
bool isSimple(const std::vector<glm::vec2>& polygon) {
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (segmentsCross(polygon[i], polygon[(i + 1) % n], polygon[j], polygon[(j + 1) % n])) return false;
        }
    }
    return true;
}

}  // namespace

// Shoelace sum, with the modulo supplying the closing edge; a counter-clockwise unit square gives
// 2.
float signedDoubleArea(const std::vector<glm::vec2>& polygon) {
    float area = 0.0f;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const glm::vec2& a = polygon[i];
        const glm::vec2& b = polygon[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

std::optional<std::vector<std::array<std::uint32_t, 3>>> triangulatePolygon(const std::vector<glm::vec2>& polygon) {
    if (polygon.size() < 3 || !isSimple(polygon)) return std::nullopt;
    std::vector<std::uint32_t> ring(polygon.size());
    for (std::uint32_t i = 0; i < ring.size(); ++i) ring[i] = i;
    if (signedDoubleArea(polygon) < 0.0f) std::reverse(ring.begin(), ring.end());

    std::vector<std::array<std::uint32_t, 3>> triangles;
    std::size_t sinceLastEar = 0;
    std::size_t i = 0;
    while (ring.size() > 3) {
        // More failures in a row than there are corners means that every corner was tried since
        // the ring last changed.
        if (sinceLastEar > ring.size()) {
            // No ear left: drop a point that lies on the line through its
            // neighbours (it adds no area), or give up on a polygon that is
            // not simple.
            if (!dropCollinear(polygon, ring)) return std::nullopt;
            sinceLastEar = 0;
            i = 0;
            continue;
        }
        const std::size_t n = ring.size();
        const std::uint32_t prev = ring[(i + n - 1) % n];
        const std::uint32_t curr = ring[i % n];
        const std::uint32_t next = ring[(i + 1) % n];
        const glm::vec2 &a = polygon[prev], &b = polygon[curr], &c = polygon[next];
        bool ear = cross(a, b, c) > 0.0f;
        for (std::size_t k = 0; ear && k < n; ++k) {
            const std::uint32_t other = ring[k];
            if (other == prev || other == curr || other == next) continue;
            if (insideTriangle(polygon[other], a, b, c)) ear = false;
        }
        if (ear) {
            triangles.push_back({prev, curr, next});
            ring.erase(ring.begin() + static_cast<long>(i % n));
            sinceLastEar = 0;
        } else {
            ++i;
            ++sinceLastEar;
        }
        // After a cut, i already names the following corner; removing the last entry leaves i
        // equal to the size, so it wraps to 0.
        i %= ring.size();
    }
    // A flat final triangle is left out, so three points on one line give an empty list rather
    // than nullopt.
    if (cross(polygon[ring[0]], polygon[ring[1]], polygon[ring[2]]) > 0.0f) {
        triangles.push_back({ring[0], ring[1], ring[2]});
    }
    return triangles;
}

}  // namespace engine::render
