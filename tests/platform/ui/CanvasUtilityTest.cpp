// Stage <-> viewport <-> canvas conversions, both ways, and placing UI over the stage.
#include "platform/ui/CanvasUtility.h"

#include <gtest/gtest.h>

#include "UiStage.h"
#include "platform/render/Camera.h"

using namespace Engine;
using UiTest::Stage;

namespace {

// Checks conversions between world, screen and canvas space against positions worked out by hand.
// Each test builds a stage whose camera sits at (2, 3) and shows 100 pixels a unit on a 1080 x
// 1920 screen, so the world point (4, 5) lands on pixel (740, 1160). The expected values are
// offsets of such pixels from the origin, anchor or pivot in use, with y pointing up.
struct ConversionStage {
    Stage stage;
    Camera* camera = nullptr;
    ConversionStage() {
        GameObject* go = stage.world.CreateGameObject("Main Camera");
        go->tag("MainCamera");
        go->transform().localPosition({2, 3, -10});
        camera = go->AddComponent<Camera>();
        camera->orthographicSize = 9.6f;  // 100 pixels a unit at 1080 x 1920
        // Matches the stage's own size, so one canvas unit is one screen pixel and the expected
        // numbers need no scaling.
        camera->SetPixelSize(1080, 1920);
        stage.world.Commit();
    }
};

TEST(CanvasUtility, WorldToCanvasAndBack) {
    ConversionStage s;
    const RectTransform& canvasRect = *s.stage.canvas->rectTransform();
    struct Case {
        Vector3 world;
        Vector2 origin;
        Vector2 canvas;
    } cases[] = {
        {{4, 5, 0}, {0.5f, 0.5f}, {200, 200}},     // from the centre
        {{4, 5, 0}, {0.5f, 1.0f}, {200, -760}},    // from the top centre (the HUD's key icons)
        {{-3.4f, -6.6f, 0}, {0, 0}, {0, 0}},       // the view's bottom-left corner
        {{2, 3, 0}, {0.5f, 0.5f}, {0, 0}},         // under the camera
    };
    for (const Case& c : cases) {
        // (4, 5) is 2 units right of and above the camera, hence 200 pixels each way from the
        // centre. From the top centre, y becomes 1160 - 1920 = -760.
        Vector2 p = CanvasUtility::WorldToCanvas(*s.camera, c.world, canvasRect, c.origin);
        EXPECT_NEAR(p.x, c.canvas.x, 0.05f);
        EXPECT_NEAR(p.y, c.canvas.y, 0.05f);
        // The way back needs the same origin, or the point returns shifted. Depth is not compared,
        // since a canvas point carries none.
        Vector3 back = CanvasUtility::CanvasToWorld(*s.camera, p, canvasRect, c.origin);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
    // The origin is added back before dividing by the canvas size: 200 + 540 = 740 and -760 + 1920
    // = 1160.
    Vector2 v = CanvasUtility::CanvasToViewport({200, -760}, {1080, 1920}, {0.5f, 1.0f});
    EXPECT_NEAR(v.x, 740.0f / 1080.0f, 1e-5f);
    EXPECT_NEAR(v.y, 1160.0f / 1920.0f, 1e-5f);
}

TEST(CanvasUtility, AnchoredPositionPutsAnElementOverAStagePoint) {
    ConversionStage s;
    RectTransform* icon = s.stage.Element("Key", nullptr, {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {80, 80});
    // The icon is anchored to the top-left corner, (0, 1920) in pixels, so its anchored position
    // is (740, 1160 - 1920).
    Vector2 anchored = CanvasUtility::AnchoredPositionOverWorld(*icon, *s.camera, {4, 5, 0});
    EXPECT_NEAR(anchored.x, 740.0f, 0.05f);
    EXPECT_NEAR(anchored.y, -760.0f, 0.05f);
    icon->anchoredPosition(anchored);
    Vector2 screen = CanvasUtility::ScreenPointOf(*icon);
    EXPECT_NEAR(screen.x, 740.0f, 0.05f);
    EXPECT_NEAR(screen.y, 1160.0f, 0.05f);
    // The same inside a scaled, moved parent.
    RectTransform* panel = s.stage.Element("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 50}, {500, 500});
    panel->transform().localScale({2, 2, 1});
    // Passing false keeps the local values, so the icon moves on screen and its anchor now means
    // the panel's top-left corner. The panel is centred on (440, 1010) and 1000 pixels wide after
    // scaling, which puts that corner at (-60, 1510). Reaching (740, 1160) takes (800, -350)
    // pixels, or (400, -175) in the panel's units.
    icon->transform().SetParent(&panel->transform(), false);
    anchored = CanvasUtility::AnchoredPositionOverWorld(*icon, *s.camera, {4, 5, 0});
    icon->anchoredPosition(anchored);
    screen = CanvasUtility::ScreenPointOf(*icon);
    EXPECT_NEAR(screen.x, 740.0f, 0.05f);
    EXPECT_NEAR(screen.y, 1160.0f, 0.05f);
}

TEST(CanvasUtility, ScreenPointsInLocalSpace) {
    ConversionStage s;
    RectTransform* bar = s.stage.Element("Bar", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {300, 60});
    // The bar is centred on pixel (740, 1160). After the turn its 300 length runs vertically and
    // its 60 height horizontally.
    bar->transform().localRotation(90.0f);
    Vector2 local;
    ASSERT_TRUE(CanvasUtility::ScreenPointToLocalPointInRectangle(*bar, {740, 1260}, local));
    EXPECT_NEAR(local.x, 100.0f, 1e-3f) << "100 pixels up is 100 along the turned bar";
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    EXPECT_TRUE(CanvasUtility::RectangleContainsScreenPoint(*bar, {740, 1260}));
    // 100 pixels to the right is 100 across the turned bar, beyond its half height of 30.
    EXPECT_FALSE(CanvasUtility::RectangleContainsScreenPoint(*bar, {840, 1160}));
    // A zero scale flattens the bar's x axis, so no local point can be recovered and the call has
    // to report failure.
    bar->transform().localScale({0, 1, 1});
    EXPECT_FALSE(CanvasUtility::ScreenPointToLocalPointInRectangle(*bar, {740, 1260}, local));
}

TEST(CanvasUtility, WorldSpaceCanvasGoesThroughTheCamera) {
    ConversionStage s;
    GameObject* go = s.stage.world.CreateGameObject("Price");
    go->transform().localPosition({3, 2, 0});
    go->transform().localScale({0.01f, 0.01f, 1});
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->rectTransform()->sizeDelta = {200, 100};
    // Anchored to the canvas's top-right corner with a centred pivot, so the tag's screen point is
    // that corner.
    auto* tag = s.stage.Element("Tag", go, {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {20, 20});
    s.stage.world.Commit();
    Vector2 screen = CanvasUtility::ScreenPointOf(*tag, s.camera);
    // The canvas's top-right corner is the world point (4, 2.5).
    EXPECT_NEAR(screen.x, 540.0f + 200.0f, 0.05f);
    EXPECT_NEAR(screen.y, 960.0f - 50.0f, 0.05f);
    EXPECT_TRUE(CanvasUtility::RectangleContainsScreenPoint(*tag, screen, s.camera));
    // And it takes pointers there.
    auto* img = tag->gameObject()->AddComponent<UIImage>();
    s.stage.world.Commit();
    // No camera is passed here, so the hit relies on the UI system finding one for itself.
    EXPECT_EQ(s.stage.ui->Raycast(screen), img);
}

}  // namespace
