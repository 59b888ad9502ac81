#pragma once
// Children in cells of one size, from the upper-left corner: row by row
// (startAxis Horizontal) or column by column (Vertical). The constraint fixes
// the number of columns or rows; Flexible fits as many as the group's
// rectangle holds along the start axis. The grid grows across the start
// axis (in height when filling rows, in width when filling columns, and
// along the free axis when a count is fixed); fitContent sizes it to match.

#include "engine/ui/enum_field.hpp"
#include "engine/ui/layout_group.hpp"

namespace engine::ui {

enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayout : public Reflected<GridLayout, LayoutGroup> {
public:
    static constexpr const char* kTypeName = "GridLayout";
    static void reflect(TypeBuilder<GridLayout>& t);

    Vec2 cellSize{100.0f};  // units
    Vec2 spacing{0.0f};     // units between neighbouring cells
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;  // columns or rows for the fixed constraints; at least 1

    /// Columns and rows for `count` children in a group of `size` units.
    struct Shape {
        int columns = 1;
        int rows = 1;
    };
    Shape shapeFor(int count, Vec2 size) const;

protected:
    Vec2 contentSize(const std::vector<RectTransform*>& children, Vec2 size) const override;
    int growthAxis() const override;
    void place(const std::vector<RectTransform*>& children, const Rect& rect) override;
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::GridAxis> {
    static constexpr const char* kTypeName = "GridAxis";
    static constexpr std::array<std::pair<ui::GridAxis, std::string_view>, 2> kNames{{
        {ui::GridAxis::Horizontal, "Horizontal"},
        {ui::GridAxis::Vertical, "Vertical"},
    }};
};
template <>
struct EnumNames<ui::GridConstraint> {
    static constexpr const char* kTypeName = "GridConstraint";
    static constexpr std::array<std::pair<ui::GridConstraint, std::string_view>, 3> kNames{{
        {ui::GridConstraint::Flexible, "Flexible"},
        {ui::GridConstraint::FixedColumnCount, "FixedColumnCount"},
        {ui::GridConstraint::FixedRowCount, "FixedRowCount"},
    }};
};
}  // namespace engine
