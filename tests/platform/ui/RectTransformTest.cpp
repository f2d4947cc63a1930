// Where anchors, pivots, anchored positions and sizes put UI rectangles, nested and at
// different screen sizes, and how the Transform and the rectangle stay in step.
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UiStage.h"

using namespace Engine;
using UiTest::Stage;

namespace {

// Compares the world corners of UI rectangles with coordinates worked out by hand, covering
// anchoring, nesting, resizing, moves made through the Transform, and canvas scaling. Tests build
// elements on a stage, change one thing and read the result back, often with no frame in between,
// so the getters have to reflect the change at once. Corner 0 is the bottom-left and corner 2 the
// top-right. Corners come in screen pixels on a screen canvas and in world units on a world-space
// one, while sizes and anchored positions stay in canvas units.
void ExpectCorners(const RectTransform& rt, Vector2 bl, Vector2 tr, const std::string& what, float tol = 0.01f) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, bl.x, tol) << what << " bottom-left x";
    EXPECT_NEAR(c[0].y, bl.y, tol) << what << " bottom-left y";
    EXPECT_NEAR(c[2].x, tr.x, tol) << what << " top-right x";
    EXPECT_NEAR(c[2].y, tr.y, tol) << what << " top-right y";
}

struct Placement {
    const char* what;
    // The size is added to the span between the anchors, so it is the full size for point anchors
    // and a margin for stretched ones. The left column spans 1920 and has a size of -300, giving
    // 1620, from 150 to 1770. The position runs from the anchor to the pivot: the off-centre case
    // has its pivot at (640, 860), a quarter of its 400 width from the left edge at 540.
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Vector2 bottomLeft, topRight;  // canvas units from the screen's bottom-left
};

// On the 1080 x 1920 reference canvas.
const Placement kPlacements[] = {
    {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910}, {640, 1010}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 1790}, {220, 1890}},
    {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 40}, {300, 50}, {770, 40}, {1070, 90}},
    {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 1.0f}, {100, -100}, {400, 200}, {540, 660}, {940, 860}},
    {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {50, 100}, {1030, 1820}},
    {"stretch, pivot bottom-left", {0, 0}, {1, 1}, {0, 0}, {20, 20}, {-40, -40}, {20, 20}, {1060, 1900}},
    {"top strip", {0, 1}, {1, 1}, {0.5f, 1.0f}, {0, 0}, {0, 240}, {0, 1680}, {1080, 1920}},
    {"left column", {0, 0}, {0, 1}, {0, 0.5f}, {30, 0}, {150, -300}, {30, 150}, {180, 1770}},
};

// The parameter is the screen size, so each placement is checked at full and at half scale.
class RectPlacement : public ::testing::TestWithParam<Vector2> {};

TEST_P(RectPlacement, AnchorsPivotAndPositionPlaceTheRect) {
    const Vector2 screen = GetParam();
    Stage stage(static_cast<int>(screen.x), static_cast<int>(screen.y));
    const float s = screen.x / 1080.0f;  // both test screens are 9:16
    for (const Placement& p : kPlacements) {
        // With no parent given, the element sits directly under the canvas, so elements left from
        // earlier rows do not affect it.
        RectTransform* rt = stage.Element(p.what, nullptr, p.anchorMin, p.anchorMax, p.pivot, p.position, p.size);
        ExpectCorners(*rt, p.bottomLeft * s, p.topRight * s, p.what);
        // The width stays in canvas units and is not multiplied by the scale, unlike the corners
        // above.
        EXPECT_NEAR(rt->rect().width(), p.topRight.x - p.bottomLeft.x, 0.01f) << p.what;
        EXPECT_NEAR(rt->anchoredPosition().x, p.position.x, 1e-4f) << p.what;
    }
}

TEST_P(RectPlacement, NestedRectsResolveThroughTheirParents) {
    const Vector2 screen = GetParam();
    Stage stage(static_cast<int>(screen.x), static_cast<int>(screen.y));
    const float s = screen.x / 1080.0f;
    // A header strip across the top and a label pinned to its left middle.
    RectTransform* header = stage.Element("Header", nullptr, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 240});
    RectTransform* label = stage.Element("Label", header->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, 0}, {100, 80});
    // The header covers y 1680 to 1920, so its middle is 1800 and the 80-high label runs from 1760
    // to 1840.
    ExpectCorners(*label, Vector2{30, 1760} * s, Vector2{130, 1840} * s, "label in the header");
    // A point-anchored card and a bar stretched across its lower half, 10 in from each side.
    RectTransform* card = stage.Element("Card", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {400, 300});
    RectTransform* bar = stage.Element("Bar", card->gameObject(), {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
    // The card covers (440, 860) to (840, 1160). The bar takes its full width less 20 and the
    // lower half of its height, up to 1010.
    ExpectCorners(*bar, Vector2{450, 860} * s, Vector2{830, 1010} * s, "bar in the card");
    // Three levels: a dot at the bar's top-right corner.
    RectTransform* dot = stage.Element("Dot", bar->gameObject(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    ExpectCorners(*dot, Vector2{825, 1005} * s, Vector2{835, 1015} * s, "dot on the bar");
}

INSTANTIATE_TEST_SUITE_P(Screens, RectPlacement, ::testing::Values(Vector2{1080, 1920}, Vector2{540, 960}),
                         [](const ::testing::TestParamInfo<Vector2>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // size is written as 1080x1920.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" + std::to_string(static_cast<int>(info.param.y));
                         });

TEST(RectTransform, ParentResizeKeepsAnchoredPositionAndMovesTheChild) {
    Stage stage;
    RectTransform* panel = stage.Element("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    RectTransform* corner = stage.Element("Corner", panel->gameObject(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
    ExpectCorners(*corner, {680, 1100}, {730, 1150}, "before");
    // The panel grows about its centred pivot, so its right edge moves from 740 to 840 and the
    // corner element follows by 100. Nothing is laid out between this change and the checks.
    panel->sizeDelta = {600, 400};
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-10, -10}));
    ExpectCorners(*corner, {780, 1100}, {830, 1150}, "after the panel grew to the right and left");
}

TEST(RectTransform, TransformMovedByOtherCodeBecomesTheAnchoredPosition) {
    Stage stage;
    RectTransform* rt = stage.Element("Icon", nullptr, {0, 1}, {0, 1}, {0, 1}, {20, -20}, {100, 100});
    // This sets the world position of the pivot. The anchor is the screen's top-left corner, so
    // the anchored position must read back as (300, 1500 - 1920).
    rt->transform().position({300, 1500, 0});  // a tween or a world-space placement
    EXPECT_NEAR(rt->anchoredPosition().x, 300.0f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, 1500.0f - 1920.0f, 1e-3f);
    stage.Frame();  // the layout pass keeps it there
    EXPECT_NEAR(rt->transform().position().x, 300.0f, 1e-3f);
    // A pivot change keeps the anchored position: the rectangle moves, not the pivot.
    rt->pivot = {0.5f, 0.5f};
    // The pivot point stays at (300, 1500). The rectangle ran right and down from it before and is
    // now centred on it.
    ExpectCorners(*rt, {250, 1450}, {350, 1550}, "re-pivoted");
}

TEST(RectTransform, ScaleAndRotationOfTheTransformApply) {
    Stage stage;
    RectTransform* panel = stage.Element("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    panel->transform().localScale({0.5f, 0.5f, 1});
    ExpectCorners(*panel, {440, 910}, {640, 1010}, "half size about the pivot");
    // The scale goes back to 1 so that the rotation is measured on the full 400 x 200 panel.
    panel->transform().localScale({1, 1, 1});
    panel->transform().localRotation(90.0f);
    Vector3 c[4];
    panel->GetWorldCorners(c);
    // Turned a quarter counter-clockwise: the bottom-left corner goes to the bottom-right.
    EXPECT_NEAR(c[0].x, 640.0f, 0.01f);
    // From the pivot, the corner (-200, -100) turns to (100, -200), which is (640, 760) on screen.
    EXPECT_NEAR(c[0].y, 760.0f, 0.01f);
}

TEST(RectTransform, SizeHelpersAndOffsets) {
    Stage stage;
    RectTransform* rt = stage.Element("Bar", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The anchors stay stretched across 1080, so a width of 500 is stored as the difference, 500 -
    // 1080 = -580.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, -580.0f);
    EXPECT_FLOAT_EQ(rt->rect().width(), 500.0f);
    // The offsets place the lower-left corner from anchorMin and the upper-right corner from
    // anchorMax, replacing the 500 width set above. The right edge becomes 1080 - 30 = 1050.
    rt->offsetMin({10, 20});
    rt->offsetMax({-30, -40});
    ExpectCorners(*rt, {10, 20}, {1050, 1880}, "offsets from the anchors");
    // Both vertical anchors move to the top edge, so the height no longer follows the parent. The
    // top lies at 1920 - 100 = 1820 and the bottom 80 lower, while the horizontal placement is
    // kept.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 100, 80);
    EXPECT_EQ(rt->anchorMin.y, 1.0f);
    ExpectCorners(*rt, {10, 1740}, {1050, 1820}, "80 high, 100 below the top");
}

// A world-space canvas is neither moved nor resized to fit a screen. Its 200 x 100 size is scaled
// by 0.01 about the object's position, and without a parent rectangle the anchored position equals
// the local position.
TEST(RectTransform, WorldSpaceRootKeepsItsTransformPosition) {
    World world;
    GameObject* go = world.CreateGameObject("Label");
    go->transform().localPosition({3, 2, 0});
    go->transform().localScale({0.01f, 0.01f, 1});
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    RectTransform* rt = canvas->rectTransform();
    rt->sizeDelta = {200, 100};
    world.Commit();
    ExpectCorners(*rt, {2.0f, 1.5f}, {4.0f, 2.5f}, "a 2 x 1 unit label centred on (3, 2)", 1e-4f);
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{3, 2}));
}

struct Scaling {
    Vector2 screen;
    CanvasScaleMode mode;
    ScreenMatchMode match;
    // Weighs width against height for MatchWidthOrHeight: 0 follows the width, 1 the height, and
    // 0.5 gives the geometric mean of the two ratios.
    float matchValue;
    // Expected pixels for each canvas unit. On 1536 x 2048 the ratios to the reference are about
    // 1.42 across and 1.07 down: Expand takes the smaller and Shrink the larger.
    float scale;
};

TEST(Canvas, ScalerFitsTheReferenceToTheScreen) {
    const Scaling cases[] = {
        {{1080, 1920}, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 1.0f},
        {{1080, 2340}, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 1.0f},
        {{1536, 2048}, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 2048.0f / 1920.0f},
        {{1920, 1080}, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 0.5625f},
        {{540, 960}, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 0.5f},
        {{1080, 2340}, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, 2340.0f / 1920.0f},
        {{1080, 2340}, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1.0f},
        {{1536, 2048}, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f,
         std::sqrt(1536.0f / 1080.0f * 2048.0f / 1920.0f)},
        {{1536, 2048}, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, 1536.0f / 1080.0f},
        {{800, 600}, CanvasScaleMode::ConstantPixelSize, ScreenMatchMode::Expand, 0, 2.0f},
    };
    for (const Scaling& c : cases) {
        Stage stage(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        stage.canvas->uiScaleMode = c.mode;
        stage.canvas->screenMatchMode = c.match;
        stage.canvas->matchWidthOrHeight = c.matchValue;
        // Set for each case, though only the ConstantPixelSize row expects it to count. The other
        // rows prove that the screen-size modes ignore it.
        stage.canvas->scaleFactor = 2.0f;
        std::string what = std::to_string(static_cast<int>(c.screen.x)) + "x" + std::to_string(static_cast<int>(c.screen.y));
        RectTransform* rt = stage.canvas->rectTransform();
        Vector2 size = rt->size();
        // The canvas measures the screen divided by the scale, so 800 x 600 at scale 2 is 400 x
        // 300 units.
        EXPECT_NEAR(size.x, c.screen.x / c.scale, 0.05f) << what;
        EXPECT_NEAR(size.y, c.screen.y / c.scale, 0.05f) << what;
        // The canvas covers the screen exactly.
        ExpectCorners(*rt, {0, 0}, c.screen, what, 0.05f);
    }
}

}  // namespace
