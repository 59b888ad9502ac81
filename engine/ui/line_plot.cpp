/*
 * Draws a series of values as a line made of one rotated rectangle per pair of neighbouring
 * samples. setValues copies the samples, so the caller's buffer may go away before draw runs.
 * Points are spread evenly over the widget's width and joined in screen space.
 */
#include "engine/ui/line_plot.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::ui {

void LinePlot::reflect(TypeBuilder<LinePlot>& t) {
    t.field("minimum", &LinePlot::minimum).field("maximum", &LinePlot::maximum).field("lineWidth", &LinePlot::lineWidth);
}

void LinePlot::setValues(std::span<const float> values) { m_values.assign(values.begin(), values.end()); }

void LinePlot::draw(UiDrawList& list, FontLibrary&, const GraphicPlacement& placement) {
    const float alpha = color.a * placement.alpha;
    const float span = maximum - minimum;
    // Two values are the least that give a segment and a non-zero divisor for step. A negative
    // span passes, and turns the plot upside down.
    if (alpha <= 0.0f || m_values.size() < 2 || !(std::abs(span) > 0.0f) || !std::isfinite(span)) return;
    const Rect& rect = placement.rect;
    const float step = rect.size.x / static_cast<float>(m_values.size() - 1);
    const Vec2 axisScale = placement.screenFromLocal.axisScale();
    const float width = std::max(0.0f, lineWidth) * std::min(axisScale.x, axisScale.y);
    const auto point = [&](std::size_t i) {
        // Non-finite samples are drawn at minimum, and the clamp holds outliers at the rectangle's
        // edge.
        const float v = std::isfinite(m_values[i]) ? m_values[i] : minimum;
        const float height = std::clamp((v - minimum) / span, 0.0f, 1.0f);
        return placement.screenFromLocal.apply({rect.min.x + step * static_cast<float>(i), rect.min.y + rect.size.y * height});
    };
    Vec2 from = point(0);
    for (std::size_t i = 1; i < m_values.size(); ++i) {
        const Vec2 to = point(i);
        const Vec2 along = to - from;
        UiQuad q;
        q.center = (from + to) * 0.5f;
        // Overlapping by the width joins the segments without gaps at the bends.
        q.size = {glm::length(along) + width, width};
        // Both ends are already screen points, so this angle includes the widget's own rotation.
        q.rotation = std::atan2(along.y, along.x);
        q.color = {color.r, color.g, color.b, alpha};
        list.quads.push_back(q);
        from = to;
    }
}

}  // namespace engine::ui
