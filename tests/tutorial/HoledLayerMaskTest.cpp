// The spotlight overlay: the borders tile the container round the hole, the hole covers
// a control whatever its pivot and follows its size, post-checking follows a settling
// layout (and a later focus wins over it), stage points land on their canvas point,
// sprite-shaped holes, and the shipped prefab letting touches through the hole only.
#include "tutorial/HoledLayerMask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiStage.h"

using namespace Engine;
using Utilities::Components::HoledLayerMask;

namespace {

// World rectangle of an element (screen pixels: the stage's canvas draws 1:1).
RectF WorldRect(const RectTransform* rt) {
    // Corners 0 and 2 lie diagonally opposite, bottom-left and top-right, so these two give the
    // whole rectangle as long as the element is not rotated.
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// Compares edge by edge with a hundredth of a pixel to spare, as the layout arithmetic is done in
// floats.
void ExpectRect(const RectF& got, const RectF& want, const std::string& what) {
    EXPECT_NEAR(got.xMin, want.xMin, 0.01f) << what;
    EXPECT_NEAR(got.yMin, want.yMin, 0.01f) << what;
    EXPECT_NEAR(got.xMax, want.xMax, 0.01f) << what;
    EXPECT_NEAR(got.yMax, want.yMax, 0.01f) << what;
}

RectTransform* Rect(UIImage* img) { return img->rectTransform(); }

// A mask built in code as the prefab lays it out, in a container of `size` hung from the
// canvas's centre with `pivot` at `at`. The borders' pivots are left centred: enabling
// sets them.
struct MaskStage {
    // Owns the world; the pointers below lead into it and last as long as this member does.
    UiTest::Stage stage;
    RectTransform* container = nullptr;
    UIImage *hole = nullptr, *left = nullptr, *right = nullptr, *top = nullptr, *bot = nullptr;
    HoledLayerMask* mask = nullptr;

    // Both anchors sit at the canvas's centre, so `size` is the real size and `at` is where the
    // pivot lands. The default container spans -500 to 500 by -300 to 300.
    explicit MaskStage(Vector2 size = {1000, 600}, Vector2 pivot = {0.5f, 0.5f}, Vector2 at = {0, 0}) {
        container = stage.Element("Mask", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, pivot, at, size);
        hole = Image("Hole", {0.5f, 0.5f});
        hole->color = Color::Clear();
        // Each border hangs from the middle of its own edge of the container with no size yet; the
        // mask has to give it both its place and its extent.
        left = Image("Left", {0.0f, 0.5f});
        right = Image("Right", {1.0f, 0.5f});
        top = Image("Top", {0.5f, 1.0f});
        bot = Image("Bot", {0.5f, 0.0f});
        mask = container->gameObject()->AddComponent<HoledLayerMask>();
        // The references are filled in before Commit and the first frame, which then work on a
        // complete mask.
        mask->rectContainer = container;
        mask->imgHole = hole;
        mask->imgLeft = left;
        mask->imgRight = right;
        mask->imgTop = top;
        mask->imgBot = bot;
        stage.world.Commit();
        stage.Frame();
    }
    // One point serves as both anchors, so a later sizeDelta is the image's actual size and does
    // not stretch with the container.
    UIImage* Image(const std::string& name, Vector2 anchor) {
        RectTransform* rt = stage.Element(name, container->gameObject(), anchor, anchor, {0.5f, 0.5f}, {0, 0}, {0, 0});
        return rt->gameObject()->AddComponent<UIImage>();
    }
    // A control on the canvas: its pivot at `at` from the canvas's centre.
    RectTransform* Control(const std::string& name, Vector2 at, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        // Placed beside the container, not in it: the mask must convert between the two, and a
        // centred container makes the expected numbers easy to read.
        RectTransform* rt = stage.Element(name, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, pivot, at, size);
        stage.world.Commit();
        return rt;
    }
    RectF Container() const { return WorldRect(container); }
    // The borders tile the container round the hole: no gap, no overlap, nothing outside.
    void ExpectTiled(const std::string& what) const {
        // Left and right are as high as the hole, while top and bottom take the full width and so
        // own the corners. With a hole from 50 to 250 by -130 to -30 in the default container,
        // left spans -500 to 50 by -130 to -30, top runs from -30 up to 300 and bottom from -300
        // to -130. The hole is measured, not assumed, so this says nothing about whether it is in
        // the right place.
        const RectF c = Container(), h = WorldRect(Rect(hole));
        ExpectRect(WorldRect(Rect(left)), {c.xMin, h.yMin, h.xMin, h.yMax}, what + ": left");
        ExpectRect(WorldRect(Rect(right)), {h.xMax, h.yMin, c.xMax, h.yMax}, what + ": right");
        ExpectRect(WorldRect(Rect(top)), {c.xMin, h.yMax, c.xMax, c.yMax}, what + ": top");
        ExpectRect(WorldRect(Rect(bot)), {c.xMin, c.yMin, c.xMax, h.yMin}, what + ": bottom");
    }
};

TEST(HoledLayerMask, ALockedOverlayCoversItsWholeContainer) {
    // The same 1000 x 600 area around the canvas's centre, hung by its middle or by its
    // bottom-left corner: the bounds are the rectangle, not the pivot's point.
    const struct {
        // Hung by its corner at (-500, -300), a 1000 x 600 rectangle ends at (500, 300), so both
        // cases expect the same numbers.
        const char* what;
        Vector2 pivot, at;
    } cases[] = {{"centred", {0.5f, 0.5f}, {0, 0}}, {"by its bottom-left corner", {0, 0}, {-500, -300}}};
    for (const auto& c : cases) {
        MaskStage s({1000, 600}, c.pivot, c.at);
        s.mask->Lock(false);
        s.stage.Frame();
        // The bounds are measured from the canvas's centre, unlike WorldRect, which gives screen
        // pixels.
        ExpectRect(s.mask->bounds(), {-500, -300, 500, 300}, c.what);
        EXPECT_EQ(s.mask->currentTarget(), nullptr);
        // Locking shrinks the hole to nothing at the centre. Left and right are then 500 wide but
        // 0 high, and top and bottom, 1000 x 300 each, cover the area between them.
        for (UIImage* side : {s.left, s.right}) {
            EXPECT_NEAR(Rect(side)->size().x, 500.0f, 0.01f) << c.what;
            EXPECT_NEAR(Rect(side)->size().y, 0.0f, 0.01f) << c.what;
        }
        for (UIImage* edge : {s.top, s.bot}) {
            EXPECT_NEAR(Rect(edge)->size().x, 1000.0f, 0.01f) << c.what;
            EXPECT_NEAR(Rect(edge)->size().y, 300.0f, 0.01f) << c.what;
        }
        s.ExpectTiled(c.what);
        // Every point of the container is taken: the seam between top and bottom too.
        for (Vector2 p : {Vector2{0, 0}, Vector2{-499, 299}, Vector2{499, -299}, Vector2{250, 1}})
            EXPECT_NE(s.stage.ui->Raycast(s.stage.Center(p)), nullptr) << c.what << " at " << p.x << ", " << p.y;
    }
}

TEST(HoledLayerMask, TheHoleCoversTheControlWhateverItsPivot) {
    // The hole has a centred pivot of its own, so copying the target's position would be right for
    // the second entry alone; the others need the centre of the target's rectangle.
    const Vector2 pivots[] = {{0, 0}, {0.5f, 0.5f}, {1, 1}, {0, 1}, {0.25f, 0.75f}};
    for (Vector2 pivot : pivots) {
        const std::string what = "pivot " + std::to_string(pivot.x) + ", " + std::to_string(pivot.y);
        MaskStage s;
        // With pivot (0, 0) the button spans 150 to 350 by -80 to 20, centred on (250, -30); with
        // (1, 1) it spans -50 to 150 by -180 to -80. All five places stay inside the container.
        RectTransform* button = s.Control("Button", {150, -80}, {200, 100}, pivot);
        // Switched on beforehand so that finding it off later is the work of the focus and not of
        // the starting state.
        s.hole->raycastTarget = true;
        s.mask->FocusToTargetImmediately(button, false);
        s.stage.Frame();
        ExpectRect(WorldRect(Rect(s.hole)), WorldRect(button), what);
        s.ExpectTiled(what);
        EXPECT_FALSE(s.hole->raycastTarget) << what;
        EXPECT_EQ(s.mask->currentTarget(), button);
        EXPECT_EQ(s.mask->GetHoleTransform(), Rect(s.hole));
        // A finger on the control reaches past the overlay; one beside it does not.
        const Vector3 centre = button->WorldCenter();
        // The button is a bare rectangle without an image, so a ray that gets past the overlay
        // hits nothing. The button's half width is 100, so a point 120 to the right of its centre
        // lies 20 pixels beyond the edge, on a border.
        EXPECT_EQ(s.stage.ui->Raycast({centre.x, centre.y}), nullptr) << what;
        EXPECT_NE(s.stage.ui->Raycast({centre.x + 120, centre.y}), nullptr) << what;
    }
}

TEST(HoledLayerMask, TheHoleFollowsItsTargetsSizeButNotItsPlace) {
    MaskStage s;
    RectTransform* button = s.Control("Button", {-200, 100}, {200, 100});
    // One frame later the hole fits exactly, so the 0.4 given here does not hold up its placing.
    s.mask->FocusToTarget(button, 0.4f);
    s.stage.Frame();
    ExpectRect(WorldRect(Rect(s.hole)), WorldRect(button), "focused");

    button->sizeDelta = {150, 60};
    // The hole takes the size as seen on the canvas, scale included: 150 x 2 = 300 wide and 60 x 1
    // = 60 high.
    button->transform().localScale({2, 1, 1});
    s.stage.Frame();
    EXPECT_NEAR(Rect(s.hole)->size().x, 300.0f, 0.01f);
    EXPECT_NEAR(Rect(s.hole)->size().y, 60.0f, 0.01f);
    s.ExpectTiled("resized in the frame the hole follows it");

    // The focus was made without post-checking, so from here on the hole takes the button's size
    // but stays at the -200 where it was focused.
    button->anchoredPosition({100, -50});
    s.stage.Frame();
    EXPECT_NEAR(Rect(s.hole)->anchoredPosition().x, -200.0f, 0.01f) << "only a new focus moves the hole";

    s.mask->Lock(false);
    // A mask still following the button would open a 400 x 400 hole in the next frame; a size of
    // zero shows that it let go.
    button->sizeDelta = {400, 400};
    s.stage.Frame();
    EXPECT_EQ(Rect(s.hole)->size(), (Vector2{0, 0})) << "a lock drops the target";
}

TEST(HoledLayerMask, PostCheckingFollowsALayoutForFiveFrames) {
    {
        MaskStage s;
        RectTransform* button = s.Control("Button", {0, 0}, {200, 100});
        s.mask->FocusToTargetImmediately(button, true);
        float lastFollowed = 0.0f;
        // Runs two frames beyond the check to see it end. The button moves 10 to the right before
        // each frame, so with five checked frames the hole reaches 50 and stays there while the
        // button goes on to 60 and 70.
        for (int frame = 1; frame <= HoledLayerMask::kPostCheckFrames + 2; ++frame) {
            button->anchoredPosition({frame * 10.0f, 0});
            s.stage.Frame();
            const float holeX = Rect(s.hole)->anchoredPosition().x;
            if (frame <= HoledLayerMask::kPostCheckFrames) {
                EXPECT_NEAR(holeX, frame * 10.0f, 0.01f) << "frame " << frame;
                // Remembers where the last checked frame left the hole, the place it must keep
                // afterwards.
                lastFollowed = holeX;
            } else {
                EXPECT_NEAR(holeX, lastFollowed, 0.01f) << "frame " << frame << ": the check is over";
            }
        }
    }
    {
        // A later focus ends the earlier one's checking: the hole stays on the new control.
        MaskStage s;
        RectTransform* first = s.Control("First", {-300, 0}, {200, 100});
        RectTransform* second = s.Control("Second", {300, 0}, {120, 120});
        s.mask->FocusToTargetImmediately(first, true);
        s.stage.Frame();
        // Comes one frame into the first focus's checking, when further checks of it are still
        // due.
        s.mask->FocusToTargetImmediately(second, false);
        // Two frames without new input: a check left over from the first control would pull the
        // hole back towards -300.
        s.stage.Frame();
        s.stage.Frame();
        ExpectRect(WorldRect(Rect(s.hole)), WorldRect(second), "refocused");
        EXPECT_EQ(s.mask->currentTarget(), second);
    }
    {
        MaskStage s;
        s.mask->Lock(true);
        for (int frame = 1; frame <= HoledLayerMask::kPostCheckFrames + 1; ++frame) {
            // Pushes the hole off centre before every frame. While a lock is being checked the
            // frame puts it back to 0; on the one frame after that the push to 100 stays, which
            // proves that the checking has stopped.
            Rect(s.hole)->anchoredPosition({100, 40});
            s.stage.Frame();
            const bool locked = frame <= HoledLayerMask::kPostCheckFrames;
            EXPECT_NEAR(Rect(s.hole)->anchoredPosition().x, locked ? 0.0f : 100.0f, 0.01f) << "frame " << frame;
        }
    }
}

TEST(HoledLayerMask, StageTargetsLandOnTheirCanvasPoint) {
    MaskStage s;
    GameObject* cameraObject = s.stage.world.CreateGameObject("Main Camera");
    // The tag is how the camera is found in the case that passes none.
    cameraObject->tag("MainCamera");
    cameraObject->transform().localPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    // The orthographic size is half the visible height, so 1920 pixels cover 19.2 units, 100
    // pixels each. The crate at (2, 3) thus belongs at (200, 300) from the canvas's centre.
    camera->orthographicSize = 9.6f;  // 100 pixels a unit at 1080 x 1920
    camera->SetPixelSize(1080, 1920);

    // A 1-unit sprite at (2, 3) with a world scale of (3, 0.5).
    GameObject* parent = s.stage.world.CreateGameObject("Crate Stack");
    // The crate's own scale is 2 across, and 1.5 x 2 = 3 counts just if its parent's scale is
    // included. One unit of sprite then measures 3 x 0.5 units, or 300 x 50 pixels.
    parent->transform().localScale({1.5f, 1, 1});
    GameObject* crate = s.stage.world.CreateGameObject("Crate", &parent->transform());
    crate->transform().position({2, 3, 0});
    crate->transform().localScale({2, 0.5f, 1});
    auto* renderer = crate->AddComponent<SpriteRenderer>();
    renderer->SetSprite(UiTest::SolidSprite("test/mask-crate", "#FFFFFF", 100));
    // A label on the stage (a rect with no canvas above it) at (-1, -2), scaled by half.
    GameObject* sign = s.stage.world.CreateGameObject("Sign");
    sign->transform().position({-1, -2, 0});
    sign->transform().localScale({0.5f, 0.5f, 1});
    auto* signRect = sign->AddComponent<RectTransform>();
    s.stage.world.Commit();
    const RectTransform* canvasRect = s.stage.canvas->rectTransform();

    // For a sprite the given size is added to what it covers: 300 x 50 with (20, 10) makes 320 x
    // 60. For a world point the given size is the hole's size, 80 x 90. The label's hole comes out
    // half a pixel larger each way than the 100 x 60 passed in.
    const struct {
        const char* what;
        std::function<void()> focus;
        Vector2 point, size;
    } cases[] = {
        {"sprite, the given camera and canvas",
         [&] { s.mask->FocusToTargetImmediately(renderer, canvasRect, camera, {20, 10}); }, {200, 300}, {320, 60}},
        {"sprite, the main camera and the mask's canvas",
         [&] { s.mask->FocusToTargetImmediately(renderer, nullptr, nullptr, {0, 0}); }, {200, 300}, {300, 50}},
        {"a world point", [&] { s.mask->FocusToTargetImmediately(nullptr, {-1, -2, 0}, canvasRect, camera, {80, 90}); },
         {-100, -200}, {80, 90}},
        {"a control's canvas point", [&] { s.mask->FocusToTargetImmediately(signRect, canvasRect, camera, {100, 60}); },
         {-100, -200}, {100.5f, 60.5f}},
    };
    RectTransform* button = s.Control("Button", {0, 0}, {10, 10});
    for (const auto& c : cases) {
        // Puts the hole back to 10 x 10 at the centre, so a focus that does nothing cannot pass on
        // the previous case's result.
        s.mask->FocusToTargetImmediately(button, false);
        s.hole->raycastTarget = true;
        c.focus();
        // Read before any frame runs: the button is still the followed control, and a frame takes
        // the hole's size from it. The container is centred on the canvas, so this local position
        // is the canvas point itself.
        const Vector3 local = Rect(s.hole)->transform().localPosition();
        EXPECT_NEAR(local.x, c.point.x, 0.05f) << c.what;
        EXPECT_NEAR(local.y, c.point.y, 0.05f) << c.what;
        EXPECT_NEAR(Rect(s.hole)->size().x, c.size.x, 0.01f) << c.what;
        EXPECT_NEAR(Rect(s.hole)->size().y, c.size.y, 0.01f) << c.what;
        EXPECT_FALSE(s.hole->raycastTarget) << c.what;
        EXPECT_EQ(s.mask->currentTarget(), button) << c.what << ": the followed control is kept";
    }
}

TEST(HoledLayerMask, WithoutACameraAStageFocusChangesNothing) {
    LogCapture log;
    MaskStage s;
    // A focus switches the overlay on, so starting from a hidden one makes it visible whether the
    // call gave up before changing anything.
    s.mask->Active(false);
    GameObject* crate = s.stage.world.CreateGameObject("Crate");
    auto* renderer = crate->AddComponent<SpriteRenderer>();
    s.stage.world.Commit();
    // The canvas is given but no camera is, and this world has no main camera to fall back on.
    s.mask->FocusToTargetImmediately(renderer, s.stage.canvas->rectTransform(), nullptr, {50, 50});
    EXPECT_FALSE(s.container->gameObject()->activeSelf());
    EXPECT_EQ(Rect(s.hole)->size(), (Vector2{0, 0}));
    EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "no camera"));
}

// An image of `w` x `h` pixels whose alpha, row by row from the top, is `alpha`; the
// colour channels are a mid grey.
ImagePtr AlphaImage(int w, int h, const std::vector<uint8_t>& alpha) {
    // `alpha` must hold w x h entries. The grey is neither of the two values a hole may contain,
    // so colour copied over from the source would be noticed.
    auto img = std::make_shared<Image>(w, h);
    for (int i = 0; i < w * h; ++i) {
        // Four bytes to a pixel, with alpha last.
        uint8_t* p = img->data() + static_cast<size_t>(i) * 4;
        p[0] = p[1] = p[2] = 128;
        p[3] = alpha[static_cast<size_t>(i)];
    }
    return img;
}

TEST(HoledLayerMask, AHoleTakesTheNegativeOfASpritesSilhouette) {
    // An alpha of 0 turns into 255 and any other into 0, so 0, 1, 255, 128, 0, 0 becomes 255, 0,
    // 0, 0, 255, 255. In the atlas case the rectangle from (1, 1) to (3, 3) picks the middle two
    // columns of the lower two rows, counted from the top: 0, 255 over 255, 0, which gives 255, 0,
    // 0, 255.
    const struct {
        const char* what;
        std::shared_ptr<Sprite> sprite;
        std::vector<uint8_t> holeAlpha;  // expected, row by row from the top
        int w, h;
        // The hole's image is drawn sliced if the source sprite has a border, otherwise simple.
        ImageType type;
    } cases[] = {
        {"faint pixels count as opaque",
         std::make_shared<Sprite>("star", AlphaImage(3, 2, {0, 1, 255, 128, 0, 0}), 50.0f, Vector2{0.25f, 0.75f}),
         {255, 0, 0, 0, 255, 255}, 3, 2, ImageType::Simple},
        {"read from the sprite's rectangle, sliced by its border",
         std::make_shared<Sprite>("atlas/key", AlphaImage(4, 3, {255, 255, 255, 255, 255, 0, 255, 255, 255, 255, 0, 255}),
                                  100.0f, Vector2{0.5f, 0.5f}, RectF{1, 1, 3, 3}, SpriteBorder{1, 0, 0, 0}),
         {255, 0, 0, 255}, 2, 2, ImageType::Sliced},
        {"no transparent pixels: a fully transparent hole", std::make_shared<Sprite>("block", AlphaImage(2, 2, {255, 7, 99, 255})),
         {0, 0, 0, 0}, 2, 2, ImageType::Simple},
    };
    for (const auto& c : cases) {
        MaskStage s;
        // Gives the borders a colour of their own, which the hole is compared with further down.
        s.mask->SetColor(Color{0.1f, 0.2f, 0.3f, 0.8f});
        s.mask->CreateHoleFromSprite(c.sprite);
        const SpritePtr made = s.hole->sprite();
        ASSERT_TRUE(made) << c.what;
        // The size is asserted, not just expected, because the loop below reads as many pixels as
        // the case promises.
        ASSERT_EQ(made->image()->width(), c.w) << c.what;
        ASSERT_EQ(made->image()->height(), c.h) << c.what;
        for (int i = 0; i < c.w * c.h; ++i) {
            const uint8_t* p = made->image()->data() + static_cast<size_t>(i) * 4;
            EXPECT_EQ(p[3], c.holeAlpha[static_cast<size_t>(i)]) << c.what << ", pixel " << i;
            // White where the overlay stays lets the image's tint come through unchanged, so the
            // hole's surroundings match the borders.
            EXPECT_EQ(p[0], c.holeAlpha[static_cast<size_t>(i)]) << c.what << ", pixel " << i << ": white or clear";
        }
        // The new sprite stands alone: its rectangle starts at 0 even if the source was cut from
        // the middle of an atlas. Pivot, scale and border carry over, so it is placed and sliced
        // like the original.
        EXPECT_EQ(made->rect(), (RectF{0, 0, static_cast<float>(c.w), static_cast<float>(c.h)})) << c.what;
        EXPECT_EQ(made->pivot(), c.sprite->pivot()) << c.what;
        EXPECT_EQ(made->pixelsPerUnit(), c.sprite->pixelsPerUnit()) << c.what;
        EXPECT_EQ(made->border().left, c.sprite->border().left) << c.what;
        EXPECT_EQ(s.hole->type, c.type) << c.what;
        // Filled parts of the hole's image must look like the borders around them, hence the same
        // colour.
        EXPECT_EQ(s.hole->color.ToHex(), s.left->color.ToHex()) << c.what;

        // Clearing undoes both halves, the sprite and the tint; an image without a sprite but with
        // a colour could fill the hole with a plain block.
        s.mask->ClearSpriteMask();
        EXPECT_FALSE(s.hole->sprite()) << c.what;
        EXPECT_EQ(s.hole->color.a, 0.0f) << c.what;
    }
}

TEST(HoledLayerMask, ASpriteWithoutUsablePixelsLeavesAClearHole) {
    const struct {
        const char* what;
        // The second sprite's rectangle reaches x = 6 in an image 4 wide, and it is refused as a
        // whole, not cut down to the part that exists.
        SpritePtr sprite;
    } cases[] = {
        {"no sprite", nullptr},
        {"a rectangle past its image",
         std::make_shared<Sprite>("cut", AlphaImage(4, 2, {0, 0, 0, 0, 0, 0, 0, 0}), 100.0f, Vector2{0.5f, 0.5f}, RectF{2, 0, 6, 2})},
        {"no pixels", std::make_shared<Sprite>("empty", std::make_shared<Image>(0, 0))},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the error has to come from this case's sprite.
        LogCapture log;
        MaskStage s;
        // A good hole is made first, so the failing call must remove it; leaving the old shape in
        // place would not do.
        s.mask->CreateHoleFromSprite(std::make_shared<Sprite>("good", AlphaImage(1, 1, {0})));
        ASSERT_TRUE(s.hole->sprite());
        s.mask->CreateHoleFromSprite(c.sprite);
        EXPECT_FALSE(s.hole->sprite()) << c.what;
        EXPECT_EQ(s.hole->color.a, 0.0f) << c.what;
        EXPECT_TRUE(log.HasFragment(LogLevel::Error, "cannot make a hole")) << c.what;
    }
}

// The shipped prefab over a screen with two buttons: hidden at first, then only the
// focused button takes a finger, drawn bright in a dimmed screen.
TEST(HoledLayerMask, ThePrefabLetsTouchesThroughTheHoleOnly) {
    UiTest::Stage stage(1080, 1920, true);
    ComponentRegistry registry;
    registry.AddCatalogue(Engine::ComponentCatalogue::Main());
    SceneLoader loader(registry, STICKDUO_ASSET_DIR);
    // The buttons below count their clicks through pointers to these.
    int playClicks = 0, shopClicks = 0;
    // The two buttons span -400 to -100 and 100 to 400, so a hole over one leaves the other fully
    // covered.
    stage.ButtonBox("Play", nullptr, {-250, 0}, {300, 140}, &playClicks);
    stage.ButtonBox("Shop", nullptr, {250, 0}, {300, 140}, &shopClicks);
    GameObject* overlay = loader.InstantiatePrefab(stage.world, "HoledLayerMask");
    // Renamed so that the path of whatever blocks a click can be recognised in the error text
    // below.
    overlay->name("Spotlight");
    stage.world.Commit();
    stage.Frame();
    stage.PastTapGuard();
    auto* mask = overlay->GetComponent<HoledLayerMask>();
    ASSERT_NE(mask, nullptr);
    std::string error;
    // The prefab ships switched off and puts nothing in the way until someone focuses it. This
    // click is also the one that "Shop" has to its name at the end.
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(stage.ui->Click("/Canvas/Shop", error)) << "hidden, it takes nothing: " << error;

    mask->FocusToTargetImmediately(stage.world.FindByPath("/Canvas/Play", true)->GetComponent<RectTransform>(), true);
    stage.Frame();
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(stage.ui->Click("/Canvas/Play", error)) << error;
    // The click is refused because another object lies on top, and the error names it: one inside
    // the overlay's container.
    EXPECT_FALSE(stage.ui->Click("/Canvas/Shop", error));
    EXPECT_NE(error.find("/Spotlight/Container/"), std::string::npos) << error;
    stage.Frame();
    // Counted after another frame. One click came through the hole and one was made before the
    // overlay was shown; the refused click must not have added to the second counter.
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(shopClicks, 1);

    stage.Draw();
    EXPECT_GT(stage.At(stage.Center({-250, 0})).r, 0.95f) << "the focused button is not dimmed";
    // Sampled from the prefab as shipped, so a change to its colour or opacity shows up in these
    // two numbers.
    const Color dimmed = stage.At(stage.Center({250, 0}));
    EXPECT_NEAR(dimmed.r, 0.32f, 0.03f) << dimmed.ToHex();
    EXPECT_NEAR(dimmed.b, 0.38f, 0.03f) << dimmed.ToHex();

    // A lock closes the hole but leaves the overlay on, so "Play", just reachable, is now blocked
    // as well. It takes Active(false) to give the screen back.
    mask->Lock(false);
    stage.Frame();
    EXPECT_FALSE(stage.ui->Click("/Canvas/Play", error)) << "locked, nothing gets through";
    mask->Active(false);
    stage.Frame();
    EXPECT_TRUE(stage.ui->Click("/Canvas/Shop", error)) << error;
}

}  // namespace
