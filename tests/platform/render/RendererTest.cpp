// Screenshot tests of the render phase: what each drawable puts on the pixels that
// matter, draw order, blending and culling. Offscreen at 270 x 480, 100 pixels a unit.
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "RenderStage.h"
#include "platform/engine/LogCapture.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TrailRenderer.h"

using namespace Engine;
using RenderTest::SolidSprite;
using RenderTest::Stage;

namespace {

// Compares red, green and blue and leaves alpha out, so a pixel of the right colour passes
// whatever its alpha is.
void ExpectColor(Color got, Color want, float tolerance, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

class RendererTest : public ::testing::Test {
protected:
    // Runs before each test, but SolidSprite returns the loaded sprite when the name is already
    // known, so the shared library is not filled again. At 100 pixels and 100 ppu each square is
    // one unit wide and reaches 0.5 from its centre.
    void SetUp() override {
        SolidSprite("test/red", "#FF0000");
        SolidSprite("test/green", "#00FF00");
        SolidSprite("test/blue", "#0000FF");
        SolidSprite("test/white", "#FFFFFF");
    }
};

}  // namespace

TEST_F(RendererTest, SpriteShowsItsColourAtItsCentreAndNothingBeyondItsEdge) {
    Stage s;
    s.camera->backgroundColor = {0.1f, 0.1f, 0.1f, 1};
    s.Sprite("test/red", {0.5f, -0.3f, 0});
    s.Draw();
    ExpectColor(s.At({0.5f, -0.3f}), {1, 0, 0}, 0.01f, "centre");
    // The edge is 0.5 from the centre, so 0.46 is four pixels inside it and 0.56 is six pixels
    // outside. That leaves room for At cutting positions down to whole pixels.
    ExpectColor(s.At({0.5f + 0.46f, -0.3f + 0.46f}), {1, 0, 0}, 0.01f, "just inside the corner");
    ExpectColor(s.At({0.5f + 0.56f, -0.3f}), {0.1f, 0.1f, 0.1f}, 0.01f, "just outside the right edge");
    ExpectColor(s.At({-1.0f, 1.0f}), {0.1f, 0.1f, 0.1f}, 0.01f, "the background elsewhere");
}

TEST_F(RendererTest, DrawOrderFollowsLayerThenOrderThenZThenCreation) {
    // Two sprites overlap at the origin; the one drawn last shows there.
    struct Case {
        const char* what;
        const char* layerA;
        int orderA;
        float zA;
        const char* layerB;
        int orderB;
        float zB;
        bool aOnTop;
    };
    const Case cases[] = {
        {"a later layer wins over order", "Foreground", -5, 0, "Default", 5, 0, true},
        {"an earlier layer loses", "Background", 0, 0, "Default", 0, 0, false},
        {"a higher order wins in a layer", "Default", 3, 0, "Default", 1, 0, true},
        {"nearer (smaller z) wins at equal order", "Default", 0, -1, "Default", 0, 2, true},
        {"farther loses", "Default", 0, 4, "Default", 0, 1, false},
        {"order beats z", "Default", 1, 9, "Default", 0, -9, true},
        {"ties go to the later created", "Default", 0, 0, "Default", 0, 0, false},
    };
    // Red is created first in each case, which is why the row with everything equal expects blue.
    for (const Case& c : cases) {
        Stage s;
        SpriteRenderer* a = s.Sprite("test/red", {0, 0, c.zA}, c.orderA);
        a->sortingLayer = c.layerA;
        SpriteRenderer* b = s.Sprite("test/blue", {0.3f, 0, c.zB}, c.orderB);
        b->sortingLayer = c.layerB;
        s.Draw();
        // Red spans x -0.5 to 0.5 and blue -0.2 to 0.8, so the point at 0.1 lies inside both and
        // shows whichever was drawn last.
        ExpectColor(s.At({0.1f, 0}), c.aOnTop ? Color{1, 0, 0} : Color{0, 0, 1}, 0.01f, c.what);
    }
}

TEST_F(RendererTest, UnknownSortingLayerDrawsOnDefaultWithOneWarning) {
    LogCapture log;
    Stage s;
    SpriteRenderer* a = s.Sprite("test/red", {0, 0, 0});
    // Blue is created later and would win a tie. Red on top therefore shows that the unknown name
    // was ranked above Background and not level with it.
    a->sortingLayer = "Nowhere";
    SpriteRenderer* b = s.Sprite("test/blue", {0.3f, 0, 0});
    b->sortingLayer = "Background";
    s.Draw();
    // The second frame meets the same unknown name again and must not add a second warning.
    s.Draw();
    ExpectColor(s.At({0.1f, 0}), {1, 0, 0}, 0.01f, "Default is above Background");
    EXPECT_EQ(log.Count("sorting layer \"Nowhere\" is not in the list; drawing it on \"Default\""), 1);
}

TEST_F(RendererTest, AlphaAndTintBlendOverWhatIsBehind) {
    Stage s;
    s.Sprite("test/blue", {0, 0, 0}, 0);
    s.Sprite("test/white", {0, 0, 0}, 1, {1, 0, 0, 0.25f});  // a quarter-opaque red tint
    s.Sprite("test/white", {1, 1, 0}, 0, {0.5f, 1.0f, 0.0f, 1.0f});
    s.Draw();
    // Source over gives 0.25 of red plus 0.75 of the blue behind it, so (0.25, 0, 0.75).
    ExpectColor(s.At({0, 0}), {0.25f, 0, 0.75f}, 0.02f, "25% red over blue");
    ExpectColor(s.At({1, 1}), {0.5f, 1.0f, 0.0f}, 0.01f, "an opaque tint multiplies white");
}

TEST_F(RendererTest, InactiveDisabledAndTransparentDrawablesDrawNothing) {
    Stage s;
    s.Sprite("test/red", {-0.8f, 0, 0})->enabled(false);
    s.Sprite("test/red", {0.0f, 0, 0})->gameObject()->SetActive(false);
    s.Sprite("test/red", {0.8f, 0, 0}, 0, {1, 1, 1, 0});
    s.Draw();
    for (float x : {-0.8f, 0.0f, 0.8f}) ExpectColor(s.At({x, 0}), {0, 0, 0}, 0.01f, "background at x " + std::to_string(x));
    // The pixels alone can't tell a skipped sprite from one drawn with zero alpha. The count shows
    // that the transparent one was not drawn either.
    EXPECT_EQ(s.renderer.lastFrame().drawn, 0);
}

TEST_F(RendererTest, DrawablesOutsideTheViewAreCulledAndReportInvisible) {
    Stage s;  // the view is x in [-1.35, 1.35], y in [-2.4, 2.4]
    SpriteRenderer* in = s.Sprite("test/red", {0, 0, 0});
    SpriteRenderer* edge = s.Sprite("test/red", {1.8f, 0, 0});  // reaches x 1.3..2.3: overlaps
    SpriteRenderer* out = s.Sprite("test/red", {3.0f, 0, 0});
    s.Draw();
    EXPECT_EQ(s.renderer.lastFrame().drawn, 2);
    EXPECT_EQ(s.renderer.lastFrame().culled, 1);
    EXPECT_TRUE(in->isVisible());
    EXPECT_TRUE(edge->isVisible());
    EXPECT_FALSE(out->isVisible());
    // From x 3 the camera shows 1.65 to 4.35, which takes in the far sprite and leaves out the
    // first one, ending at 0.5. Visibility is read after another Draw because it is the render
    // that works it out.
    s.camera->transform().localPosition({3.0f, 0, -10});
    s.Draw();
    EXPECT_TRUE(out->isVisible()) << "the camera moved onto it";
    EXPECT_FALSE(in->isVisible());
}

TEST_F(RendererTest, CullingMaskSkipsObjectLayers) {
    Stage s;
    SpriteRenderer* r = s.Sprite("test/red", {0, 0, 0});
    r->gameObject()->layer(5);
    // Bit 5 is cleared and the other bits stay set, so the camera leaves out just the layer given
    // to the object above.
    s.camera->cullingMask = ~(1 << 5);
    s.Draw();
    ExpectColor(s.At({0, 0}), {0, 0, 0}, 0.01f, "layer 5 is not drawn");
}

TEST_F(RendererTest, FlipScaleAndRotationPlaceThePicture) {
    // Left half green, right half blue.
    SpriteLibrary::Default().AddFromJson("test/halves", R"({"size": [100, 100], "shapes": [
        {"type": "rect", "rect": [0, 0, 50, 100], "fill": "#00FF00"}, {"type": "rect", "rect": [50, 0, 50, 100], "fill": "#0000FF"}]})");
    Stage s;
    s.Sprite("test/halves", {-0.7f, 1.2f, 0});
    s.Sprite("test/halves", {0.7f, 1.2f, 0})->flipX = true;
    SpriteRenderer* scaled = s.Sprite("test/halves", {-0.7f, -1.2f, 0});
    scaled->transform().localScale({2.0f, 0.5f, 1});
    // The scaled sprite reaches right to x 0.3 and this one starts at 0.2, so the two overlap a
    // little. The points checked below keep clear of that strip; keep it so when moving either
    // sprite.
    SpriteRenderer* turned = s.Sprite("test/halves", {0.7f, -1.2f, 0});
    turned->transform().localRotation(90.0f);  // counter-clockwise: the left half goes down
    s.Draw();
    // A quarter unit from the centre is the middle of one half, well away from the line where the
    // colours meet.
    ExpectColor(s.At({-0.7f - 0.25f, 1.2f}), {0, 1, 0}, 0.02f, "plain: green left");
    ExpectColor(s.At({0.7f - 0.25f, 1.2f}), {0, 0, 1}, 0.02f, "flipX: blue left");
    ExpectColor(s.At({0.7f + 0.25f, 1.2f}), {0, 1, 0}, 0.02f, "flipX: green right");
    // Scaled by 2 and 0.5, the sprite reaches 1 unit to each side and 0.25 up and down. So 0.55
    // across is inside, where an unscaled sprite would have ended at 0.5, and of the two heights
    // below 0.2 is inside and 0.3 outside.
    ExpectColor(s.At({-0.7f - 0.55f, -1.2f}), {0, 1, 0}, 0.05f, "scaled x2: green reaches past half a unit left");
    ExpectColor(s.At({-0.7f + 0.55f, -1.2f}), {0, 0, 1}, 0.05f, "scaled x2: blue past half a unit right");
    ExpectColor(s.At({-0.7f - 0.2f, -1.2f + 0.2f}), {0, 1, 0}, 0.05f, "scaled y0.5: still there 0.2 above centre");
    ExpectColor(s.At({-0.7f - 0.2f, -1.2f + 0.3f}), {0, 0, 0}, 0.02f, "scaled y0.5: nothing 0.3 above centre");
    ExpectColor(s.At({0.7f, -1.2f - 0.25f}), {0, 1, 0}, 0.05f, "rotated: green below");
    ExpectColor(s.At({0.7f, -1.2f + 0.25f}), {0, 0, 1}, 0.05f, "rotated: blue above");
}

TEST_F(RendererTest, SlicedSpriteKeepsItsBorderAndStretchesTheMiddle) {
    // A 100 px sprite: a 10 px red frame around green.
    SpriteLibrary::Default().AddFromJson("test/framed", R"({"size": [100, 100], "border": [10, 10, 10, 10], "shapes": [
        {"type": "rect", "rect": [0, 0, 100, 100], "fill": "#FF0000"}, {"type": "rect", "rect": [10, 10, 80, 80], "fill": "#00FF00"}]})");
    Stage s;
    SpriteRenderer* r = s.Sprite("test/framed", {0, 0, 0});
    r->drawMode = SpriteDrawMode::Sliced;
    // This is 240 by 60 pixels from a picture of 100 by 100. The 10 pixel borders keep their
    // width, so the green middle grows from 80 to 220 pixels across and shrinks from 80 to 40
    // down.
    r->size = {2.4f, 0.6f};
    s.Draw();
    ExpectColor(s.At({-1.2f + 0.05f, 0}), {1, 0, 0}, 0.02f, "left border stays 0.1 wide");
    ExpectColor(s.At({-1.2f + 0.15f, 0}), {0, 1, 0}, 0.02f, "middle starts after 0.1");
    ExpectColor(s.At({0, 0.3f - 0.05f}), {1, 0, 0}, 0.02f, "top border");
    // Plain stretching by 2.4 would make the right border 0.24 wide and turn this point, 0.15 in
    // from the edge, red.
    ExpectColor(s.At({1.2f - 0.15f, 0.1f}), {0, 1, 0}, 0.02f, "middle stretched to the right");
    ExpectColor(s.At({1.25f, 0}), {0, 0, 0}, 0.02f, "ends at the size");
}

TEST_F(RendererTest, LineCoversItsBandAndTheTextureOffsetSlidesAlongIt) {
    // A texture half red, half green along u.
    SpriteLibrary::Default().AddFromJson("test/stripe", R"({"size": [20, 8], "shapes": [
        {"type": "rect", "rect": [0, 0, 10, 8], "fill": "#FF0000"}, {"type": "rect", "rect": [10, 0, 10, 8], "fill": "#00FF00"}]})");
    Stage s;
    LineRenderer* l = s.world.CreateGameObject("Line")->AddComponent<LineRenderer>();
    l->positions = {{-1.0f, 0, 0}, {1.0f, 0, 0}};
    // A width of 0.2 is 0.1 to each side of the line, so the point 0.15 above it must stay empty.
    l->startWidth = l->endWidth = 0.2f;
    l->material.texture = "test/stripe";
    s.Draw();
    // One repeat of the texture spans the whole line here: x -0.5 is a quarter along, in the red
    // half, and x 0.5 is three quarters along, in the green half.
    ExpectColor(s.At({-0.5f, 0}), {1, 0, 0}, 0.05f, "first half red");
    ExpectColor(s.At({0.5f, 0}), {0, 1, 0}, 0.05f, "second half green");
    ExpectColor(s.At({0, 0.15f}), {0, 0, 0}, 0.01f, "nothing beyond half the width");
    // The offset is added to the position along the texture. The left point goes from 0.25 to
    // 0.75, which is green, and the right one from 0.75 to 1.25, which wraps round to 0.25 and is
    // red.
    l->textureOffset({0.5f, 0});
    s.Draw();
    ExpectColor(s.At({-0.5f, 0}), {0, 1, 0}, 0.05f, "shifted half a repeat: green first");
    ExpectColor(s.At({0.5f, 0}), {1, 0, 0}, 0.05f, "and red after");
}

TEST_F(RendererTest, LocalSpaceLineMovesWithItsObject) {
    Stage s;
    GameObject* go = s.world.CreateGameObject("Line");
    go->transform().localPosition({0.5f, 1.0f, 0});
    go->transform().localRotation(90.0f);
    LineRenderer* l = go->AddComponent<LineRenderer>();
    l->useWorldSpace = false;
    l->positions = {{0, 0, 0}, {1.0f, 0, 0}};
    l->startWidth = l->endWidth = 0.2f;
    l->material.texture = "test/white";
    s.Draw();
    // Turned by 90 degrees, the local point (1, 0) becomes (0, 1), so the line runs from (0.5, 1)
    // up to (0.5, 2) and this is its middle. The next point, (1, 1), is where the middle would be
    // if the turn were ignored.
    ExpectColor(s.At({0.5f, 1.5f}), {1, 1, 1}, 0.05f, "the local x axis points up after the turn");
    ExpectColor(s.At({1.0f, 1.0f}), {0, 0, 0}, 0.01f, "not along world x");
}

TEST_F(RendererTest, TrailFollowsTheObjectAndFadesAway) {
    Stage s;
    GameObject* go = s.world.CreateGameObject("Ball");
    TrailRenderer* t = go->AddComponent<TrailRenderer>();
    t->time = 0.5f;
    t->startWidth = t->endWidth = 0.3f;
    t->startColor = t->endColor = {1, 1, 0, 1};
    t->material.texture = "test/white";
    t->minVertexDistance = 0.05f;
    s.world.Commit();
    for (int i = 0; i <= 20; ++i) {
        // The object goes from x -1 to 1 in steps of 0.1, twice the minimum vertex distance, so
        // the steps are long enough to leave points. The 21 frames take 0.21 seconds, less than
        // the 0.5 a point lives, so the whole path is still there when it is drawn.
        go->transform().localPosition({-1.0f + i * 0.1f, 0, 0});
        s.world.Frame(0.01);
    }
    s.Draw();
    ExpectColor(s.At({0.0f, 0}), {1, 1, 0}, 0.05f, "the path it took");
    ExpectColor(s.At({0.0f, 0.3f}), {0, 0, 0}, 0.01f, "beside the path");
    // The object now rests for 0.6 seconds, longer than the 0.5 a point lives, so even the newest
    // point has expired.
    for (int i = 0; i < 60; ++i) s.world.Frame(0.01);
    EXPECT_EQ(t->positionCount(), 0) << "points older than `time` go";
    s.Draw();
    ExpectColor(s.At({0.0f, 0}), {0, 0, 0}, 0.01f, "nothing left");
}

TEST_F(RendererTest, MeshMaterialRepeatsAndScrolls) {
    SpriteLibrary::Default().AddFromJson("test/checker", R"({"size": [20, 20], "shapes": [
        {"type": "rect", "rect": [0, 0, 10, 20], "fill": "#FF0000"}, {"type": "rect", "rect": [10, 0, 10, 20], "fill": "#0000FF"}]})");
    Stage s;
    MeshRenderer* m = s.world.CreateGameObject("Water")->AddComponent<MeshRenderer>();
    m->size = {2.0f, 1.0f};
    m->material.texture = "test/checker";
    m->material.tiling = {4.0f, 1.0f};  // 0.5 units a repeat: red 0.25, blue 0.25
    s.Draw();
    // The strips are 0.25 wide, so 0.125, 0.375 and 0.625 from the left edge are the centres of
    // the first three.
    ExpectColor(s.At({-1.0f + 0.125f, 0}), {1, 0, 0}, 0.05f, "first repeat, red part");
    ExpectColor(s.At({-1.0f + 0.375f, 0}), {0, 0, 1}, 0.05f, "first repeat, blue part");
    ExpectColor(s.At({-1.0f + 0.625f, 0}), {1, 0, 0}, 0.05f, "second repeat starts red");
    m->scrollSpeed = {0.5f, 0};  // half a repeat a second
    s.world.Commit();
    // Three frames of just under a third of a second make 0.9997 seconds, which at 0.5 a second
    // scrolls by 0.49985. One long frame would be cut short by the cap and scroll too little.
    s.world.Frame(1.0 / 3.0 - 1e-4);  // capped frames: take three
    s.world.Frame(1.0 / 3.0 - 1e-4);
    s.world.Frame(1.0 / 3.0 - 1e-4);
    // Scrolling moves the material's own offset, so a value set there by hand would change as
    // frames pass.
    EXPECT_NEAR(m->material.offset.x, 0.5f, 0.01f);
    s.Draw();
    // The centre of the first strip was at 0.25 of a repeat; with 0.5 added it reads 0.75, in the
    // blue half.
    ExpectColor(s.At({-1.0f + 0.125f, 0}), {0, 0, 1}, 0.05f, "scrolled by half: blue first");
}

TEST_F(RendererTest, ShapeRendererFillsAndOutlines) {
    Stage s;
    ShapeRenderer* sh = s.world.CreateGameObject("Ramp")->AddComponent<ShapeRenderer>();
    sh->points = {{-1, -1}, {1, -1}, {1, 1}};  // a right triangle, the slope from bottom-left to top-right
    sh->fillColor = {0, 1, 0, 1};
    sh->outlineColor = {1, 0, 0, 1};
    sh->outlineWidth = 0.1f;
    s.Draw();
    // The slope is the line y = x. This point lies below it, inside the triangle, and its mirror
    // image (-0.4, 0.6) lies above it, inside the bounding box but outside the shape.
    ExpectColor(s.At({0.6f, -0.4f}), {0, 1, 0}, 0.02f, "inside: fill");
    ExpectColor(s.At({-0.4f, 0.6f}), {0, 0, 0}, 0.02f, "the other side of the slope: empty");
    ExpectColor(s.At({0.0f, -1.0f}), {1, 0, 0}, 0.05f, "on the bottom edge: outline");
    // The pointer stands for the rasterised picture: the same pointer after a frame means it was
    // reused. The colour is a plain member with no setter to report a change, so the edit below
    // has to be noticed when the shape is next drawn.
    ImagePtr first = sh->image();
    s.Draw();
    EXPECT_EQ(sh->image(), first) << "not rasterised again while nothing changed";
    sh->fillColor = {0, 0, 1, 1};
    s.Draw();
    EXPECT_NE(sh->image(), first);
    ExpectColor(s.At({0.6f, -0.4f}), {0, 0, 1}, 0.02f, "new fill");
}

// A shape wider than one picture may be (a ground block 50 units long is about 4900
// pixels at this density) is drawn whole, in tiles that meet without a seam.
TEST_F(RendererTest, ShapeRendererLongerThanOnePictureIsDrawnWhole) {
    Stage s;
    s.camera->backgroundColor = {0, 0, 0, 1};
    ShapeRenderer* sh = s.world.CreateGameObject("Ground")->AddComponent<ShapeRenderer>();
    sh->points = {{-25, -1}, {25, -1}, {25, 1}, {-25, 1}};
    sh->fillColor = {0.2f, 0.8f, 0.4f, 1};
    // Centres the camera on x, draws a frame and reads the pixel there. The view is only 2.7 units
    // wide, so the camera has to travel to inspect a block of 50.
    auto look = [&](float x) {
        s.camera->transform().position({x, 0, -10});
        s.Draw();
        return s.At({x, 0});
    };
    // The block's 5000 pixels must exceed the largest tile side. Otherwise it would fit in one
    // picture and the checks below would say nothing about seams.
    ASSERT_GT(50.0f * 100.0f, static_cast<float>(ShapeRenderer::kMaxTileSide));
    for (float x : {-24.9f, -3.0f, 0.0f, 16.0f, 24.9f}) ExpectColor(look(x), {0.2f, 0.8f, 0.4f}, 0.02f, "x " + std::to_string(x));
    // The tiles can be read here because the frames drawn above made them. It asserts, since the
    // first tile is used next.
    ASSERT_GE(sh->tiles().size(), 2u);
    // Along the seam between the first two tiles, every pixel of the row is filled.
    const float seam = sh->tiles()[0].bounds.xMax;
    // Draws with the seam in the middle of the view, so the row scanned below crosses it.
    look(seam);
    const int y = static_cast<int>(s.camera->WorldToPixel({seam, 0}).y);
    for (int x = 0; x < s.frame.width(); ++x) {
        Color c = s.frame.GetPixel(x, y);
        // Asserts so that a gap stops the scan at its first pixel and does not report the rest of
        // the row.
        ASSERT_NEAR(c.g, 0.8f, 0.02f) << "pixel " << x << " across the seam";
    }
    ExpectColor(look(25.5f), {0, 0, 0}, 0.02f, "past its right end: nothing");
}

TEST_F(RendererTest, WorldTextDrawsMarkupColours) {
    if (!TextRasterizer::Shared().available()) GTEST_SKIP() << "no font on this machine";
    Stage s;
    TextRenderer* t = s.world.CreateGameObject("Label")->AddComponent<TextRenderer>();
    // One tag gives six hex digits and the other eight, so both forms are parsed. The two runs
    // have the same letters, which puts the change of colour at the middle of the text.
    t->text = "<color=#FF0000>HHHH</color><color=#00FF00FF>HHHH</color>";
    t->fontSize = 0.5f;
    t->bold = true;
    s.Draw();
    RectF b;
    ASSERT_TRUE(t->WorldBounds(b));
    int red = 0, green = 0;
    // A step of 0.01 units is one pixel at this density, so the scan reads along the row without
    // skipping columns.
    for (float x = b.xMin; x < b.xMax; x += 0.01f) {
        Color c = s.At({x, 0.0f});
        // The limits leave out glyph edges, where the colour is blended with the black behind it.
        if (c.r > 0.8f && c.g < 0.2f) ++red;
        if (c.g > 0.8f && c.r < 0.2f) {
            ++green;
            // The object stands at the origin with the text centred on it, so the second run
            // begins at about x 0.
            EXPECT_GT(x, 0.0f) << "green only in the second half";
        }
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(green, 10);
}

TEST_F(RendererTest, ParticlesShowWhereTheyLive) {
    Stage s;
    ParticleSystem* p = s.world.CreateGameObject("Sparks")->AddComponent<ParticleSystem>();
    // No rate, no speed and a box of no size take the chance out of it: the one particle comes
    // from Emit and stays exactly where the system is.
    p->rateOverTime = 0;
    p->startSpeed = 0;
    p->startSize = 0.3f;
    p->shape = ParticleShape::Box;
    p->shapeBoxSize = {0, 0};
    p->startColor = {1, 0.5f, 0, 1};
    p->spriteName = "test/white";
    p->transform().localPosition({0.5f, 0.5f, 0});
    s.world.Commit();
    p->Emit(1);
    s.Draw();
    ExpectColor(s.At({0.5f, 0.5f}), {1, 0.5f, 0}, 0.02f, "a particle at its system");
    // A size of 0.3 reaches 0.15 from the centre, so 0.3 above it is background.
    ExpectColor(s.At({0.5f, 0.8f}), {0, 0, 0}, 0.01f, "beyond its size");
}

TEST_F(RendererTest, OverlaysDrawAfterTheCamerasInPixels) {
    Stage s;
    s.Sprite("test/red", {0, 0, 0});
    auto img = std::make_shared<Image>(10, 10);
    img->Fill({0, 0, 1, 1});
    std::vector<int> order;
    // This overlay is added first but given the order 5, while the next one takes the default. The
    // expected {1, 2} can therefore not come from the order of adding. The returned number is what
    // RemoveOverlay needs later.
    int late = s.renderer.AddOverlay([&](DrawContext&) { order.push_back(2); }, 5);
    s.renderer.AddOverlay([&](DrawContext& ctx) {
        order.push_back(1);
        // The rectangle is in screen pixels and not world units. It is centred on (135, 240), the
        // middle of the 270 by 480 frame, where the red sprite lies too.
        ctx.DrawImagePixels(img, {}, {130, 235, 140, 245}, Color::White());
    });
    s.Draw();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    ExpectColor(s.frame.GetPixel(135, 240), {0, 0, 1}, 0.01f, "the overlay covers the sprite");
    s.renderer.RemoveOverlay(late);
    // The callbacks append on each frame, so the list is emptied before the next one is drawn.
    order.clear();
    s.Draw();
    EXPECT_EQ(order, (std::vector<int>{1}));
}

TEST_F(RendererTest, ScreenshotWritesTheLastFrameAsPng) {
    Stage s;
    s.Sprite("test/green", {0, 0, 0});
    s.Draw();
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("stickduo-shot-" + std::to_string(::getpid()));
    std::string error;
    // The folder "sub" has not been made here, so saving has to create the missing folders itself.
    ASSERT_TRUE(s.renderer.SaveScreenshot(dir / "sub" / "frame.png", &error)) << error;
    auto back = Image::LoadPng(dir / "sub" / "frame.png", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width(), 270);
    EXPECT_EQ(back->height(), 480);
    ExpectColor(back->GetPixel(135, 240), {0, 1, 0}, 0.01f, "the sprite in the file");
    std::filesystem::remove_all(dir);
    // Folders can't be created under /proc, so this save fails even for a user with full rights.
    EXPECT_FALSE(s.renderer.SaveScreenshot("/proc/no-such-dir/x.png", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(RendererTest, WithoutACameraTheFrameIsBlack) {
    World world;
    // Stage is not used because it makes a camera of its own.
    auto display = Display::CreateOffscreen(64, 64);
    Renderer r(*display);
    r.Render(world);
    ExpectColor(r.Screenshot().GetPixel(10, 10), {0, 0, 0}, 0.0f, "cleared");
}

// The same scene through our compositor and through SDL's own software renderer.
TEST_F(RendererTest, BothSoftwareBackendsAgree) {
    // One function fills both stages, so a difference in the pixels comes from the backends and
    // not from the scenes.
    auto build = [](Stage& s) {
        s.camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
        s.Sprite("test/red", {-0.6f, 1.0f, 0});
        s.Sprite("test/white", {0.6f, 1.0f, 0}, 0, {0, 1, 0, 0.5f});
        SpriteRenderer* big = s.Sprite("test/blue", {0, -1.0f, 0});
        big->transform().localScale({1.5f, 1.5f, 1});
        LineRenderer* l = s.world.CreateGameObject("Line")->AddComponent<LineRenderer>();
        l->positions = {{-1, 0, 0}, {1, 0, 0}};
        l->startWidth = l->endWidth = 0.3f;
        l->material.texture = "test/white";
    };
    Stage ours(270, 480, BackendChoice::Software), sdl(270, 480, BackendChoice::SdlSoftware);
    EXPECT_STREQ(ours.display->backend().name(), "software");
    // If the SDL choice fell back to our compositor, the comparison below would hold it against
    // itself and pass for nothing.
    EXPECT_STRNE(sdl.display->backend().name(), "software");
    build(ours);
    build(sdl);
    ours.Draw();
    sdl.Draw();
    // In order: an opaque sprite, a half-transparent one, the scaled sprite at its centre and
    // towards its corner, the line, and bare background.
    for (Vector2 p : {Vector2{-0.6f, 1.0f}, Vector2{0.6f, 1.0f}, Vector2{0, -1.0f}, Vector2{0.5f, -1.5f}, Vector2{0, 0}, Vector2{1.2f, 2.2f}}) {
        Color a = ours.At(p), b = sdl.At(p);
        // 0.03 is between seven and eight steps of a colour byte, which allows for different
        // rounding in the two blends.
        ExpectColor(a, b, 0.03f, "at " + std::to_string(p.x) + ", " + std::to_string(p.y));
    }
}
