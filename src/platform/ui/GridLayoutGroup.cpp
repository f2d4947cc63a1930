/*
 * Arranges child rectangles in a grid by computing how many columns and rows are used, aligning
 * that block in the padded rect, then pinning each child to its cell. SetLayout drives the work:
 * it gathers the children, asks CellCounts for the used grid, which in turn limits the raw
 * capacity from GridSize. Nothing is cached, so each pass follows the current children, rect and
 * settings.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {

// Rounds up, so 7 children at 3 a row need 3 rows; a divisor of zero or less gives 0.
int CeilDiv(int n, int d) { return d > 0 ? (n + d - 1) / d : 0; }

// Keeps the order of the siblings, which decides the cells. Skipped children leave no gap, as they
// get no index.
std::vector<RectTransform*> LaidOutChildren(const GameObject& go) {
    std::vector<RectTransform*> out;
    for (Transform* c : go.transform().children()) {
        GameObject* child = c->gameObject();
        if (!child->activeSelf() || child->IsDestroying()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

}  // namespace

void GridLayoutGroup::GridSize(int n, float width, float height, int& cx, int& cy) const {
    if (constraint == Constraint::FixedColumnCount) {
        cx = std::max(1, constraintCount);
        cy = CeilDiv(n, cx);
    } else if (constraint == Constraint::FixedRowCount) {
        cy = std::max(1, constraintCount);
        cx = CeilDiv(n, cy);
    } else {
        float px = cellSize.x + spacing.x, py = cellSize.y + spacing.y;
        // A row of k cells has k - 1 gaps, so one spacing is added to the width before dividing by
        // cell plus spacing. Cells of 100 with spacing 10 in 320 units without padding give 330 /
        // 110 = 3. The 0.001 keeps rounding errors from losing a cell that fits exactly. A step of
        // zero or less would break the division, so it counts as unlimited and CellCounts cuts it
        // down.
        cx = px <= 0 ? INT_MAX : std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / px)));
        cy = py <= 0 ? INT_MAX : std::max(1, static_cast<int>(std::floor((height - padding.vertical() + spacing.y + 0.001f) / py)));
    }
}

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
    columns = rows = 0;
    RectTransform* rt = GetComponent<RectTransform>();
    if (n <= 0 || !rt) return;
    RectF r = rt->rect();
    int cx = 1, cy = 1;
    GridSize(n, r.width(), r.height(), cx, cy);
    if (startAxis == Axis::Horizontal) {
        // Limits the grid to what the children can use, so alignment ignores empty cells: 2
        // children with room for 3 columns count as 2 columns.
        columns = std::clamp(cx, 1, n);
        rows = std::clamp(cy, 1, std::max(1, CeilDiv(n, columns)));
    } else {
        rows = std::clamp(cy, 1, n);
        columns = std::clamp(cx, 1, std::max(1, CeilDiv(n, rows)));
    }
}

void GridLayoutGroup::SetLayout() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    std::vector<RectTransform*> children = LaidOutChildren(*gameObject());
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = 0, rows = 0;
    CellCounts(n, columns, rows);
    // At least 1 here, since the rect exists and n is positive, so the divisions below are valid.
    const int perMainAxis = startAxis == Axis::Horizontal ? columns : rows;
    const RectF r = rt->rect();
    Vector2 required{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    // The space left over is shared out by the alignment: a block of 320 in a padded width of 400
    // leaves 80, and a fraction of 0.5 starts it 40 in. A block larger than the area makes this
    // negative and can start before the padding.
    float startX = padding.left + (r.width() - required.x - padding.horizontal()) * HorizontalFraction(childAlignment);
    float startY = padding.top + (r.height() - required.y - padding.vertical()) * VerticalFraction(childAlignment);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int px = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int py = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Filling from the right or bottom mirrors the cell index within the used block. With 3
        // columns filled horizontally, child 3 has column 0 and row 1, and mirroring moves it to
        // column 2.
        if (fromRight) px = columns - 1 - px;
        if (fromBottom) py = rows - 1 - py;
        RectTransform* c = children[static_cast<size_t>(i)];
        c->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, startX + (cellSize.x + spacing.x) * px, cellSize.x);
        // Measured from the top edge, so larger row numbers lie lower.
        c->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, startY + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

STICKDUO_ENUM(GridLayoutGroup::Corner,
              {"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
              {"UpperRight", GridLayoutGroup::Corner::UpperRight},
              {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
              {"LowerRight", GridLayoutGroup::Corner::LowerRight});

STICKDUO_ENUM(GridLayoutGroup::Axis,
              {"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical});

STICKDUO_ENUM(GridLayoutGroup::Constraint,
              {"Flexible", GridLayoutGroup::Constraint::Flexible},
              {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
              {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount});

// GridSize reads constraintCount only for the two fixed constraints and raises values below 1 to
// 1.
STICKDUO_COMPONENT(GridLayoutGroup) {
    type.Field(FIELD(padding))
        .Field(FIELD(cellSize))
        .Field(FIELD(spacing))
        .Field(FIELD(startCorner))
        .Field(FIELD(startAxis))
        .Field(FIELD(childAlignment))
        .Field(FIELD(constraint))
        .Field(FIELD(constraintCount));
}

}  // namespace Engine
