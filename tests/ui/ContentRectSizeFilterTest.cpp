// ContentRectSizeFilter: the content wraps its children and the origin, centring moves
// the children without changing that size, and scrolling to a child brings it to the
// content's anchor point.
#include "ui/ContentRectSizeFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/LogCapture.h"
#include "platform/ui/UiStage.h"

using namespace Engine;
using Utilities::Components::ContentRectSizeFilter;

namespace {

// Builds a content with placed children inside a viewport and checks the sizes and positions that
// ContentRectSizeFilter gives them. A Child describes one item, by default pivoted and anchored at
// the middle; Scroll turns a list of them into UI elements, points the filter at the content and
// commits the world. Each test then calls one of the filter's operations on a fresh Scroll and
// compares the result with bounds worked out by hand. The bounds are measured from the children's
// anchor point, which is why the origin matters in the expected numbers.
struct Child {
    Vector2 position;
    Vector2 size;
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchor{0.5f, 0.5f};
};

// A 600 x 800 viewport at the screen's centre holding a content pinned at its centre,
// the filter on the viewport.
struct Scroll {
    UiTest::Stage stage;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    ContentRectSizeFilter* filter = nullptr;
    std::vector<RectTransform*> children;

    // The children must exist before the filter is first used, because it takes its list of them
    // only once. Each child's anchor serves as both minimum and maximum, so its size stays as
    // given when the content is resized.
    Scroll(const std::vector<Child>& items, Vector2 contentPivot = {0.5f, 0.5f}, Vector2 bonus = {}) {
        viewport = stage.Element("Viewport", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 800});
        content = stage.Element("Content", viewport->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, contentPivot, {0, 0}, {400, 800});
        for (size_t i = 0; i < items.size(); ++i) {
            const Child& c = items[i];
            children.push_back(stage.Element("Item" + std::to_string(i), content->gameObject(), c.anchor, c.anchor, c.pivot,
                                             c.position, c.size));
        }
        filter = viewport->gameObject()->AddComponent<ContentRectSizeFilter>();
        filter->m_Content = content;
        filter->m_ContentSizeBonus = bonus;
        stage.world.Commit();
    }
};

// Compares within a thousandth of a unit, since the expected values pass through float sums of
// pivots, anchors and sizes.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Two children on both sides of the origin: A's corners (50, 0)..(150, 100), B's
// (-200, -100)..(-150, -50).
const std::vector<Child> kTwo = {{{100, 50}, {100, 100}}, {{-200, -100}, {50, 50}, {0, 0}}};

TEST(ContentRectSizeFilter, AutoSizeWrapsTheChildrenAndTheOrigin) {
    struct Case {
        const char* name;
        std::vector<Child> children;
        Vector2 bonus;
        Vector2 botLeft, topRight;
    };
    // Bounds begin at the origin and grow to take in each child's corners. The single child spans
    // (250, 250)..(350, 350), yet the result is 350 x 350 and not 100 x 100. For kTwo the bounds
    // are 350 x 200, and the bonus makes the content 370 x 210.
    const std::vector<Case> cases = {
        {"both sides, with a bonus", kTwo, {20, 10}, {-200, -100}, {150, 100}},
        {"one child up and right: the origin still counts", {{{300, 300}, {100, 100}}}, {}, {0, 0}, {350, 350}},
        {"no children: the bonus alone", {}, {30, 40}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        Scroll s(c.children, {0.5f, 0.5f}, c.bonus);
        s.filter->AutoSize();
        ExpectNear(s.filter->childBotLeft(), c.botLeft, std::string(c.name) + ", bottom-left");
        ExpectNear(s.filter->childTopRight(), c.topRight, std::string(c.name) + ", top-right");
        // The bonus goes into the content's size only; the two corners checked above stay those of
        // the children and the origin.
        ExpectNear(s.content->size(), c.topRight - c.botLeft + c.bonus, std::string(c.name) + ", size");
    }
}

TEST(ContentRectSizeFilter, AStretchedContentGetsTheWrappedSizeToo) {
    Scroll s(kTwo, {0, 1}, {20, 10});
    s.content->anchorMin = {0, 1};
    // With these anchors the width is 600 plus the size delta, so a width of 370 needs a delta of
    // -230. Writing 370 as the delta would give 970. The height has point anchors and takes its
    // 210 directly.
    s.content->anchorMax = {1, 1};  // stretched across the 600 of the viewport
    s.filter->AutoSize();
    ExpectNear(s.content->size(), {370, 210}, "rect size");
}

TEST(ContentRectSizeFilter, ChildrenAreTakenOnceOnFirstUse) {
    Scroll s(kTwo);
    s.filter->AutoSize();
    // Had this child been counted, its corner at (2005, 2005) would have stretched the content far
    // beyond the 350 x 200 expected below.
    s.stage.Element("Late", s.content->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {2000, 2000}, {10, 10});
    s.stage.world.Commit();
    s.filter->AutoSize();
    ExpectNear(s.content->size(), {350, 200}, "a child added later does not count");
}

TEST(ContentRectSizeFilter, RepositionCentresTheBoundsAndKeepsTheSize) {
    // The children are placed by their own anchors in the content's middle, so the content's pivot
    // must make no difference to the results.
    for (Vector2 pivot : {Vector2{0, 1}, Vector2{0.5f, 0.5f}, Vector2{1, 0}}) {
        const std::string what = "content pivot (" + std::to_string(pivot.x) + ", " + std::to_string(pivot.y) + ")";
        Scroll s(kTwo, pivot, {20, 10});
        // Called without AutoSize first: repositioning has to measure the bounds and set the size
        // by itself. Both children move by (25, 0), so the bounds become (-175, -100)..(175, 100),
        // still 350 x 200 before the bonus.
        s.filter->RepositionChildren();
        // The bounds' middle (-25, 0) moves to the origin.
        ExpectNear(s.children[0]->anchoredPosition(), {125, 50}, what + ", A");
        ExpectNear(s.children[1]->anchoredPosition(), {-175, -100}, what + ", B");
        ExpectNear(s.filter->childBotLeft(), {-175, -100}, what + ", bottom-left");
        ExpectNear(s.filter->childTopRight(), {175, 100}, what + ", top-right");
        ExpectNear(s.content->size(), {370, 210}, what + ", size");
    }
}

// A vertical list pinned to the content's top-left corner; scrolling to an item puts
// that item at the viewport's centre less the offset, whatever the content's pivot.
TEST(ContentRectSizeFilter, MoveContentToChildBringsTheChildToTheAnchorPoint) {
    std::vector<Child> list;
    // The items' centres lie at y = -60, -180, -300 and -420 below the content's top edge, 120
    // apart.
    for (int i = 0; i < 4; ++i) list.push_back({{70, -60 - 120.0f * static_cast<float>(i)}, {100, 100}, {0.5f, 0.5f}, {0, 1}});
    for (Vector2 pivot : {Vector2{0, 1}, Vector2{0.5f, 0.5f}}) {
        for (int index : {0, 2, 3}) {
            const std::string what = "pivot " + std::to_string(pivot.x) + ", item " + std::to_string(index);
            Scroll s(list, pivot);
            s.filter->m_ChildPosOffset = {10, -30};
            // The flag is true for items 0 and 2 and false for 3; the place reached must be right
            // with either value.
            s.filter->MoveContentToChild(index, index % 2 == 0);
            // World positions are read next, so the layout has to be brought up to date after the
            // content has moved.
            s.stage.ui->Layout();
            const Vector3 child = s.children[static_cast<size_t>(index)]->transform().position();
            // Viewport and items all have their pivot in the middle, so these transform positions
            // are their centres and the difference is directly the item's distance from the
            // viewport's centre.
            const Vector3 centre = s.viewport->transform().position();
            ExpectNear({child.x - centre.x, child.y - centre.y}, {-10, 30}, what);
        }
    }
}

TEST(ContentRectSizeFilter, AnInvalidIndexIsLoggedAndChangesNothing) {
    // One index below the range, the first one past the two children, and one well beyond.
    for (int index : {-1, 2, 7}) {
        Scroll s(kTwo);
        // Moved off its starting place (0, 0), so that a call which wrongly reset the content to
        // zero would be noticed too.
        s.content->anchoredPosition({5, 6});
        LogCapture log;
        s.filter->MoveContentToChild(index, false);
        EXPECT_TRUE(log.HasFragment(LogLevel::Error, "Index is invalid")) << index;
        EXPECT_EQ(s.content->anchoredPosition(), (Vector2{5, 6})) << index;
    }
}

}  // namespace
