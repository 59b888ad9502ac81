/*
 * Checks where layout components put the children of a widget and how large they make the widget
 * itself. Each test builds a container on a canvas, sets the layout's fields, calls frame() so
 * that the layout runs, and compares rectangles on the screen through boxOf() and expectBox().
 * Changing a field has no effect on those rectangles until the next frame(). The grid cases also
 * ask the layout for its number of columns and rows.
 */
#include <gtest/gtest.h>

#include "engine/ui/grid_layout.hpp"
#include "engine/ui/horizontal_layout.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

/// A child's rectangle in canvas units (1 px a unit at 1280 × 720): centre and size.
struct Box {
    Vec2 centre;
    Vec2 size;
};

// Carries two opposite corners to the screen and takes their middle and difference. That is the
// true box only for a widget that is not rotated.
Box boxOf(const GameObject& o) {
    const auto* rt = o.getComponent<RectTransform>();
    const Vec2 low = rt->screenFromLocal().apply(rt->rect().min);
    const Vec2 high = rt->screenFromLocal().apply(rt->rect().max());
    return {(low + high) * 0.5f, high - low};
}

void expectBox(const GameObject& o, Box expected) {
    const Box b = boxOf(o);
    EXPECT_NEAR(b.centre.x, expected.centre.x, 1e-3f) << o.name;
    EXPECT_NEAR(b.centre.y, expected.centre.y, 1e-3f) << o.name;
    EXPECT_NEAR(b.size.x, expected.size.x, 1e-3f) << o.name;
    EXPECT_NEAR(b.size.y, expected.size.y, 1e-3f) << o.name;
}

using HorizontalLayoutTest = UiFixture;

// A row at the bottom-left corner of the canvas, 400 × 100, padded 10 left and 5 top.
TEST_F(HorizontalLayoutTest, Children_SideBySideInOrder_AlignedAndFitted) {
    GameObject& row = makeWidget(makeCanvas(), "Row", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 100}});
    auto* layout = row.addComponent<HorizontalLayout>();
    layout->spacing = 20.0f;
    layout->padding.left = 10.0f;
    layout->padding.top = 5.0f;
    // The anchors and the offset of 300 would put A far from the row's start; the layout must
    // override them. Its centre belongs at x = 10 + 50 and, in the 95 units left below the
    // padding, at y = 47.5.
    GameObject& a = makeWidget(row, "A", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {100, 40}});
    // Counted by mistake, this child would push B to the right by 500 plus a gap of 20.
    GameObject& hidden = makeWidget(row, "Hidden", {.size = {500, 40}});
    hidden.setActive(false);
    GameObject& b = makeWidget(row, "B", {.pivot = {0, 1}, .size = {50, 20}});
    frame();
    expectBox(a, {{60, 47.5f}, {100, 40}});
    // An inactive child takes no room; a child's pivot does not move its cell.
    expectBox(b, {{155, 47.5f}, {50, 20}});

    // B's top now meets the padding, so its centre is at 100 - 5 - 10 = 85. The width still holds,
    // as only the vertical alignment changed.
    layout->childAlignment = VerticalAlignment::Upper;
    layout->fitContent = true;
    frame();
    expectBox(b, {{155, 85}, {50, 20}});
    EXPECT_NEAR(boxOf(row).size.x, 180.0f, 1e-3f) << "10 + 100 + 20 + 50";

    // Children now take the full height inside the padding, 100 - 5 = 95, in place of their own
    // 40.
    layout->controlChildHeight = true;
    frame();
    expectBox(a, {{60, 47.5f}, {100, 95}});
}

struct GridCase {
    const char* name;
    GridAxis startAxis;
    GridConstraint constraint;
    // A fixed constraint treats 0 as 1. The cases go up to 2147483647, where rounding up with
    // children + count - 1 in int would overflow.
    int constraintCount;
    int children;
    GridLayout::Shape shape;
    // For example, child 4 in three columns filled row by row is in column 1 of row 1, centred at
    // x = 5 + 110 + 50 = 165 and y = 245 - 5 - 60 - 25 = 155.
    int probe;         // a child whose cell is checked
    Vec2 probeCentre;  // units, canvas frame
};

class GridLayoutTest : public UiFixture, public ::testing::WithParamInterface<GridCase> {};

// A 330 × 245 grid at the canvas's bottom-left corner: cells 100 × 50, 10 apart, padded 5 on every side;
// three columns or four rows fit.
TEST_P(GridLayoutTest, ChildrenFillCellsFromTheUpperLeft) {
    const GridCase& c = GetParam();
    // The last cell needs no gap after it, so one gap is added before dividing: (320 + 10) / 110 =
    // 3 columns and (235 + 10) / 60, rounded down, = 4 rows.
    GameObject& grid = makeWidget(makeCanvas(), "Grid", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {330, 245}});
    auto* layout = grid.addComponent<GridLayout>();
    layout->cellSize = {100, 50};
    layout->spacing = {10, 10};
    layout->padding = {5, 5, 5, 5};
    layout->startAxis = c.startAxis;
    layout->constraint = c.constraint;
    layout->constraintCount = c.constraintCount;
    std::vector<GameObject*> cells;
    for (int i = 0; i < c.children; ++i) cells.push_back(&makeWidget(grid, "Cell" + std::to_string(i), {}));
    frame();
    // The size passed here must match the widget's, or the shape would not describe the cells that
    // frame() placed.
    const GridLayout::Shape shape = layout->shapeFor(c.children, {330, 245});
    EXPECT_EQ(shape.columns, c.shape.columns);
    EXPECT_EQ(shape.rows, c.shape.rows);
    expectBox(*cells[static_cast<std::size_t>(c.probe)], {c.probeCentre, {100, 50}});
}

// Column k's centre x = 5 + 110k + 50; row r's centre y = 245 - 5 - 60r - 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayoutTest,
    ::testing::Values(
        GridCase{"FlexibleRows_ThreeColumnsFit", GridAxis::Horizontal, GridConstraint::Flexible, 0, 7, {3, 3}, 4, {165, 155}},
        GridCase{"FlexibleColumns_FourRowsFit", GridAxis::Vertical, GridConstraint::Flexible, 0, 7, {2, 4}, 5, {165, 155}},
        GridCase{"FewerChildrenThanFit", GridAxis::Horizontal, GridConstraint::Flexible, 0, 2, {2, 1}, 1, {165, 215}},
        GridCase{"FixedColumns_RowByRow", GridAxis::Horizontal, GridConstraint::FixedColumnCount, 2, 5, {2, 3}, 4, {55, 95}},
        GridCase{"FixedColumns_ColumnByColumn", GridAxis::Vertical, GridConstraint::FixedColumnCount, 2, 5, {2, 3}, 4, {165, 155}},
        GridCase{"OneFixedRow_AStrip", GridAxis::Horizontal, GridConstraint::FixedRowCount, 1, 127, {127, 1}, 126, {13915, 215}},
        GridCase{"CountBelowOneMeansOne", GridAxis::Horizontal, GridConstraint::FixedColumnCount, 0, 3, {1, 3}, 2, {55, 95}},
        GridCase{"HugeCountIsOneRow", GridAxis::Horizontal, GridConstraint::FixedColumnCount, 2147483647, 3, {2147483647, 1}, 2, {275, 215}}),
    [](const auto& info) { return std::string(info.param.name); });

using GridFit = UiFixture;

TEST_F(GridFit, FitContent_GrowsAcrossTheStartAxis) {
    // The height of 10 is too small for even one cell, so the grid has to grow. The width fits
    // (330 + 10) / 110 = 3 whole columns, and seven children then need three rows.
    GameObject& grid = makeWidget(makeCanvas(), "Grid", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {330, 10}});
    auto* layout = grid.addComponent<GridLayout>();
    layout->cellSize = {100, 50};
    layout->spacing = {10, 10};
    layout->fitContent = true;
    for (int i = 0; i < 7; ++i) makeWidget(grid, "Cell" + std::to_string(i), {});
    frame();
    EXPECT_NEAR(boxOf(grid).size.y, 170.0f, 1e-3f) << "three rows of 50, two gaps of 10";
    EXPECT_NEAR(boxOf(grid).size.x, 330.0f, 1e-3f) << "the width is the one the columns were fitted to";
}

}  // namespace
}  // namespace engine::ui::testing
