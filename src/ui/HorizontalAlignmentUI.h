#pragma once
// Arranges the active direct children of its object in rows of columns, by their
// anchored positions (canvas units), as a panel of icons or slots.
//
// Places: cellDistance is both the column pitch and the row pitch (rows go down);
// each column also rises by yOffset. A row holds 10 cells, or, when the children would
// be wider than maxContainerWidth (|cellDistance| × count > maxContainerWidth > 0), as
// many whole cells as fit maxContainerWidth (at least one). For child i in row r and
// column c:
//   Left    (-maxContainerWidth / 2 + cellDistance c, yOffset c - cellDistance r);
//   Right   with k = cellsPerRow (r + 1) - 1 - i, the cells counted from the row's right
//           end: (maxContainerWidth / 2 - cellDistance k, -yOffset k - cellDistance r);
//           a short last row keeps the places of a full row's first cells;
//   Center  (cellDistance c - X / 2, yOffset c - cellDistance r + yOffset), where X is
//           cellDistance × the column of the last child of all in Align(), and of the
//           last child of the same row in AlignByTweener (there each row is centred).
//
// Children are the object's direct children whose own active flag is set, in order;
// an inactive child is left where it is and a child activated later is arranged from
// the next call. A child without a RectTransform takes its turn but is not moved.
//
// Align() places the children at once. AlignByTweener(onFinish) moves them in a
// straight line from where they are over tweenTime seconds of scaled game time
// (starting in the same call with the current frame's time), then waits tweenTime
// seconds more and calls onFinish. A new AlignByTweener stops a move still running,
// and that move's onFinish is never called; so is it when the object is deactivated
// or destroyed. With tweenTime <= 0 the children arrive at once.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "ui/MyAlignment.h"

namespace Engine {
class RectTransform;
}  // namespace Engine

namespace Utilities::Components {

class HorizontalAlignmentUI : public MyAlignment {
public:
    enum class Alignment { Left = 0, Right = 1, Center = 2 };

    // Level data.
    float maxContainerWidth = 0.0f;  // canvas units; 0 or less: always 10 cells per row
    Alignment alignmentType = Alignment::Left;
    float cellDistance = 0.0f;       // canvas units between columns and between rows
    float tweenTime = 0.25f;         // seconds
    bool autoWhenStart = false;      // Align() when the component starts
    float yOffset = 0.0f;            // canvas units each column rises

    void Align() override;
    void AlignByTweener(std::function<void()> onFinish) override;

    void Start() override;

private:
    // Brings mChildren in step with the active children (see the header comment).
    void TrackChildren();
    // The places of `count` children; `centreEachRow` selects AlignByTweener's Center.
    std::vector<Engine::Vector2> Places(int count, bool centreEachRow) const;
    int CellsPerRow(int count) const;
    Engine::Routine Move(std::vector<Engine::Ref<Engine::RectTransform>> children, std::vector<Engine::Vector2> from,
                         std::vector<Engine::Vector2> to, float duration, std::function<void()> onFinish);

    std::vector<Engine::Ref<Engine::RectTransform>> mChildren;
    std::vector<bool> mIndexesChanged;
    std::vector<uint64_t> mChildrenId;  // the children's object ids, 0 for none yet
    Engine::RoutineHandle mMoveRoutine;
};

}  // namespace Utilities::Components
