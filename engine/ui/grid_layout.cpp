/*
 * Arranges children in equal cells, filling downwards from the upper-left corner in a frame whose
 * y points up. Measuring and placing both get their columns and rows from shapeFor, so the size
 * reported for fitContent matches the grid that is laid out. Flexible counts depend only on the
 * size along the start axis, while growthAxis names the other one, so fitting the group does not
 * change its own count.
 */
#include "engine/ui/grid_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.hpp"

namespace engine::ui {
namespace {

/// a ÷ b rounded up, for a ≥ 1 and b ≥ 1, without overflowing for a count from a file.
int ceilDiv(int a, int b) { return (a - 1) / b + 1; }

/// Cells of `cell` units `gap` apart that fit in `room` units; at least one.
int cellsThatFit(float room, float cell, float gap) {
    // n cells need n * cell + (n - 1) * gap units, hence the gap added to the room: 320 units with
    // cells of 100 and gaps of 10 give 330 / 110 = 3. The small term keeps a quotient rounded just
    // below a whole number from losing a cell.
    const float step = cell + gap;
    // Written as a negation so that a NaN step also ends here, before the division.
    if (!(step > 0.0f) || !std::isfinite(room)) return 1;
    return std::max(1, static_cast<int>(std::floor((room + gap) / step + 1e-4f)));
}

}  // namespace

void GridLayout::reflect(TypeBuilder<GridLayout>& t) {
    t.field("cellSize", &GridLayout::cellSize)
        .field("spacing", &GridLayout::spacing)
        .field("startAxis", &GridLayout::startAxis)
        .field("constraint", &GridLayout::constraint)
        .field("constraintCount", &GridLayout::constraintCount);
}

GridLayout::Shape GridLayout::shapeFor(int count, Vec2 size) const {
    // An empty group counts as one cell, which keeps ceilDiv's precondition and both counts at 1
    // or more.
    const int n = std::max(count, 1);
    const int fixed = std::max(constraintCount, 1);
    switch (constraint) {
    case GridConstraint::FixedColumnCount: return {fixed, ceilDiv(n, fixed)};
    case GridConstraint::FixedRowCount: return {ceilDiv(n, fixed), fixed};
    case GridConstraint::Flexible: break;
    }
    if (startAxis == GridAxis::Horizontal) {
        const int columns = std::min(n, cellsThatFit(size.x - padding.left - padding.right, cellSize.x, spacing.x));
        return {columns, ceilDiv(n, columns)};
    }
    const int rows = std::min(n, cellsThatFit(size.y - padding.top - padding.bottom, cellSize.y, spacing.y));
    return {ceilDiv(n, rows), rows};
}

int GridLayout::growthAxis() const {
    switch (constraint) {
    case GridConstraint::FixedColumnCount: return 1;
    case GridConstraint::FixedRowCount: return 0;
    case GridConstraint::Flexible: break;
    }
    return startAxis == GridAxis::Horizontal ? 1 : 0;
}

Vec2 GridLayout::contentSize(const std::vector<RectTransform*>& children, Vec2 size) const {
    const Shape shape = shapeFor(static_cast<int>(children.size()), size);
    const Vec2 cells{static_cast<float>(shape.columns), static_cast<float>(shape.rows)};
    return cells * cellSize + (cells - Vec2(1.0f)) * spacing +
           Vec2{padding.left + padding.right, padding.top + padding.bottom};
}

void GridLayout::place(const std::vector<RectTransform*>& children, const Rect& rect) {
    const Shape shape = shapeFor(static_cast<int>(children.size()), rect.size);
    const Vec2 topLeft{rect.min.x + padding.left, rect.max().y - padding.top};
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int index = static_cast<int>(i);
        const bool byRows = startAxis == GridAxis::Horizontal;
        const int column = byRows ? index % shape.columns : index / shape.rows;
        const int row = byRows ? index / shape.columns : index % shape.rows;
        // Rows are subtracted because they run down from the top edge.
        const Vec2 centre{topLeft.x + static_cast<float>(column) * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                          topLeft.y - static_cast<float>(row) * (cellSize.y + spacing.y) - cellSize.y * 0.5f};
        pin(*children[i], rect, centre, cellSize);
    }
}

}  // namespace engine::ui
