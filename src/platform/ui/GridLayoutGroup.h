#pragma once
// Places the active children (with a RectTransform) of its object in a grid of
// cellSize cells with `spacing` between them, inside the rect less `padding`, during
// the layout pass. Children are pinned to the top-left of the rect (anchors (0, 1)),
// sized to the cell, their pivots kept.
//
// Filling: from startCorner along startAxis (Horizontal: rows across first), wrapping
// after as many cells as fit the padded width (or height), or after constraintCount
// columns (FixedColumnCount) or rows (FixedRowCount). The block of used cells is
// placed in the padded area by childAlignment (UpperLeft: against the top-left
// padding).
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

namespace Engine {

class RectTransform;

class GridLayoutGroup : public Component {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    RectOffset padding;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Places the children now (the layout pass calls it before laying them out).
    void SetLayout();
    // Columns and rows used for `childCount` children in the current rect.
    void CellCounts(int childCount, int& columns, int& rows) const;

private:
    void GridSize(int n, float width, float height, int& cellsX, int& cellsY) const;
};

}  // namespace Engine
