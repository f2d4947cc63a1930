// What images and labels put on the pixels: fill amounts, sliced borders, aspect,
// greyscale, native size, canvas group alpha and text placement. Drawn offscreen.
#include "platform/ui/UIImage.h"

#include <gtest/gtest.h>

#include "UiStage.h"
#include "platform/render/Camera.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

using namespace Engine;
using UiTest::SolidSprite;
using UiTest::Stage;

namespace {

// Draws images, labels and canvases into an offscreen frame and samples single pixels to see what
// was painted. Tests set up a stage, change properties, call Draw and only then read colours,
// because the frame keeps the old picture until the next Draw. Sample points are pixel offsets
// from the screen centre with y up. On the 270 x 480 stages four canvas units make one pixel, and
// on the 1080 x 1920 stages one unit is one pixel.
bool IsRed(Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; }
// Black is the empty background, so this means that nothing was painted there. The margin allows
// for small rounding in the colours.
bool IsBlack(Color c) { return c.r < 0.05f && c.g < 0.05f && c.b < 0.05f; }

struct FillCase {
    const char* what;
    FillMethod method;
    // Its meaning depends on the method: horizontal has 0 left and 1 right, vertical 0 bottom and
    // 1 top, radial 0 bottom, 2 top and 3 left.
    int origin;
    // Matters for the radial cases. A quarter from the bottom going clockwise fills the lower-left
    // quadrant.
    bool clockwise;
    float amount;
    // An entry of (0, 0) counts as unused and is skipped, so the exact centre cannot be tested for
    // red.
    Vector2 redAt[2];    // pixel offsets from the image's centre (y up)
    // No entry is skipped here, so each case has to give two points.
    Vector2 blackAt[2];
};

// A 100-pixel red square (400 canvas units on a 270 x 480 screen).
const FillCase kFills[] = {
    {"horizontal half from the left", FillMethod::Horizontal, 0, true, 0.5f, {{-25, 0}, {-45, 40}}, {{25, 0}, {45, -40}}},
    {"horizontal 0.3 from the right", FillMethod::Horizontal, 1, true, 0.3f, {{40, 0}, {25, 30}}, {{10, 0}, {-30, 0}}},
    {"vertical half from the top", FillMethod::Vertical, 1, true, 0.5f, {{0, 25}, {40, 45}}, {{0, -25}, {-40, -45}}},
    {"vertical quarter from the bottom", FillMethod::Vertical, 0, true, 0.25f, {{0, -40}, {30, -30}}, {{0, -15}, {0, 30}}},
    {"radial quarter from the bottom, clockwise", FillMethod::Radial360, 0, true, 0.25f, {{-25, -25}, {-5, -40}}, {{25, -25}, {-25, 25}}},
    {"radial three quarters from the top, counter-clockwise", FillMethod::Radial360, 2, false, 0.75f, {{-25, 20}, {30, -20}},
     {{25, 25}, {40, 10}}},
    {"radial half from the left, clockwise", FillMethod::Radial360, 3, true, 0.5f, {{-30, 20}, {30, 20}}, {{-30, -20}, {30, -20}}},
    {"radial nothing", FillMethod::Radial360, 0, true, 0.0f, {}, {{-25, -25}, {25, 25}}},
};

TEST(UIImage, FilledShowsThePartTheAmountSays) {
    SolidSprite("uitest/red", "#FF0000");
    for (const FillCase& c : kFills) {
        Stage stage(270, 480, true);
        UIImage* img = stage.Box("Fill", nullptr, {0, 0}, {400, 400});
        img->spriteName = "uitest/red";
        img->type = ImageType::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        // The square runs from -50 to 50 pixels. Filled 0.3 from the right, it is red from x = 20
        // on, so 25 is red and 10 is black.
        img->fillAmount = c.amount;
        stage.Draw();
        for (Vector2 p : c.redAt)
            if (!(p == Vector2{})) {
                EXPECT_TRUE(IsRed(stage.At(stage.Center(p)))) << c.what << " at " << p.x << ", " << p.y;
            }
        // Three quarters from the top, counter-clockwise, pass left, bottom and right and leave
        // the upper-right quadrant empty, where both points of that case lie.
        for (Vector2 p : c.blackAt) EXPECT_TRUE(IsBlack(stage.At(stage.Center(p)))) << c.what << " at " << p.x << ", " << p.y;
    }
}

TEST(UIImage, SlicedKeepsItsBorderAtNativeSize) {
    // 60 pixels, a 20-pixel red frame around a blue middle.
    auto& lib = SpriteLibrary::Default();
    // The library is shared by the whole test process, so the sprite is added only if an earlier
    // run has not done so.
    if (!lib.IsLoaded("uitest/frame"))
        lib.AddFromJson("uitest/frame", R"({"size": [60, 60], "border": [20, 20, 20, 20], "shapes": [
            {"type": "rect", "rect": [0, 0, 60, 60], "fill": "#FF0000"},
            {"type": "rect", "rect": [20, 20, 20, 20], "fill": "#0000FF"}]})");
    Stage stage(1080, 1920, true);
    // The panel spans x -300 to 300, so its unscaled left border covers -300 to -280.
    UIImage* img = stage.Box("Panel", nullptr, {0, 0}, {600, 300});
    img->spriteName = "uitest/frame";
    img->type = ImageType::Sliced;
    stage.Draw();
    EXPECT_TRUE(IsRed(stage.At(stage.Center({-290, 0})))) << "the left edge, 20 wide";
    // The middle is stretched 28 times: a texel's width past the border it is all blue.
    Color inside = stage.At(stage.Center({-250, 0}));
    EXPECT_GT(inside.b, 0.9f) << "past the border the middle begins";
    EXPECT_GT(stage.At(stage.Center({0, 0})).b, 0.9f);
    EXPECT_TRUE(IsRed(stage.At(stage.Center({-295, 145})))) << "a corner";
    // Leaves the middle unpainted, so the background shows through while the frame remains.
    img->fillCenter = false;
    stage.Draw();
    EXPECT_TRUE(IsBlack(stage.At(stage.Center({0, 0}))));
    EXPECT_TRUE(IsRed(stage.At(stage.Center({-290, 0}))));
    // Simple stretches the whole sprite: the frame grows ten times.
    img->type = ImageType::Simple;
    stage.Draw();
    // This point is 30 pixels in, past the 20-wide sliced border but inside the 200-wide border of
    // the stretched sprite.
    EXPECT_TRUE(IsRed(stage.At(stage.Center({-270, 0}))));
}

TEST(UIImage, PreserveAspectGreyscaleAndNativeSize) {
    auto& lib = SpriteLibrary::Default();
    if (!lib.IsLoaded("uitest/wide"))
        lib.AddFromJson("uitest/wide", R"({"size": [200, 100], "shapes": [{"type": "rect", "rect": [0, 0, 200, 100], "fill": "#FF0000"}]})");
    if (!lib.IsLoaded("uitest/wide2x"))
        lib.AddFromJson("uitest/wide2x", R"({"size": [200, 100], "pixelsPerUnit": 200, "shapes": [{"type": "rect", "rect": [0, 0, 200, 100], "fill": "#FF0000"}]})");
    Stage stage(1080, 1920, true);
    UIImage* img = stage.Box("Badge", nullptr, {0, 0}, {400, 400});
    img->spriteName = "uitest/wide";
    // The 2:1 sprite is fitted to the width, so it covers y -100 to 100 and leaves bands above and
    // below, which the points at 90 and 110 straddle.
    img->preserveAspect = true;
    stage.Draw();
    EXPECT_TRUE(IsRed(stage.At(stage.Center({0, 90}))));
    EXPECT_TRUE(IsBlack(stage.At(stage.Center({0, 110})))) << "400 x 200 inside the 400 x 400 rect";
    img->greyscale = true;
    stage.Draw();
    Color grey = stage.At(stage.Center());
    // Grey weighs the channels by brightness, and pure red contributes about 0.3.
    EXPECT_NEAR(grey.r, 0.3f, 0.02f);
    EXPECT_NEAR(grey.g, grey.r, 0.01f);
    EXPECT_NEAR(grey.b, grey.r, 0.01f);

    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta, (Vector2{200, 100}));
    img->spriteName = "uitest/wide2x";
    // The native size is the sprite's pixels times the canvas's reference pixels per unit, divided
    // by the sprite's own: 200 x 100 / 200 = 100.
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta, (Vector2{100, 50})) << "a 200 ppu sprite is half as big";
    // Raising the reference to 200 cancels the sprite's 200, so the size returns to the full pixel
    // count.
    stage.canvas->referencePixelsPerUnit = 200;
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta, (Vector2{200, 100}));
}

TEST(CanvasGroup, AlphaMultipliesDownTheTree) {
    Stage stage(270, 480, true);
    // Fully transparent, so the outer box paints nothing itself and the samples show only its
    // children.
    UIImage* outer = stage.Box("Outer", nullptr, {0, 0}, {800, 800}, {0, 0, 0, 0});
    outer->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    UIImage* inner = stage.Box("Inner", outer->gameObject(), {-200, 0}, {200, 200});
    inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    UIImage* free = stage.Box("Free", outer->gameObject(), {200, 0}, {200, 200});
    auto* own = free->gameObject()->AddComponent<CanvasGroup>();
    // Without this the box would come out at 0.5 x 0.8 = 0.4.
    own->ignoreParentGroups = true;
    own->alpha = 0.8f;
    stage.world.Commit();
    stage.Draw();
    // The inner box is placed 200 canvas units to the left, which is 50 pixels on this screen.
    EXPECT_NEAR(stage.At(stage.Center({-50, 0})).r, 0.25f, 0.02f) << "white at 0.5 x 0.5 over black";
    EXPECT_NEAR(stage.At(stage.Center({50, 0})).r, 0.8f, 0.02f) << "ignoreParentGroups starts afresh";
    EXPECT_NEAR(CanvasGroup::AlphaAt(inner->gameObject()), 0.25f, 1e-5f);
    // A zero anywhere up the chain hides the child, whatever its own alpha.
    outer->gameObject()->GetComponent<CanvasGroup>()->alpha = 0.0f;
    stage.Draw();
    EXPECT_TRUE(IsBlack(stage.At(stage.Center({-50, 0}))));
}

TEST(Canvas, WorldSpaceCanvasDrawsInTheCameraPass) {
    SolidSprite("uitest/red", "#FF0000");
    Stage stage(270, 480, true);
    GameObject* cam = stage.world.CreateGameObject("Main Camera");
    cam->tag("MainCamera");
    cam->transform().localPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 2.4f;  // 100 pixels a unit
    // The camera clears to its own colour, so black is needed for the IsBlack checks.
    camera->backgroundColor = Color::Black();
    GameObject* label = stage.world.CreateGameObject("Price");
    label->transform().localPosition({1, 1, 0});
    label->transform().localScale({0.01f, 0.01f, 1});
    auto* canvas = label->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->rectTransform()->sizeDelta = {100, 100};
    // The canvas covers 0.5 to 1.5 in world units on both axes. A 50-wide box shifted by 25 fills
    // its right half, from x = 1 to 1.5.
    UIImage* img = stage.Box("Tag", label, {25, 0}, {50, 100});
    img->spriteName = "uitest/red";
    stage.Draw();
    // Samples by world point through the camera, which ties the check to where the canvas stands
    // in the world.
    auto at = [&](Vector2 world) {
        Vector2 p = camera->WorldToPixel(world);
        return stage.frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_TRUE(IsRed(at({1.3f, 1.2f}))) << "the right half of the 1 x 1 unit canvas";
    EXPECT_TRUE(IsBlack(at({0.7f, 1.2f})));
    EXPECT_TRUE(IsBlack(at({0, 0})));
}

TEST(Text, LabelsDrawInsideTheirRectByAlignment) {
    // The glyph checks need a real font, so the test is skipped where none is available.
    if (!TextRasterizer::Shared().available()) GTEST_SKIP() << "no font on this machine";
    Stage stage(1080, 1920, true);
    RectTransform* rt = stage.Element("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200});
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->text = "<color=#FF0000FF>WWW</color>WWW";
    label->fontSize = 60;
    label->color = Color::White();
    label->alignment = TextAnchor::MiddleLeft;
    stage.world.Commit();
    // Counts the sampled points in one colour between two x offsets, every 2 pixels over a band 80
    // high around the centre. Tests ask for more than 10 hits or for none, so exact glyph shapes
    // do not matter.
    auto inkIn = [&](float x0, float x1, bool red) {
        int n = 0;
        for (float x = x0; x < x1; x += 2)
            for (float y = -40; y < 40; y += 2) {
                Color c = stage.At(stage.Center({x, y}));
                // The thresholds pass over faint, blended glyph edges. Red must have little green,
                // and white needs all three channels high, so one is never counted as the other.
                if (red ? (c.r > 0.8f && c.g < 0.3f) : (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f)) ++n;
            }
        return n;
    };
    stage.Draw();
    EXPECT_GT(inkIn(-400, -250, true), 10) << "the tagged part, red, at the left";
    EXPECT_EQ(inkIn(100, 400, false), 0) << "nothing on the right half";
    label->alignment = TextAnchor::MiddleRight;
    stage.Draw();
    // The label spans -400 to 400, so right-aligned text ends near 400, with the white letters
    // last.
    EXPECT_GT(inkIn(250, 400, false), 10) << "the untagged part, white, at the right";
    EXPECT_EQ(inkIn(-400, -100, true), 0);
    // Best fit shrinks a long text into its rect.
    label->text = "A MUCH LONGER LABEL THAN FITS";
    label->bestFit = true;
    // With wrapping off the text cannot break into lines, so fitting the width has to come from a
    // smaller font.
    label->wrap = false;
    label->minSize = 10;
    label->maxSize = 60;
    float fitted = label->FittedFontSize({800, 200});
    EXPECT_LT(fitted, 60.0f);
    EXPECT_GE(fitted, 10.0f);
    // The fitted size is applied as an ordinary font size with best fit off, so the width measured
    // below is that of the text at this size. The extra 0.5 allows for rounding.
    label->fontSize = fitted;
    label->bestFit = false;
    EXPECT_LE(label->preferredSize().x, 800.5f);
}

}  // namespace
