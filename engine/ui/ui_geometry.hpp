#pragma once
// Plane geometry for the interface. Every frame here is y up: screen pixels
// have their origin at the bottom left of the window (as engine::Input
// reports pointers), and a widget's own frame has its origin at its pivot.

#include <cmath>
#include <optional>

#include "engine/core/math.hpp"

namespace engine::ui {

/// An axis-aligned rectangle; `min` is its bottom-left corner.
struct Rect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    /// Edges count as inside, so that a pointer on a shared edge is never lost.
    bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// A plane affine map: p' = origin + xAxis * p.x + yAxis * p.y.
struct Affine2 {
    Vec2 xAxis{1.0f, 0.0f};
    Vec2 yAxis{0.0f, 1.0f};
    Vec2 origin{0.0f};

    Vec2 apply(Vec2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
    Vec2 applyVector(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }

    /// This map after `inner`: (a * b).apply(p) == a.apply(b.apply(p)).
    Affine2 operator*(const Affine2& inner) const {
        return {applyVector(inner.xAxis), applyVector(inner.yAxis), apply(inner.origin)};
    }

    /// The point that maps onto `p`; nullopt when the map squashes the plane
    /// (a scale of 0 on some axis).
    std::optional<Vec2> inverseApply(Vec2 p) const {
        const float det = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
        if (std::abs(det) < 1e-12f) return std::nullopt;
        const Vec2 d = p - origin;
        return Vec2{(d.x * yAxis.y - d.y * yAxis.x) / det, (xAxis.x * d.y - xAxis.y * d.x) / det};
    }

    /// Length of each mapped axis: how much the map stretches x and y.
    Vec2 axisScale() const { return {glm::length(xAxis), glm::length(yAxis)}; }
    /// Angle of the mapped x axis, radians, counter-clockwise.
    float rotation() const { return std::atan2(xAxis.y, xAxis.x); }

    static Affine2 translation(Vec2 t) { return {{1.0f, 0.0f}, {0.0f, 1.0f}, t}; }
    static Affine2 scaling(Vec2 s) { return {{s.x, 0.0f}, {0.0f, s.y}, {0.0f, 0.0f}}; }
    /// Counter-clockwise by `radians`.
    static Affine2 rotating(float radians) {
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        return {{c, s}, {-s, c}, {0.0f, 0.0f}};
    }
};

/// The axis-aligned rectangle that bounds `rect` once mapped by `map`.
inline Rect boundsOf(const Rect& rect, const Affine2& map) {
    const Vec2 corners[4] = {map.apply(rect.min), map.apply(rect.max()), map.apply({rect.min.x, rect.max().y}),
                             map.apply({rect.max().x, rect.min.y})};
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (const Vec2& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    return {low, high - low};
}

}  // namespace engine::ui
