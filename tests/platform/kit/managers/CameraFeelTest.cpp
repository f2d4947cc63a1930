// How the level looks in motion, at the frame rates phones and monitors run at: a walk
// is drawn as an even glide (physics steps at 50 Hz never show as stutter), a jump in
// place leaves the camera still, a new ground is reached within half a second of
// landing, and a fall never leaves the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/kit/character/KitStage.h"
#include "platform/kit/managers/KitCamera.h"
#include "platform/render/Camera.h"

using namespace Engine;

namespace {

// A long flat ground, a ledge 3 units up far to the right, a walking hero and the level
// camera on it (12 units up, as the levels frame themselves).
struct FeelStage {
    explicit FeelStage(double fps) : dt(1.0 / fps) {
        s.Ground(-200.0f, 60.0f, 0.0f);  // a pit from 60 to 70
        s.Ground(70.0f, 200.0f, 0.0f);
        s.Block("Ledge", {85.0f, 1.5f}, {30.0f, 3.0f});  // 70..100, 3 up
        hero = s.Character("Hero", {0.0f, 0.0f});
        GameObject* go = s.world.CreateGameObject("Main Camera");
        go->tag("MainCamera");
        go->transform().position({0.0f, 0.0f, -10.0f});
        cam = go->AddComponent<Camera>();
        cam->fitMode = CameraFitMode::StageWidthOrHeight;
        kit = go->AddComponent<KitCamera>();
        kit->viewHeight = 12.0f;
        kit->offset = {0.0f, 1.5f, 0.0f};
        s.world.Commit();
        kit->SetTarget(hero.character);
        Seconds(0.5);
    }
    void Frame() { s.world.Frame(dt); }
    void Seconds(double t) {
        for (int i = 0, n = static_cast<int>(std::lround(t / dt)); i < n; ++i) Frame();
    }
    float DrawnX() const { return hero.object->transform().drawnPosition().x; }
    Vector2 CameraAt() const { return kit->transform().position(); }
    float ViewHeight() const { return 2.0f * cam->orthographicSize; }

    KitTest::Stage s;
    KitTest::Hero hero;
    Camera* cam = nullptr;
    KitCamera* kit = nullptr;
    double dt;
};

// Each step of `xs` (one per frame) goes the same way and lies within 15 % of the mean step.
void ExpectEvenSteps(const std::vector<float>& xs, const char* what) {
    ASSERT_GE(xs.size(), 3u);
    const float mean = (xs.back() - xs.front()) / static_cast<float>(xs.size() - 1);
    ASSERT_GT(mean, 0.0f) << what << " moves right";
    float worst = 0.0f;
    for (size_t i = 1; i < xs.size(); ++i) worst = std::max(worst, std::fabs((xs[i] - xs[i - 1]) - mean));
    EXPECT_LE(worst, 0.15f * mean) << what << ": the most uneven frame step, against a mean of " << mean;
}

const double kFrameRates[] = {30.0, 60.0, 120.0, 144.0};

TEST(CameraFeel, AWalkIsDrawnAsAnEvenGlideAndTheCameraGlidesWithIt) {
    for (double fps : kFrameRates) {
        SCOPED_TRACE(testing::Message() << fps << " fps");
        FeelStage f(fps);
        f.s.input.Hold("Horizontal");
        f.Seconds(1.5);  // up to walking speed, the camera caught up
        std::vector<float> hero, camera, onScreen;
        for (int i = 0, n = static_cast<int>(fps); i < n; ++i) {
            f.Frame();
            hero.push_back(f.DrawnX());
            camera.push_back(f.CameraAt().x);
            onScreen.push_back(f.DrawnX() - f.CameraAt().x);
        }
        ExpectEvenSteps(hero, "the drawn stickman");
        ExpectEvenSteps(camera, "the camera");
        // On screen the walker holds still (the camera keeps pace): no frame jerks it by
        // more than a pixel of the 1080 across.
        const float pixel = 2.0f * f.cam->orthographicSize * f.cam->aspect() / 1080.0f;
        const auto [lo, hi] = std::minmax_element(onScreen.begin(), onScreen.end());
        EXPECT_LE(*hi - *lo, pixel) << "the walker wanders on screen";
        // Game logic still sees where the physics left it.
        EXPECT_NEAR(f.hero.position().x - f.DrawnX(), 0.0f, 5.0f * 0.02f + 1e-4f);
    }
}

TEST(CameraFeel, AJumpInPlaceLeavesTheCameraWithinItsDeadZone) {
    for (double fps : kFrameRates) {
        SCOPED_TRACE(testing::Message() << fps << " fps");
        FeelStage f(fps);
        ASSERT_TRUE(f.hero.grounded());
        const float restY = f.CameraAt().y;
        float rose = 0.0f, moved = 0.0f;
        f.s.input.Hold("Jump");
        for (int i = 0, n = static_cast<int>(1.5 * fps); i < n; ++i) {
            if (i == static_cast<int>(0.3 * fps)) f.s.input.Release("Jump");
            f.Frame();
            rose = std::max(rose, f.hero.position().y - 1.0f);
            moved = std::max(moved, std::fabs(f.CameraAt().y - restY));
        }
        EXPECT_GT(rose, 1.5f) << "a real jump";
        EXPECT_TRUE(f.hero.grounded()) << "and back down";
        EXPECT_LE(moved, 0.01f * f.ViewHeight());
    }
}

TEST(CameraFeel, ANewGroundIsReachedWithinHalfASecondOfLanding) {
    for (double fps : kFrameRates) {
        SCOPED_TRACE(testing::Message() << fps << " fps");
        FeelStage f(fps);
        // Dropped just above the ledge (3 units higher than the ground), far away.
        f.hero.object->transform().position({80.0f, 3.0f + 1.0f + 0.3f, 0.0f});
        f.kit->SnapToTarget();
        const auto landed = [&] { return f.hero.grounded() && f.hero.feet() < 3.0f + 1e-3f; };
        int toLand = 0;
        while (!landed() && toLand < 200) f.Frame(), ++toLand;
        ASSERT_TRUE(landed());
        const float goal = 4.0f + f.kit->offset.y;
        f.Seconds(0.5);
        EXPECT_LE(std::fabs(f.CameraAt().y - goal), 0.01f * f.ViewHeight()) << "half a second after landing";

        // Off the ledge's far end and down to the ground 3 units lower: followed down too.
        f.s.input.Hold("Horizontal");
        int toFall = 0;
        while (f.hero.position().y > 1.01f && toFall < static_cast<int>(10 * fps)) f.Frame(), ++toFall;
        f.s.input.Release("Horizontal");
        ASSERT_NEAR(f.hero.position().y, 1.0f, 0.01f) << "on the ground again";
        f.Seconds(0.5);
        EXPECT_LE(std::fabs(f.CameraAt().y - (1.0f + f.kit->offset.y)), 0.01f * f.ViewHeight());
    }
}

TEST(CameraFeel, AFallingStickmanNeverLeavesTheView) {
    for (double fps : kFrameRates) {
        SCOPED_TRACE(testing::Message() << fps << " fps");
        FeelStage f(fps);
        f.hero.object->transform().position({58.0f, 1.0f, 0.0f});  // 2 units from the ground's end
        f.kit->SnapToTarget();
        f.s.input.Hold("Horizontal");
        float lowest = 0.0f;
        int outside = 0;
        for (int i = 0, n = static_cast<int>(3 * fps); i < n; ++i) {
            f.Frame();
            const Vector3 at = f.hero.object->transform().drawnPosition();
            const RectF view = f.cam->WorldView();
            outside += at.x - 0.4f < view.xMin || at.x + 0.4f > view.xMax || at.y - 1.0f < view.yMin || at.y + 1.0f > view.yMax;
            lowest = std::min(lowest, at.y);
        }
        EXPECT_LT(lowest, -30.0f) << "a long fall at full speed";
        EXPECT_EQ(outside, 0) << "frames where part of the stickman was off screen";
    }
}

}  // namespace
