// The tween sample: where every object ends, and a 1080 x 1920 screenshot half a second
// in whose pixels show each object where its tween has put it by then. With
// STICKDUO_SCREENSHOT_DIR set the frame is kept there as tweens.png.
#include "samples/TweenSample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/RandomSource.h"
#include "platform/engine/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/tween/TweenTestSupport.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

using namespace Engine;

namespace {

class TweenSampleTest : public TweenTesting::TweenFixture {};

TEST_F(TweenSampleTest, EveryObjectEndsWhereItsTweenTakesIt) {
    Random::InitState(7);
    TweenSample::Objects sample = TweenSample::Build(world);
    world.Commit();

    Frames(16);  // two seconds: the wheel is past its first full turn
    EXPECT_LT(sample.wheel->transform().localRotation(), -360.0f);

    const int total = static_cast<int>(TweenSample::kLength / TweenTesting::kFrame) + 2;
    Frames(total - 16);
    ASSERT_EQ(sample.eases.size(), 6u);
    for (const Ref<GameObject>& row : sample.eases)
        EXPECT_FLOAT_EQ(row->transform().position().x, TweenSample::kEaseToX) << row->name();
    EXPECT_EQ(sample.pulse->transform().localScale(), Vector3::One());
    EXPECT_FLOAT_EQ(sample.wheel->transform().localRotation(), -855.0f);
    EXPECT_FLOAT_EQ(sample.spinner->transform().localRotation(), 90.0f * total * TweenTesting::kFrame / 0.5f);
    EXPECT_FLOAT_EQ(sample.trap->transform().localRotation(), 10.0f);
    EXPECT_FLOAT_EQ(sample.star->transform().localRotation(), 0.0f);
    EXPECT_NEAR(sample.gift->transform().localScale().x, 1.0f, 1e-5f) << "a punch comes back";
    EXPECT_EQ(sample.gem->GetComponent<SpriteRenderer>()->color, Color::White()) << "there and back";
    EXPECT_FLOAT_EQ(sample.hint->GetComponent<Graphic>()->color.a, 1.0f);
    EXPECT_EQ(sample.panel->transform().localScale(), Vector3::One());
    for (const Ref<GameObject>& s : sample.panelStars) EXPECT_EQ(s->transform().localScale(), Vector3::One());
    EXPECT_EQ(sample.panel->tag(), "Shown");
    EXPECT_EQ(tweens.ActiveCount(), 1u) << "only the endless spinner is left";
}

// The sample drawn as the game's headless screenshot draws it: the stage, then the UI.
struct Shot {
    World world;
    TweenSystem tweens;
    std::unique_ptr<Display> display = Display::CreateOffscreen(1080, 1920);
    Renderer renderer{*display};
    UISystem ui{world, &renderer};
    TweenSample::Objects sample;
    Image frame{0, 0};

    Shot() {
        Random::InitState(7);
        world.AddSystem(&tweens);
        world.AddSystem(&ui);
        sample = TweenSample::Build(world);
        world.Commit();
        const int frames = static_cast<int>(std::lround(TweenSample::kShotTime * 60.0f));
        for (int i = 0; i < frames; ++i) {
            if (i == frames - 1) world.AddSystem(&renderer);  // drawing is the slow part: only the last frame
            world.Frame(1.0 / 60.0);
        }
        frame = renderer.Screenshot();
    }
    ~Shot() {
        world.RemoveSystem(&renderer);
        world.RemoveSystem(&ui);
        world.RemoveSystem(&tweens);
    }
    Color AtWorld(Vector2 p) const {
        Vector2 px = Camera::main()->WorldToPixel(p);
        return frame.GetPixel(static_cast<int>(px.x), static_cast<int>(px.y));
    }
    // A point of a UI element's rect, in fractions of it (0.5, 0.5: the centre), as drawn.
    Vector2 UiPoint(const Ref<GameObject>& go, Vector2 fraction) const {
        Vector3 c[4];
        go->GetComponent<RectTransform>()->GetWorldCorners(c);  // screen pixels, y up
        return {c[0].x + (c[2].x - c[0].x) * fraction.x, c[0].y + (c[2].y - c[0].y) * fraction.y};
    }
    Color AtScreen(Vector2 s) const { return frame.GetPixel(static_cast<int>(s.x), static_cast<int>(1920.0f - s.y)); }
};

bool Near(Color c, Color want, float tolerance = 0.05f) {
    return std::fabs(c.r - want.r) < tolerance && std::fabs(c.g - want.g) < tolerance && std::fabs(c.b - want.b) < tolerance;
}
bool IsBall(Color c) { return Near(c, {1.0f, 0.478f, 0.27f}, 0.08f); }
bool IsHeart(Color c) { return Near(c, {0.957f, 0.247f, 0.369f}, 0.08f); }
bool IsMark(Color c) { return Near(c, {0.882f, 0.114f, 0.282f}, 0.08f); }
bool IsGift(Color c) { return Near(c, {0.659f, 0.333f, 0.969f}, 0.08f); }
bool IsGold(Color c) { return Near(c, {0.98f, 0.8f, 0.082f}, 0.08f); }

TEST(TweenSampleShot, HalfASecondInEveryObjectIsWhereItsTweenPutsIt) {
    Shot shot;
    const float span = TweenSample::kEaseToX - TweenSample::kEaseFromX;

    // Each ball is as far along as its ease is half way through its second.
    struct Row {
        const char* ease;
        float progress;  // the ease at t = 0.5
    };
    const Row rows[] = {{"Linear", 0.5f}, {"OutQuad", 0.75f}, {"InOutCubic", 0.5f},
                        {"OutBack", 1.0877f}, {"OutBounce", 0.765625f}, {"Flash", 0.5f}};
    ASSERT_EQ(shot.sample.eases.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const float y = TweenSample::kFirstRowY - TweenSample::kRowStep * static_cast<float>(i);
        const float x = TweenSample::kEaseFromX + span * rows[i].progress;
        EXPECT_TRUE(IsBall(shot.AtWorld({x, y}))) << rows[i].ease << " at x " << x;
        EXPECT_FALSE(IsBall(shot.AtWorld({TweenSample::kEaseFromX, y}))) << rows[i].ease << " has left the start";
    }

    // The heart is near the top of its second swell (1.43): its right lobe reaches past
    // where the whole heart ends at scale 1.
    EXPECT_TRUE(IsHeart(shot.AtWorld(TweenSample::kPulseAt + Vector2{0.52f, 0.14f})));
    // The wheel has turned by 855 × OutQuad(1/8) = 200.4 degrees clockwise: its mark has
    // gone from the top to below the hub, a little to the left.
    const float turn = -855.0f * 0.234375f * Mathf::Deg2Rad;
    const float r = TweenSample::kWheelMarkRadius;
    EXPECT_TRUE(IsMark(shot.AtWorld(TweenSample::kWheelAt + Vector2{-r * std::sin(turn), r * std::cos(turn)})));
    EXPECT_FALSE(IsMark(shot.AtWorld(TweenSample::kWheelAt + Vector2{0.0f, r})));
    // 0.1 s into its punch the gift is at its widest (1 + 0.35 × 0.9): its side stands
    // past where the box ends at scale 1.
    const float half = TweenSample::kGiftSize * 0.5f;
    EXPECT_TRUE(IsGift(shot.AtWorld(TweenSample::kGiftAt + Vector2{half + 0.02f, -0.1f})));
    EXPECT_FALSE(IsGift(shot.AtWorld(TweenSample::kGiftAt + Vector2{half * 1.32f + 0.05f, -0.1f})));
    // The gem is half way from white to its colour.
    const Color halfway = Color::Lerp(Color::White(), TweenSample::kGemColor, 0.5f);
    EXPECT_TRUE(Near(shot.AtWorld(TweenSample::kGemAt), halfway)) << shot.AtWorld(TweenSample::kGemAt).ToHex();

    // The panel has popped up; its first star is in, the second growing, the third not yet.
    EXPECT_EQ(shot.sample.panel->transform().localScale(), Vector3::One());
    ASSERT_EQ(shot.sample.panelStars.size(), 3u);
    const Vector2 nearTip{0.5f, 0.88f};  // inside a full star's top point
    EXPECT_TRUE(IsGold(shot.AtScreen(shot.UiPoint(shot.sample.panelStars[0], {0.5f, 0.5f}))));
    EXPECT_TRUE(IsGold(shot.AtScreen(shot.UiPoint(shot.sample.panelStars[0], nearTip))));
    const Vector2 star2 = shot.UiPoint(shot.sample.panelStars[1], {0.5f, 0.5f});
    EXPECT_TRUE(IsGold(shot.AtScreen(star2)));
    const Vector2 star2Tip = star2 + (shot.UiPoint(shot.sample.panelStars[0], nearTip) -
                                      shot.UiPoint(shot.sample.panelStars[0], {0.5f, 0.5f}));
    EXPECT_FALSE(IsGold(shot.AtScreen(star2Tip))) << "the second star is not full size yet";
    EXPECT_FALSE(IsGold(shot.AtScreen(shot.UiPoint(shot.sample.panelStars[2], {0.5f, 0.5f}))));

    // The hint is at half its way to 0.2 alpha: its darkest pixel is half way between the
    // panel's white and the label's grey.
    if (TextRasterizer::Shared().available()) {
        float darkest = 1.0f;
        for (float fy = 0.1f; fy < 0.9f; fy += 0.01f)
            for (float fx = 0.05f; fx < 0.95f; fx += 0.005f)
                darkest = std::min(darkest, shot.AtScreen(shot.UiPoint(shot.sample.hint, {fx, fy})).g);
        const float grey = 0.45f, alpha = 1.0f - 0.8f * (0.5f / 0.8f);
        EXPECT_NEAR(darkest, 1.0f - alpha * (1.0f - grey), 0.06f);
    }

    if (const char* dir = std::getenv("STICKDUO_SCREENSHOT_DIR"); dir && *dir) {
        std::string error;
        ASSERT_TRUE(shot.renderer.SaveScreenshot(std::filesystem::path(dir) / "tweens.png", &error)) << error;
    }
}

}  // namespace
