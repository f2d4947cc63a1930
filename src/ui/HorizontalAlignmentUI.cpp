/*
 * Lays out the object's active children in rows of evenly spaced cells, aligned left, right or
 * centred. Both ways of aligning first bring the tracked children up to date and then ask Places
 * for one target per child. Align sets the targets at once, while AlignByTweener hands them to a
 * coroutine that blends towards them frame by frame. The three tracking lists run in parallel by
 * index, so they must grow and shrink together.
 */
#include "ui/HorizontalAlignmentUI.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Utilities::Components {

void HorizontalAlignmentUI::Start() {
    if (autoWhenStart) Align();
}

void HorizontalAlignmentUI::TrackChildren() {
    std::vector<Engine::Transform*> active;
    // Tests the child's own flag only, so inactive children take up no cell, and an inactive
    // parent does not empty the layout.
    for (Engine::Transform* child : transform().children())
        if (child->gameObject()->activeSelf()) active.push_back(child);

    for (size_t i = 0; i < active.size(); ++i) {
        if (i >= mChildren.size()) {
            mChildren.emplace_back();
            mIndexesChanged.push_back(true);
            mChildrenId.push_back(0);
        }
        const uint64_t id = active[i]->gameObject()->GetInstanceID();
        // Slots are compared by position, so a reorder counts as a change: ids 7, 9 becoming 9, 7
        // mark both slots for a new lookup.
        if (id != mChildrenId[i]) {
            mChildrenId[i] = id;
            mIndexesChanged[i] = true;
        } else {
            mIndexesChanged[i] = false;
        }
    }
    // Going from the end keeps the lower indexes valid while erasing. With five tracked and three
    // active, slots 4 and 3 go and then 2 to 0 are refreshed.
    for (size_t i = mChildren.size(); i-- > 0;) {
        if (i >= active.size()) {
            mChildren.erase(mChildren.begin() + static_cast<std::ptrdiff_t>(i));
            mIndexesChanged.erase(mIndexesChanged.begin() + static_cast<std::ptrdiff_t>(i));
            mChildrenId.erase(mChildrenId.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (mIndexesChanged[i] || !mChildren[i]) {
            // A child without a RectTransform leaves its slot empty, yet it still takes up a cell.
            mChildren[i] = active[i]->gameObject()->GetComponent<Engine::RectTransform>();
            mIndexesChanged[i] = false;
        }
    }
}

int HorizontalAlignmentUI::CellsPerRow(int count) const {
    int perRow = 10;
    // Six cells 120 apart need 720, so a width of 500 gives 4 per row, while three need 360 and
    // keep the default of 10. A cellDistance of 0 never passes this test, so the division below
    // cannot be by zero.
    if (std::fabs(cellDistance * static_cast<float>(count)) > maxContainerWidth && maxContainerWidth > 0.0f)
        perRow = static_cast<int>(std::fabs(maxContainerWidth / cellDistance));
    // A cell wider than the container would give 0, and Places divides by this number.
    return std::max(perRow, 1);
}

std::vector<Engine::Vector2> HorizontalAlignmentUI::Places(int count, bool centreEachRow) const {
    const int perRow = CellsPerRow(count);
    std::vector<Engine::Vector2> places(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = i - perRow * row;
        const float c = static_cast<float>(column), r = static_cast<float>(row);
        Engine::Vector2& p = places[static_cast<size_t>(i)];
        switch (alignmentType) {
            case Alignment::Left:
                p = {-0.5f * maxContainerWidth + cellDistance * c, yOffset * c - cellDistance * r};
                break;
            case Alignment::Right: {
                // Counts cells back from the right end of the row. With 4 per row, child 3 gets 0
                // and sits on the right edge, and child 0 gets 3.
                const float k = static_cast<float>(perRow * (row + 1) - 1 - i);
                p = {0.5f * maxContainerWidth - cellDistance * k, -yOffset * k - cellDistance * r};
                break;
            }
            case Alignment::Center:
                // Rows start at x = 0 here; the second pass below shifts them to the left.
                p = {cellDistance * c, yOffset * c - cellDistance * r};
                break;
        }
    }
    if (alignmentType != Alignment::Center || count == 0) return places;

    const std::vector<Engine::Vector2> firstStep = places;
    for (int i = 0; i < count; ++i) {
        // Picks the child whose x is halved for the shift. With 4 per row, six children and a
        // distance of 100, centring each row shifts the first by -150 and the second by -50;
        // otherwise all use the last child's x and shift by -50. With a single row both choices
        // agree.
        const int last = centreEachRow ? std::min(perRow * (i / perRow + 1), count) - 1 : count - 1;
        places[static_cast<size_t>(i)] += Engine::Vector2{-0.5f * firstStep[static_cast<size_t>(last)].x, yOffset};
    }
    return places;
}

void HorizontalAlignmentUI::Align() {
    TrackChildren();
    const std::vector<Engine::Vector2> places = Places(static_cast<int>(mChildren.size()), false);
    for (size_t i = 0; i < mChildren.size(); ++i)
        if (Engine::RectTransform* child = mChildren[i].Get()) child->anchoredPosition(places[i]);
}

void HorizontalAlignmentUI::AlignByTweener(std::function<void()> onFinish) {
    TrackChildren();
    std::vector<Engine::Vector2> from(mChildren.size());
    for (size_t i = 0; i < mChildren.size(); ++i)
        if (Engine::RectTransform* child = mChildren[i].Get()) from[i] = child->anchoredPosition();
    std::vector<Engine::Vector2> to = Places(static_cast<int>(mChildren.size()), true);
    // Two moves at once would both write the same children. The start positions were read above,
    // so the new move goes on from where the children are now.
    if (mMoveRoutine.IsRunning()) StopCoroutine(mMoveRoutine);
    mMoveRoutine = StartCoroutine(Move(mChildren, std::move(from), std::move(to), tweenTime, std::move(onFinish)));
}

// The parameters are taken by value because the coroutine outlives the call; its own list also
// keeps matching from and to when the tracked children change.
Engine::Routine HorizontalAlignmentUI::Move(std::vector<Engine::Ref<Engine::RectTransform>> children,
                                            std::vector<Engine::Vector2> from, std::vector<Engine::Vector2> to,
                                            float duration, std::function<void()> onFinish) {
    float clock = 0.0f;
    for (;;) {
        // Capping the clock makes the last step land exactly on the target. A duration of 0.5 with
        // frames of 0.2 gives t = 0.4, 0.8, 1; a duration of 0 lands in the first step.
        clock = std::min(clock + Engine::Time::deltaTime(), duration);
        const float t = duration > 0.0f ? std::clamp(clock / duration, 0.0f, 1.0f) : 1.0f;
        for (size_t i = 0; i < children.size(); ++i)
            if (Engine::RectTransform* child = children[i].Get())
                child->anchoredPosition(Engine::Vector2::Lerp(from[i], to[i], t));
        if (t >= 1.0f) break;
        co_await Engine::NextFrame();
    }
    // This wait starts after the children have arrived, so with a duration of 0.5 onFinish runs
    // about one second after the move began.
    co_await Engine::WaitForSeconds(duration);
    if (onFinish) onFinish();
}

STICKDUO_ENUM(HorizontalAlignmentUI::Alignment,
              {"Left", HorizontalAlignmentUI::Alignment::Left},
              {"Right", HorizontalAlignmentUI::Alignment::Right},
              {"Center", HorizontalAlignmentUI::Alignment::Center});

STICKDUO_COMPONENT(HorizontalAlignmentUI, "MyAlignment") {
    type.Field(FIELD(maxContainerWidth))
        .Field(FIELD(alignmentType))
        .Field(FIELD(cellDistance))
        .Field(FIELD(tweenTime))
        .Field(FIELD(autoWhenStart))
        .Field(FIELD(yOffset));
}

}  // namespace Utilities::Components
