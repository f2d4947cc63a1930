// The UI view: the same skeleton drawn into a rectangle by whoever lays it out.
#include "platform/anim/skeleton/SkeletonView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"

using namespace Engine;

namespace {

// One frame of a fresh 300 x 300 target with only `draw` in it.
Image Render(World& world, const std::function<void(DrawContext&)>& draw) {
    auto display = Display::CreateOffscreen(300, 300);
    Renderer renderer(*display);
    renderer.AddOverlay(draw);
    renderer.Render(world);
    return renderer.Screenshot();
}

}  // namespace

TEST(SkeletonView, DrawsFittedIntoItsPixelRectangle) {
    World world;
    auto* view = world.CreateGameObject("Model")->AddComponent<SkeletonView>();
    view->initialSkinName = "5_2";
    view->animationName = "idle";
    world.Commit();
    const RectF rect{30, 20, 270, 280};  // pixels: 240 wide, 260 tall
    Image frame = Render(world, [&](DrawContext& ctx) { view->DrawInPixelRect(ctx, rect); });

    int top = 1000, bottom = -1, left = 1000, right = -1, outside = 0, red = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            Color c = frame.GetPixel(x, y);
            if (c.r + c.g + c.b < 0.05f) continue;
            if (!rect.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})) ++outside;
            if (c.r > c.b + 0.3f) ++red;
            top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
        }
    EXPECT_EQ(outside, 0) << "nothing spills out of the rectangle";
    EXPECT_GT(red, 2000) << "the model wears team 2's red";
    // The view box (2 units tall) fills the rectangle's height: 130 pixels a unit, so the
    // 1.6-unit figure is about 208 pixels tall, standing near the bottom, centred.
    EXPECT_NEAR(bottom - top, 208, 12);
    EXPECT_NEAR(bottom, 280 - 0.08f * 130, 6);
    EXPECT_NEAR((left + right) / 2.0f, 150.0f, 20.0f);

    // The same rectangle given as an element's local rectangle (y up) with its map to
    // pixels draws the same picture.
    Image again = Render(world, [&](DrawContext& ctx) { view->DrawInRect(ctx, {0, 0, 240, 260}, {{30, 280}, {1, 0}, {0, -1}}); });
    int differing = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            Color a = frame.GetPixel(x, y), b = again.GetPixel(x, y);
            if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.05f) ++differing;
        }
    EXPECT_LT(differing, 20);

    // Hidden and cleared, then shown again with another skin and a celebration.
    view->Clear();
    EXPECT_EQ(view->state()->CurrentAnimationName(), "");
    EXPECT_EQ(view->animationName, "");
    ASSERT_TRUE(view->skeleton()->SetSkin("20_1"));
    view->skeleton()->SetToSetupPose();
    view->state()->SetAnimation(0, "celebrate1", false);
    view->state()->AddAnimation(0, "idle", true);
    view->Advance(1.05f);
    EXPECT_EQ(view->animationName, "idle");
}
