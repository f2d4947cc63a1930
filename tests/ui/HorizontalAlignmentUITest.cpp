// HorizontalAlignmentUI: where each alignment puts its children, which children take
// part, and the timed move with its callback.
#include "ui/HorizontalAlignmentUI.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/ui/UiStage.h"

using namespace Engine;
using Utilities::Components::HorizontalAlignmentUI;
using Alignment = HorizontalAlignmentUI::Alignment;

namespace {

// Lays out rows of children with HorizontalAlignmentUI and compares their places with positions
// worked out by hand. Panel builds a container whose children are all parked at this far point, so
// a child the component did not move is easy to tell from one it placed. Align is checked for
// immediate placement, and AlignByTweener for the path, the arrival and the callback. The timed
// tests count frames of 1/60 s and depend on the global time scale, so that has to be back at 1
// when a test ends.
const Vector2 kAway{999, 999};

// A panel at the screen's centre with `count` 80 x 80 children, all parked at kAway.
struct Panel {
    UiTest::Stage stage;
    GameObject* panel = nullptr;
    HorizontalAlignmentUI* align = nullptr;
    std::vector<RectTransform*> children;

    // The children are created before the component and everything is committed together, so a
    // test can set the alignment fields and call Align straight away.
    explicit Panel(int count) {
        panel = stage.Element("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 400})->gameObject();
        for (int i = 0; i < count; ++i) Add("Item" + std::to_string(i));
        align = panel->AddComponent<HorizontalAlignmentUI>();
        align->cellDistance = 100;
        stage.world.Commit();
    }
    // A child added after construction needs a Commit by the caller. The list is only appended to,
    // so indices stay the same when a child is destroyed, but the entry of a destroyed child must
    // not be read any more.
    RectTransform* Add(const std::string& name) {
        RectTransform* rt = stage.Element(name, panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, kAway, {80, 80});
        children.push_back(rt);
        return rt;
    }
    Vector2 At(size_t i) const { return children[i]->anchoredPosition(); }
};

void ExpectPlacedNear(Vector2 actual, Vector2 expected, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

struct PlaceCase {
    const char* name;
    Alignment alignment;
    // Sets both the number of places in a row and where a row starts: with 500 and cells of 100,
    // five fit and Left begins at -250. With 0, or when all children would fit in one row, rows
    // are ten long; a width smaller than a cell still gives one child per row.
    float maxContainerWidth;
    // Used in both directions, as the step from column to column and as the drop from one row to
    // the next.
    float cellDistance;
    // The height added per column. Left counts columns from 0 at the left, Right counts down from
    // 0 at the right end, and Center starts with one whole step: offset 10 gives 10, 20, 30 over
    // three columns.
    float yOffset;
    int count;
    std::vector<std::pair<int, Vector2>> expected;  // child index, place
};

// Center shifts every row by half the column of the very last child. Three children in one row end
// in column 2, so they start at -100. Four children in rows of three end in column 0, so there is
// no shift and the first row runs 0, 100, 200.
TEST(HorizontalAlignmentUI, AlignPlacesChildrenByRowsAndColumns) {
    const std::vector<PlaceCase> cases = {
        {"left, 5 fit in 500", Alignment::Left, 500, 100, 0, 7,
         {{0, {-250, 0}}, {4, {150, 0}}, {5, {-250, -100}}, {6, {-150, -100}}}},
        {"left, 10 per row when the children fit", Alignment::Left, 2000, 100, 0, 12,
         {{9, {-100, 0}}, {10, {-1000, -100}}, {11, {-900, -100}}}},
        {"left, no width limit", Alignment::Left, 0, 100, 0, 12, {{9, {900, 0}}, {10, {0, -100}}}},
        {"left, each column rises by yOffset", Alignment::Left, 300, 100, 15, 4,
         {{0, {-150, 0}}, {2, {50, 30}}, {3, {-150, -100}}}},
        {"left, a cell wider than the container: one per row", Alignment::Left, 50, 100, 0, 2,
         {{0, {-25, 0}}, {1, {-25, -100}}}},
        {"right, a short row keeps a full row's first places", Alignment::Right, 500, 100, 0, 7,
         {{0, {-150, 0}}, {4, {250, 0}}, {5, {-150, -100}}, {6, {-50, -100}}}},
        {"right, yOffset counted from the right end", Alignment::Right, 300, 100, 10, 4,
         {{0, {-50, -20}}, {1, {50, -10}}, {2, {150, 0}}, {3, {-50, -120}}}},
        {"center, one row", Alignment::Center, 0, 100, 0, 3, {{0, {-100, 0}}, {1, {0, 0}}, {2, {100, 0}}}},
        {"center, rising columns", Alignment::Center, 0, 100, 10, 3, {{0, {-100, 10}}, {1, {0, 20}}, {2, {100, 30}}}},
        {"center, rows shifted by the last child's column", Alignment::Center, 300, 100, 0, 4,
         {{0, {0, 0}}, {2, {200, 0}}, {3, {0, -100}}}},
        {"center, a single child", Alignment::Center, 0, 100, 0, 1, {{0, {0, 0}}}},
    };
    // Only the children that show the rule are listed in a case; the first of a row, the last of a
    // row and the first of the next are usually enough.
    for (const PlaceCase& c : cases) {
        Panel p(c.count);
        p.align->alignmentType = c.alignment;
        p.align->maxContainerWidth = c.maxContainerWidth;
        p.align->cellDistance = c.cellDistance;
        p.align->yOffset = c.yOffset;
        p.align->Align();
        for (const auto& [index, place] : c.expected)
            ExpectPlacedNear(p.At(static_cast<size_t>(index)), place,
                             std::string(c.name) + ", child " + std::to_string(index));
    }
}

TEST(HorizontalAlignmentUI, OnlyActiveChildrenTakePlacesAndChangesArePickedUp) {
    // The alignment fields other than the cell distance keep their defaults, which place the
    // children from x = 0 rightwards in one row.
    Panel p(4);
    p.children[1]->gameObject()->SetActive(false);
    p.align->Align();
    ExpectPlacedNear(p.At(0), {0, 0}, "first");
    ExpectPlacedNear(p.At(1), kAway, "an inactive child keeps its place");
    ExpectPlacedNear(p.At(2), {100, 0}, "the next active child takes the second place");
    ExpectPlacedNear(p.At(3), {200, 0}, "last");

    p.children[1]->gameObject()->SetActive(true);
    p.align->Align();
    // Child 1 takes its old turn again, between 0 and 2, and does not go to the end of the row.
    for (size_t i = 0; i < 4; ++i)
        ExpectPlacedNear(p.At(i), {100.0f * static_cast<float>(i), 0}, "reactivated, child " + std::to_string(i));

    // A child destroyed and another added in its stead: the new one is moved, at its own turn.
    p.stage.world.Destroy(p.children[0]->gameObject());
    // Committed before the new child is made, so the destroyed one is really gone and the panel
    // again has four children, as many as before. A component that compared only the number of
    // children would miss the change.
    p.stage.world.Commit();
    RectTransform* added = p.Add("Late");
    p.stage.world.Commit();
    p.align->Align();
    ExpectPlacedNear(p.children[1]->anchoredPosition(), {0, 0}, "after a destroy, child 1 comes first");
    ExpectPlacedNear(p.children[3]->anchoredPosition(), {200, 0}, "child 3");
    ExpectPlacedNear(added->anchoredPosition(), {300, 0}, "the added child");

    // Fewer children than before: the remaining ones are still placed.
    p.children[2]->gameObject()->SetActive(false);
    // Leaves child 1 and the added one active, so the added child moves up from the fourth place
    // to the second.
    p.children[3]->gameObject()->SetActive(false);
    p.align->Align();
    ExpectPlacedNear(added->anchoredPosition(), {100, 0}, "two active children left");
}

TEST(HorizontalAlignmentUI, AlignsWhenItStartsOnlyIfAsked) {
    for (bool autoStart : {true, false}) {
        UiTest::Stage stage;
        GameObject* panel = stage.Element("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 200})->gameObject();
        RectTransform* a = stage.Element("A", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, kAway, {80, 80});
        RectTransform* b = stage.Element("B", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, kAway, {80, 80});
        auto* align = panel->AddComponent<HorizontalAlignmentUI>();
        // Two children end in column 1, so the row starts half a cell distance left of the middle:
        // 120 / 2 gives -60 and 60.
        align->alignmentType = Alignment::Center;
        align->cellDistance = 120;
        align->autoWhenStart = autoStart;
        // The first frame starts the component, so the fields have to be set before it. In the
        // other case the children must still be parked.
        stage.Frame();
        ExpectPlacedNear(a->anchoredPosition(), autoStart ? Vector2{-60, 0} : kAway, autoStart ? "auto" : "not auto");
        ExpectPlacedNear(b->anchoredPosition(), autoStart ? Vector2{60, 0} : kAway, autoStart ? "auto" : "not auto");
    }
}

// The move: from where the children are, straight to their places in tweenTime seconds of
// scaled time, then tweenTime more until the callback.
TEST(HorizontalAlignmentUI, TweenMovesLinearlyInScaledTimeThenCallsBack) {
    for (float timeScale : {1.0f, 0.5f}) {
        const std::string what = "time scale " + std::to_string(timeScale);
        Panel p(3);
        p.align->alignmentType = Alignment::Left;
        p.align->maxContainerWidth = 200;
        p.align->tweenTime = 0.25f;
        Time::timeScale(timeScale);
        p.stage.Frame();  // this frame's time is what the call's first step takes
        const float step = static_cast<float>(1.0 / 60.0) * timeScale;
        // 15 steps at scale 1 and 30 at half scale. Adding 0.5 rounds to the nearest whole number,
        // because a quotient just under 15 would otherwise be cut to 14.
        const int framesToArrive = static_cast<int>(0.25f / step + 0.5f);  // the call's step included

        int finished = 0;
        p.align->AlignByTweener([&finished] { ++finished; });
        // With 200 of width two fit a row: places (-100, 0), (0, 0), (-100, -100).
        const std::vector<Vector2> to = {{-100, 0}, {0, 0}, {-100, -100}};
        // The call has already taken one step, so pass number frame sees that many steps done. A
        // child covers about 1099 units to x = -100, some 73 per step at scale 1, so the tolerance
        // of 0.05 still catches a move that is one frame off.
        for (int frame = 1; frame < framesToArrive - 1; ++frame) {
            const float t = static_cast<float>(frame) * step / 0.25f;
            for (size_t i = 0; i < 3; ++i)
                ExpectPlacedNear(p.At(i), Vector2::Lerp(kAway, to[i], t), what + ", frame " + std::to_string(frame),
                                 0.05f);
            p.stage.Frame();
        }
        // The loop has run framesToArrive - 2 frames. One more completes the move and the second
        // is spare, in case summed float time falls just short of the end.
        p.stage.Frame();
        p.stage.Frame();
        for (size_t i = 0; i < 3; ++i) ExpectPlacedNear(p.At(i), to[i], what + ", arrived, child " + std::to_string(i));

        // The callback comes tweenTime after the arrival, once.
        for (int frame = 0; frame < framesToArrive - 2; ++frame) p.stage.Frame();
        EXPECT_EQ(finished, 0) << what << ", before the wait is over";
        for (int frame = 0; frame < 4; ++frame) p.stage.Frame();
        EXPECT_EQ(finished, 1) << what;
        for (int frame = 0; frame < 30; ++frame) p.stage.Frame();
        EXPECT_EQ(finished, 1) << what << ", once";
        // The time scale is global and outlives the Panel, so it is put back for the tests that
        // follow.
        Time::timeScale(1.0f);
    }
}

TEST(HorizontalAlignmentUI, TweenCentresEachRowOnItsOwn) {
    Panel p(4);
    p.align->alignmentType = Alignment::Center;
    p.align->maxContainerWidth = 300;
    // With no time to spend, the children must be in place when the call returns, without a frame
    // in between; a missing callback must be accepted too.
    p.align->tweenTime = 0;
    p.align->AlignByTweener(nullptr);
    ExpectPlacedNear(p.At(0), {-100, 0}, "full row, first");
    ExpectPlacedNear(p.At(2), {100, 0}, "full row, last");
    // Unlike Align, the tween centres by the length of each row: the full row keeps -100, 0, 100
    // although the last child stands alone in the next one.
    ExpectPlacedNear(p.At(3), {0, -100}, "a row of one sits in the middle");
}

TEST(HorizontalAlignmentUI, ANewTweenTakesOverFromWhereTheChildrenAre) {
    Panel p(2);
    p.align->tweenTime = 0.25f;
    p.stage.Frame();
    int firstDone = 0, secondDone = 0;
    p.align->AlignByTweener([&firstDone] { ++firstDone; });
    // With the step taken by the call itself, six of the 15 steps are done, so the move is 40 %
    // along and clearly between its ends.
    for (int i = 0; i < 5; ++i) p.stage.Frame();
    const Vector2 midway = p.At(1);
    // These stop the test if the child is still at its start or has already arrived, since then a
    // takeover in mid-move would not be tested at all.
    ASSERT_NE(midway, kAway);
    ASSERT_NE(midway, (Vector2{100, 0}));

    p.align->alignmentType = Alignment::Center;  // places (-50, 0), (50, 0)
    p.align->AlignByTweener([&secondDone] { ++secondDone; });
    // The second call takes a step at once as well: 1/15 of the way from midway to (50, 0).
    // Starting again from kAway or jumping to the first move's target would miss this by far.
    ExpectPlacedNear(p.At(1), Vector2::Lerp(midway, {50, 0}, static_cast<float>(1.0 / 60.0) / 0.25f),
               "the new move starts where the old one left the child", 0.05f);
    // One second is longer than the move and the wait of 0.25 s each, so a first move that was
    // still alive would also have called back by now.
    for (int i = 0; i < 60; ++i) p.stage.Frame();
    ExpectPlacedNear(p.At(0), {-50, 0}, "arrived, first");
    ExpectPlacedNear(p.At(1), {50, 0}, "arrived, second");
    EXPECT_EQ(firstDone, 0) << "the stopped move never calls back";
    EXPECT_EQ(secondDone, 1);
}

}  // namespace
