// The UI view: how the rig is fitted into its rect, how it takes part in the canvas
// (draw order, canvas groups, tints, pointers), how it follows time, its methods and
// fields, and how scenes set it up. Drawn offscreen on a canvas of one unit a pixel.
#include "platform/anim/skeleton/SkeletonView.h"

#include <gtest/gtest.h>

#include <functional>

#include "SkeletonTestRig.h"
#include "platform/anim/skeleton/SkeletonLibrary.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiStage.h"

using namespace Engine;

namespace {

bool IsPureRed(Color c) { return c.r > 0.8f && c.g < 0.35f && c.b < 0.35f; }
bool IsGreen(Color c) { return c.g > 0.8f && c.r < 0.35f && c.b < 0.35f; }

// A 300 x 300 screen whose canvas is one unit a pixel (y up from the bottom-left).
struct ViewStage {
    UiTest::Stage stage{300, 300, true};
    ViewStage() {
        stage.canvas->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
        stage.canvas->scaleFactor = 1.0f;
    }
    // An element whose rect is `r` in screen pixels.
    RectTransform* Rect(const std::string& name, const RectF& r, GameObject* parent = nullptr) {
        return stage.Element(name, parent, {0, 0}, {0, 0}, {0, 0}, {r.xMin, r.yMin}, r.size());
    }
    SkeletonView* View(const RectF& r, const std::string& rig = "stickman", GameObject* parent = nullptr) {
        auto* v = Rect("Model", r, parent)->gameObject()->AddComponent<SkeletonView>();
        v->skeletonData = rig;
        if (rig != "stickman") v->skin = "";  // other rigs have only their default skin
        return v;
    }
    // The box (screen pixels, y up) of the pixels that pass `pick`; empty when none do.
    RectF Box(const std::function<bool(Color)>& pick) {
        RectF box = RectF::Empty();
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x)
                if (pick(stage.frame.GetPixel(x, y))) box.Encapsulate(RectF{float(x), 299.0f - y, x + 1.0f, 300.0f - y});
        return box;
    }
    // Where a skeleton-space point of `view` lands on the screen.
    Vector2 OnScreen(SkeletonView* view, Vector2 skeletonPoint) {
        Vector2 local = view->SkeletonToLocal(view->rectTransform()->rect()).Apply(skeletonPoint);
        Vector3 w = view->transform().TransformPoint({local.x, local.y, 0.0f});
        return {w.x, w.y};
    }
};

// The tiny rig: a red dot of radius 0.1 at (1, 0) and a green one of 0.05 at (1, 1); its
// setup box is x 0.9 .. 1.1, y -0.1 .. 1.05.
void AddTestRig() {
    if (!SkeletonLibrary::Default().TryLoad("test-rig")) SkeletonLibrary::Default().Add("test-rig", SkeletonTest::Rig());
}

}  // namespace

TEST(SkeletonView, FitsTheSetupPoseIntoItsRectAboutThePivot) {
    AddTestRig();
    struct Case {
        const char* what;
        Vector2 pivot;
        float zoom;
        bool flipX;
        Vector2 red, green;  // expected centres, screen pixels
    };
    // The rect is x 50 .. 150, y 20 .. 250: the box's height limits the scale to 200
    // pixels a unit at zoom 1.
    const Case cases[] = {
        {"feet on the bottom edge, centred", {0.5f, 0.0f}, 1.0f, false, {100, 40}, {100, 240}},
        {"half size, hung from the top-left corner", {0.0f, 1.0f}, 0.5f, false, {60, 145}, {60, 245}},
        {"mirrored, pinned to the left edge", {0.0f, 0.0f}, 1.0f, true, {70, 40}, {70, 240}},
        {"half size about the middle of the right edge", {1.0f, 0.5f}, 0.5f, false, {140, 87.5f}, {140, 187.5f}},
    };
    for (const Case& c : cases) {
        ViewStage s;
        SkeletonView* view = s.View({50, 20, 150, 250}, "test-rig");
        view->animation = "";
        view->figurePivot = c.pivot;
        view->zoom = c.zoom;
        view->flipX = c.flipX;
        s.stage.Draw();
        RectF red = s.Box(IsPureRed), green = s.Box(IsGreen);
        ASSERT_FALSE(red.IsEmpty()) << c.what;
        ASSERT_FALSE(green.IsEmpty()) << c.what;
        EXPECT_NEAR(red.center().x, c.red.x, 1.5f) << c.what;
        EXPECT_NEAR(red.center().y, c.red.y, 1.5f) << c.what;
        EXPECT_NEAR(green.center().x, c.green.x, 1.5f) << c.what;
        EXPECT_NEAR(green.center().y, c.green.y, 1.5f) << c.what;
        EXPECT_NEAR(red.width(), 40.0f * c.zoom, 2.0f) << c.what << ": the red dot is 0.2 units across";
    }
}

TEST(SkeletonView, TheFitFollowsTheRectNeitherThePoseNorTheSkin) {
    AddTestRig();
    ViewStage s;
    SkeletonView* view = s.View({50, 20, 150, 250}, "test-rig");
    view->animation = "turn";  // swings the arm (and the green hand) down to the left
    s.stage.Frame();
    const RectF rect = view->rectTransform()->rect();
    const Affine2D before = view->SkeletonToLocal(rect);
    view->Advance(0.9f);
    const Affine2D after = view->SkeletonToLocal(rect);
    EXPECT_EQ(before.origin, after.origin);
    EXPECT_EQ(before.xAxis, after.xAxis) << "a pose outside the setup box does not shrink the figure";

    // The stickman: every costume has the bare figure's size, a hat rises above it.
    SkeletonView* model = s.View({0, 0, 200, 300});
    const RectF bare = model->FitBounds();
    for (const char* skin : {"2_1", "13_2", "27_1"}) {
        ASSERT_TRUE(model->SetSkin(skin)) << skin;
        EXPECT_EQ(model->FitBounds(), bare) << skin;
    }
}

TEST(SkeletonView, DrawsInCanvasOrderFadedTintedAndTakesPointers) {
    ViewStage s;
    const RectF rect{30, 20, 270, 280};
    UIImage* under = s.stage.Box("Under", nullptr, {0, 0}, {300, 300}, {0, 1, 0, 1});  // green behind
    GameObject* fade = s.Rect("Fade", {0, 0, 300, 300})->gameObject();
    SkeletonView* view = s.View(rect, "stickman", fade);
    view->skin = "5_2";  // team 2: red
    UIImage* cover = s.stage.Box("Cover", nullptr, {-75, 0}, {150, 300}, {0, 0, 1, 1});  // blue in front, left half
    view->Clear();  // the setup pose: exactly the fitted box
    s.stage.Draw();

    // The figure fills the rect's height, standing on its bottom edge, centred; its left
    // half is under the cover drawn after it.
    RectF red = s.Box(IsPureRed);
    ASSERT_FALSE(red.IsEmpty());
    EXPECT_GE(red.xMin, 150.0f) << "nothing of the model shows through the cover";
    EXPECT_NEAR(red.yMin, rect.yMin, 4.0f);
    EXPECT_LE(red.yMax, rect.yMax + 1.0f);
    EXPECT_GT(red.yMax, rect.yMax - 40.0f);
    const Vector2 hip = s.OnScreen(view, view->skeleton()->BoneWorldPosition("hip") + Vector2{0.05f, 0.08f});
    ASSERT_GT(hip.x, 150.0f) << "the body's right side is clear of the cover";
    const Color body = s.stage.At(hip);
    EXPECT_TRUE(IsPureRed(body)) << "drawn over the green before it";
    const Image plain = s.stage.frame;

    // Faded by the group above it as by its own colour's alpha (each part is blended
    // on its own, as in the world), and tinted by the toolkit's tint.
    fade->AddComponent<CanvasGroup>()->alpha = 0.5f;
    s.stage.Draw();
    const Image byGroup = s.stage.frame;
    fade->GetComponent<CanvasGroup>()->alpha = 1.0f;
    view->color.a = 0.5f;
    s.stage.Draw();
    view->color.a = 1.0f;
    int differing = 0, fadedPixels = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 150; x < 300; ++x) {
            Color a = byGroup.GetPixel(x, y), b = s.stage.frame.GetPixel(x, y);
            if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.02f) ++differing;
            if (IsPureRed(plain.GetPixel(x, y)) && !IsPureRed(a) && a.g > 0.15f) ++fadedPixels;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(fadedPixels, 1000) << "the green behind shows through the faded model";
    fade->GetComponent<CanvasGroup>()->alpha = 0.0f;
    s.stage.Draw();
    EXPECT_TRUE(s.Box(IsPureRed).IsEmpty());
    EXPECT_TRUE(IsGreen(s.stage.At(hip)));
    fade->GetComponent<CanvasGroup>()->alpha = 1.0f;
    view->SetCanvasRendererColor({0, 0, 1, 1});
    s.stage.Draw();
    const Color tinted = s.stage.At(hip);
    EXPECT_LT(tinted.r, 0.05f) << "a blue tint takes the red out";
    EXPECT_GT(tinted.b, 0.15f);
    view->SetCanvasRendererColor(Color::White());
    view->color = {1, 1, 1, 0};
    s.stage.Draw();
    EXPECT_TRUE(s.Box(IsPureRed).IsEmpty());

    // Pointers: the whole rect hits the view, unless it lets them through.
    const Vector2 corner{rect.xMax - 3, rect.yMax - 3};
    EXPECT_EQ(s.stage.ui->Raycast(corner), view);
    view->raycastTarget = false;
    EXPECT_EQ(s.stage.ui->Raycast(corner), under);
    EXPECT_EQ(s.stage.ui->Raycast({rect.xMin + 3, rect.yMax - 3}), cover);
}

TEST(SkeletonView, PlaysInScaledOrRealTime) {
    struct Case {
        const char* what;
        float worldTimeScale;
        bool unscaled;
        float viewTimeScale;
        float expected;  // track seconds after a 0.1 s frame
    };
    const Case cases[] = {
        {"game time", 1.0f, false, 1.0f, 0.1f},
        {"slow motion", 0.5f, false, 1.0f, 0.05f},
        {"paused game", 0.0f, false, 1.0f, 0.0f},
        {"a pause menu's model plays on", 0.0f, true, 1.0f, 0.1f},
        {"its own time scale", 1.0f, false, 2.0f, 0.2f},
    };
    for (const Case& c : cases) {
        World world;
        auto* view = world.CreateGameObject("Model")->AddComponent<SkeletonView>();
        view->unscaledTime = c.unscaled;
        view->timeScale = c.viewTimeScale;
        world.Commit();
        Time::timeScale(c.worldTimeScale);
        world.Frame(0.1);
        Time::timeScale(1.0f);
        EXPECT_NEAR(view->state()->GetCurrent(0)->trackTime(), c.expected, 1e-4f) << c.what;
    }
}

TEST(SkeletonView, MethodsAndFieldsAgreeOnWhatPlays) {
    World world;
    auto* view = world.CreateGameObject("Model")->AddComponent<SkeletonView>();
    view->skin = "3_1";
    world.Commit();
    EXPECT_EQ(view->skeleton()->skinName(), "3_1");
    EXPECT_EQ(view->animation, "idle");

    // What SetAnimation starts is what plays on: the next Update does not restart it.
    int completions = 0;
    auto win = view->SetAnimation("celebrate1", false);
    ASSERT_TRUE(win);
    win->onComplete = [&](TrackEntry&) { ++completions; };
    EXPECT_EQ(view->animation, "celebrate1");
    EXPECT_FALSE(view->loop);
    world.Frame(0.2);
    EXPECT_EQ(view->state()->GetCurrent(0), win);
    EXPECT_NEAR(win->trackTime(), 0.2f, 1e-4f);
    auto next = view->AddAnimation("idle", true);
    ASSERT_TRUE(next);
    for (int i = 0; i < 10; ++i) world.Frame(0.2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(view->state()->GetCurrent(0), next);
    EXPECT_EQ(view->animation, "idle") << "the field reads the queued animation once it plays";

    // Fields written by code or data take effect at the next Update.
    view->animation = "walk";
    view->skin = "7_2";
    world.Frame(0.1);
    EXPECT_EQ(view->state()->CurrentAnimationName(), "walk");
    EXPECT_EQ(view->skeleton()->skinName(), "7_2");
    view->animation = "";
    world.Frame(0.1);
    EXPECT_EQ(view->state()->GetCurrent(0), nullptr);

    // Unknown names change nothing, say so once, and the fields go back.
    LogCapture log;
    view->SetAnimation("walk", true);
    EXPECT_FALSE(view->SetSkin("99_1"));
    EXPECT_EQ(view->skin, "7_2");
    EXPECT_EQ(view->SetAnimation("moonwalk", true), nullptr);
    EXPECT_EQ(view->animation, "walk");
    view->skin = "99_1";
    view->animation = "moonwalk";
    world.Frame(0.1);
    world.Frame(0.1);
    EXPECT_EQ(view->skin, "7_2");
    EXPECT_EQ(view->animation, "walk");
    EXPECT_EQ(view->state()->CurrentAnimationName(), "walk");
    EXPECT_EQ(log.Count("Skeleton \"stickman\" has no skin \"99_1\"; keeping \"7_2\""), 1);
    EXPECT_EQ(log.Count("Skeleton \"stickman\" has no animation \"moonwalk\""), 1);

    // The default skin, and a model that stands still.
    EXPECT_TRUE(view->SetSkin(""));
    EXPECT_EQ(view->skin, view->skeleton()->data().defaultSkin().name());
    view->Clear();
    EXPECT_EQ(view->animation, "");
    EXPECT_EQ(view->state()->GetCurrent(0), nullptr);
}

TEST(SkeletonView, ScenesSetItUpAndNameTheFieldOfABadName) {
    ComponentRegistry registry;
    registry.AddCatalogue(Engine::ComponentCatalogue::Main());
    World world;
    SceneLoader loader(registry, STICKDUO_ASSET_DIR);
    auto build = [&](const std::string& fields) {
        std::string error;
        world.LoadSceneNow("Test", 0, [&](World& w, std::string&) {
            loader.BuildScene(w, nlohmann::json::parse(R"({"objects":[{"name":"Model","components":[{"SkeletonView":)" + fields +
                                                     "}]}]}"),
                              "scenes/Home.json");
            return true;
        }, &error);
        return error;
    };
    const std::pair<const char*, const char*> bad[] = {
        {R"({"skin": "99_1"})", "scenes/Home.json: object /Model: component SkeletonView: field skin: skeleton \"stickman\" has no skin \"99_1\""},
        {R"({"animation": "moonwalk"})", "field animation: skeleton \"stickman\" has no animation \"moonwalk\""},
        {R"({"skeletonData": "dragon"})", "field skeletonData: skeleton \"dragon\""},
        {R"({"initialSkinName": "7_1"})", "initialSkinName"},  // the world component's name is not the view's
        {R"({"figurePivot": 0.5})", "field figurePivot"},
    };
    for (const auto& [fields, expected] : bad) {
        std::string error = build(fields);
        EXPECT_NE(error.find(expected), std::string::npos) << fields << "\nerror: " << error;
    }
    ASSERT_EQ(build(R"({"skin": "7_1", "animation": "walk", "loop": false, "timeScale": 1.5, "unscaledTime": true,
                       "flipX": true, "zoom": 0.8, "figurePivot": [0.5, 0.5], "color": "#FFFFFF80", "raycastTarget": false})"),
              "");
    auto* v = world.FindByPath("/Model")->GetComponent<SkeletonView>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->skeleton()->skinName(), "7_1");
    EXPECT_EQ(v->state()->CurrentAnimationName(), "walk");
    EXPECT_FALSE(v->state()->GetCurrent(0)->loop);
    EXPECT_TRUE(v->unscaledTime);
    EXPECT_FLOAT_EQ(v->timeScale, 1.5f);
    EXPECT_TRUE(v->flipX);
    EXPECT_FLOAT_EQ(v->zoom, 0.8f);
    EXPECT_EQ(v->figurePivot, (Vector2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(v->color.a, 128.0f / 255.0f);
    EXPECT_FALSE(v->raycastTarget);
}
