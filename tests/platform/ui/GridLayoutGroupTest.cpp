// Where a grid puts its children for each start corner, axis, constraint and alignment.
#include "platform/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiStage.h"

using namespace Engine;
using UiTest::Stage;

namespace {

// Lays out five cells in one fixed grid and compares a chosen cell's bottom-left corner with a
// position worked out by hand. Each table row sets the grid's start corner, axis, constraint and
// alignment on a fresh stage, and the corner is read only after a layout pass has placed the
// cells. The grid covers x 40 to 1040 and y 560 to 1360. Padding leaves x 70 to 1030 and y 560 to
// 1320 for cells, which repeat every 220 across and 110 down.
struct GridCase {
    const char* what;
    // Decides which slot the first child takes. From the upper right with three columns, child 0
    // goes to the third column, at 70 + 2 x 220 = 510.
    GridLayoutGroup::Corner corner;
    // Decides which way the slots fill. Going down first with three columns and two rows, child 3
    // lands in the second column, second row.
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Constraint constraint;
    // Columns or rows, depending on the constraint. The flexible row passes 0 and gets its columns
    // from the width: four cells take 860 of the 960 available, and a fifth would need 1080.
    int count;
    // Moves the block of cells as a whole. Two columns and three rows measure 420 x 320, so
    // centring them in 960 x 760 puts the left edge at 70 + 270 = 340.
    TextAnchor alignment;
    int child;
    Vector2 bottomLeft;  // of that child, screen pixels (1080 x 1920, the grid centred)
};

// A 1000 x 800 grid of 5 cells of 200 x 100, spacing (20, 10), padding l 30 r 10 t 40 b 0.
const GridCase kCases[] = {
    {"rows first from the top-left", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
     GridLayoutGroup::Constraint::FixedColumnCount, 3, TextAnchor::UpperLeft, 4, {290, 1110}},
    {"first cell at the top-left padding", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
     GridLayoutGroup::Constraint::FixedColumnCount, 3, TextAnchor::UpperLeft, 0, {70, 1220}},
    {"from the top-right", GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Horizontal,
     GridLayoutGroup::Constraint::FixedColumnCount, 3, TextAnchor::UpperLeft, 0, {510, 1220}},
    {"from the bottom-left", GridLayoutGroup::Corner::LowerLeft, GridLayoutGroup::Axis::Horizontal,
     GridLayoutGroup::Constraint::FixedColumnCount, 3, TextAnchor::UpperLeft, 0, {70, 1110}},
    {"columns first", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical,
     GridLayoutGroup::Constraint::FixedColumnCount, 3, TextAnchor::UpperLeft, 3, {290, 1110}},
    {"columns first, last one", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical,
     GridLayoutGroup::Constraint::FixedColumnCount, 3, TextAnchor::UpperLeft, 4, {510, 1220}},
    {"two columns centred", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
     GridLayoutGroup::Constraint::FixedColumnCount, 2, TextAnchor::MiddleCenter, 0, {340, 1000}},
    {"one row", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
     GridLayoutGroup::Constraint::FixedRowCount, 1, TextAnchor::UpperLeft, 4, {950, 1220}},
    {"as many as fit the width", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
     GridLayoutGroup::Constraint::Flexible, 0, TextAnchor::UpperLeft, 4, {70, 1110}},
};

struct GridStage {
    Stage stage;
    GridLayoutGroup* grid = nullptr;
    std::vector<RectTransform*> cells;
    GridStage() {
        RectTransform* rt = stage.Element("Grid", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 800});
        grid = rt->gameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize = {200, 100};
        grid->spacing = {20, 10};
        grid->padding = {30, 10, 40, 0};
        // The cells start at 10 x 10 with centred anchors, so a correct size and place can only
        // come from the grid.
        for (int i = 0; i < 5; ++i)
            cells.push_back(stage.Element("Cell" + std::to_string(i), rt->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                          {0.5f, 0.5f}, {0, 0}, {10, 10}));
        stage.world.Commit();
    }
    // Runs the layout before each read, so grid settings changed since the last call take effect.
    // Corner 0 is the bottom-left one.
    Vector2 BottomLeft(int i) {
        stage.ui->Layout();
        Vector3 c[4];
        cells[static_cast<size_t>(i)]->GetWorldCorners(c);
        return {c[0].x, c[0].y};
    }
};

TEST(GridLayoutGroup, PlacesChildrenByCornerAxisConstraintAndAlignment) {
    for (const GridCase& c : kCases) {
        // A new stage for each row keeps one case's settings and placements out of the next.
        GridStage g;
        g.grid->startCorner = c.corner;
        g.grid->startAxis = c.axis;
        g.grid->constraint = c.constraint;
        g.grid->constraintCount = c.count;
        g.grid->childAlignment = c.alignment;
        Vector2 bl = g.BottomLeft(c.child);
        EXPECT_NEAR(bl.x, c.bottomLeft.x, 0.01f) << c.what;
        EXPECT_NEAR(bl.y, c.bottomLeft.y, 0.01f) << c.what;
        EXPECT_EQ(g.cells[static_cast<size_t>(c.child)]->size(), (Vector2{200, 100})) << c.what;
    }
}

TEST(GridLayoutGroup, InactiveChildrenAreSkippedAndThePivotIsKept) {
    GridStage g;
    g.grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.grid->constraintCount = 3;
    g.cells[1]->gameObject()->SetActive(false);
    EXPECT_EQ(g.BottomLeft(2), (Vector2{290, 1220})) << "the third cell moves up to the second place";
    int columns = 0, rows = 0;
    // The count is passed in: four active children in three columns need two rows.
    g.grid->CellCounts(4, columns, rows);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(rows, 2);
    // With a top-left pivot the cell needs a different position to cover the same area. The grid
    // must allow for that and leave the pivot as it was set.
    g.cells[0]->pivot = {0, 1};
    EXPECT_EQ(g.BottomLeft(0), (Vector2{70, 1220}));
    EXPECT_EQ(g.cells[0]->pivot, (Vector2{0, 1}));
}

}  // namespace
