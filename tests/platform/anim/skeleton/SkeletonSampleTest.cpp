// The skeleton samples at the 1080 x 1920 reference: they build, draw, and show the
// team colours and the skins' silhouettes. With STICKDUO_SCREENSHOT_DIR set the frames
// are kept there as PNGs to look at.
#include "platform/anim/skeleton/SkeletonSample.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"

using namespace Engine;

namespace {

struct SampleRun {
    World world;
    std::unique_ptr<Display> display = Display::CreateOffscreen(1080, 1920);
    Renderer renderer{*display};
    Image frame{0, 0};

    SampleRun(void (*build)(World&), int frames) {
        build(world);
        world.Commit();
        world.AddSystem(&renderer);
        for (int i = 0; i < frames; ++i) world.Frame(1.0 / 60.0);
        frame = renderer.Screenshot();
    }
    ~SampleRun() { world.RemoveSystem(&renderer); }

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

bool IsBlue(Color c) { return c.b > c.r + 0.3f && c.b > 0.5f; }
bool IsRed(Color c) { return c.r > c.b + 0.3f && c.r > 0.5f; }

TEST(SkeletonSample, LineUpShowsEverySkinInBothTeamColours) {
    SampleRun run(&BuildSkeletonSample, 3);
    auto stickmen = run.world.FindObjectsOfType<SkeletonAnimation>();
    ASSERT_EQ(stickmen.size(), 56u);
    for (SkeletonAnimation* s : stickmen) {
        // The body just above the hips, behind the hanging arm, wears the team colour
        // whatever the style.
        Vector2 hipInSkeleton = s->skeleton()->BoneWorldPosition("hip");
        Color hip = run.At(s->SkeletonToWorld().Apply(hipInSkeleton + Vector2{s->flipX ? 0.05f : -0.05f, 0.08f}));
        const std::string& skin = s->skeleton()->skinName();
        if (skin.back() == '1') EXPECT_TRUE(IsBlue(hip)) << skin;
        else EXPECT_TRUE(IsRed(hip)) << skin;
    }
    // Pair 0 stands where the layout says: the plain figures' heads.
    Vector2 head1{kSampleFirstPairX - kSampleVariantOffset, kSampleFirstRowFeetY + 1.3f * kSampleScale};
    EXPECT_TRUE(IsBlue(run.At(head1 + Vector2{-0.1f, 0.0f})));
    run.Keep("skeleton-lineup.png");
}

TEST(SkeletonSample, AnimationSampleShowsEveryAnimation) {
    SampleRun run(&BuildSkeletonAnimationSample, 3);
    auto stickmen = run.world.FindObjectsOfType<SkeletonAnimation>();
    ASSERT_EQ(stickmen.size(), 20u);
    for (SkeletonAnimation* s : stickmen) {
        Color hip = run.At(s->GetBoneWorldPosition("hip"));
        EXPECT_TRUE(IsBlue(hip) || IsRed(hip)) << s->animationName;
    }
    run.Keep("skeleton-animations.png");
}
