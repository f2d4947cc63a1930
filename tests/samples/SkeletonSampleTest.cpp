// The skeleton samples at the 1080 x 1920 reference: they build, draw, and show the
// team colours and the skins' silhouettes, in the world and on a canvas. With STICKDUO_SCREENSHOT_DIR set the frames
// are kept there as PNGs to look at.
#include "samples/SkeletonSample.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/anim/skeleton/SkeletonView.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

using namespace Engine;

namespace {

struct SkeletonSampleRun {
    World world;
    std::unique_ptr<Display> display = Display::CreateOffscreen(1080, 1920);
    Renderer renderer{*display};
    UISystem ui{world, &renderer};  // draws the canvas of the view sample
    Image frame{0, 0};

    SkeletonSampleRun(void (*build)(World&), int frames) {
        build(world);
        world.Commit();
        world.AddSystem(&ui);
        world.AddSystem(&renderer);
        for (int i = 0; i < frames; ++i) world.Frame(1.0 / 60.0);
        frame = renderer.Screenshot();
    }
    ~SkeletonSampleRun() {
        world.RemoveSystem(&renderer);
        world.RemoveSystem(&ui);
    }

    // Where a bone of a UI model is drawn (screen pixels of the frame, y down).
    Color AtBone(SkeletonView* view, const std::string& bone, Vector2 offset = {}) const {
        Vector2 local = view->SkeletonToLocal(view->rectTransform()->rect()).Apply(view->skeleton()->BoneWorldPosition(bone) + offset);
        Vector3 screen = view->transform().TransformPoint({local.x, local.y, 0.0f});
        return frame.GetPixel(static_cast<int>(screen.x), static_cast<int>(1920.0f - screen.y));
    }
    Color At(Vector2 worldPoint) const {
        Vector2 p = Camera::main()->WorldToPixel(worldPoint);
        return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    void Keep(const char* name) {
        const char* dir = std::getenv("STICKDUO_SCREENSHOT_DIR");
        if (!(dir && *dir)) return;
        std::string error;
        ASSERT_TRUE(renderer.SaveScreenshot(std::filesystem::path(dir) / name, &error)) << error;
    }
};

}  // namespace

bool LooksBlue(Color c) { return c.b > c.r + 0.3f && c.b > 0.5f; }
bool LooksRed(Color c) { return c.r > c.b + 0.3f && c.r > 0.5f; }

TEST(SkeletonSample, LineUpShowsEverySkinInBothTeamColours) {
    SkeletonSampleRun run(&BuildSkeletonSample, 3);
    auto stickmen = run.world.FindObjectsOfType<SkeletonAnimation>();
    ASSERT_EQ(stickmen.size(), 56u);
    for (SkeletonAnimation* s : stickmen) {
        // The body just above the hips, behind the hanging arm, wears the team colour
        // whatever the style.
        Vector2 hipInSkeleton = s->skeleton()->BoneWorldPosition("hip");
        Color hip = run.At(s->SkeletonToWorld().Apply(hipInSkeleton + Vector2{s->flipX ? 0.05f : -0.05f, 0.08f}));
        const std::string& skin = s->skeleton()->skinName();
        if (skin.back() == '1') EXPECT_TRUE(LooksBlue(hip)) << skin;
        else EXPECT_TRUE(LooksRed(hip)) << skin;
    }
    // Pair 0 stands where the layout says: the plain figures' heads.
    Vector2 head1{kSampleFirstPairX - kSampleVariantOffset, kSampleFirstRowFeetY + 1.3f * kSampleScale};
    EXPECT_TRUE(LooksBlue(run.At(head1 + Vector2{-0.1f, 0.0f})));
    run.Keep("skeleton-lineup.png");
}

TEST(SkeletonSample, AnimationSampleShowsEveryAnimation) {
    SkeletonSampleRun run(&BuildSkeletonAnimationSample, 3);
    auto stickmen = run.world.FindObjectsOfType<SkeletonAnimation>();
    ASSERT_EQ(stickmen.size(), 20u);
    for (SkeletonAnimation* s : stickmen) {
        Color hip = run.At(s->GetBoneWorldPosition("hip"));
        EXPECT_TRUE(LooksBlue(hip) || LooksRed(hip)) << s->animationName;
    }
    run.Keep("skeleton-animations.png");
}

TEST(SkeletonSample, ViewSampleShowsModelsOnTheCanvas) {
    SkeletonSampleRun run(&BuildSkeletonViewSample, 3);
    auto views = run.world.FindObjectsOfType<SkeletonView>();
    ASSERT_EQ(views.size(), 6u);
    auto view = [&](const std::string& path) {
        GameObject* go = run.world.FindByPath("/Skeleton Canvas/" + path);
        return go ? go->GetComponent<SkeletonView>() : nullptr;
    };
    struct Case {
        const char* path;
        bool (*team)(Color);
        bool flipped;
    };
    const Case cases[] = {{"Podium/Model 1", &LooksBlue, false},
                          {"Podium/Model 2", &LooksRed, true},
                          {"Cards/Card 1_1/Figure", &LooksBlue, false},
                          {"Cards/Card 2_2/Figure", &LooksRed, false}};
    for (const Case& c : cases) {
        SkeletonView* v = view(c.path);
        ASSERT_NE(v, nullptr) << c.path;
        EXPECT_TRUE(c.team(run.AtBone(v, "hip", {c.flipped ? 0.05f : -0.05f, 0.08f}))) << c.path;
    }
    // The half-faded card still shows its team colour; the locked one is a dark
    // silhouette with no team colour at all.
    Color faded = run.AtBone(view("Cards/Faded/Card 13_1/Figure"), "hip", {-0.05f, 0.08f});
    EXPECT_GT(faded.b, faded.r + 0.15f);
    Color locked = run.AtBone(view("Cards/Card 20_2/Figure"), "hip", {-0.05f, 0.08f});
    EXPECT_LT(locked.r + locked.g + locked.b, 0.6f);
    EXPECT_FALSE(LooksRed(locked));
    // The name plate is drawn after the model: it covers the feet.
    SkeletonView* first = view("Podium/Model 1");
    Color feet = run.AtBone(first, "root", {0.0f, -0.02f});
    EXPECT_NEAR(feet.r, kSamplePlateColor.r, 0.03f) << "the plate over the feet";
    EXPECT_NEAR(feet.b, kSamplePlateColor.b, 0.03f) << "the plate over the feet";
    run.Keep("skeleton-views.png");
}
