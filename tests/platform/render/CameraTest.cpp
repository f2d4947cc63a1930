/*
 * Checks how the camera sizes its view and converts points, and how a follower moves it. The
 * camera tests set a pixel size and compare the resulting view, coordinates or camera choice with
 * worked values. The follow tests share a rig: they move the target or change settings, run whole
 * frames, and read the camera object's position, since the following happens as the world steps.
 * The last test calls the smoothing function directly, without a world.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/FollowCamera.h"

using namespace Engine;

TEST(Camera, StageFitKeepsTheWidthOnTallScreensAndTheHeightOtherwise) {
    struct Case {
        int w, h;
        float size;
    };
    // The size is half the view height in world units, so holding a width of 10.8 takes 10.8 / (2
    // * aspect). For 720x1600 the aspect is 0.45, which gives 12.
    const Case cases[] = {
        {1080, 2340, 10.8f / (2.0f * 1080.0f / 2340.0f)},  // ≈ 11.7: a tall phone sees more height
        {1080, 1920, 9.6f},                                 // the reference: both rules agree
        {1536, 2048, 9.6f},                                 // a tablet keeps the height
        {1920, 1080, 9.6f},                                 // landscape desktop window
        {720, 1600, 10.8f / (2.0f * 0.45f)},
    };
    // One camera goes through all the cases, so each SetPixelSize must work the size out anew and
    // not build on the case before.
    World world;
    Camera* cam = world.CreateGameObject("Cam")->AddComponent<Camera>();
    cam->fitMode = CameraFitMode::StageWidthOrHeight;
    for (const Case& c : cases) {
        cam->SetPixelSize(c.w, c.h);
        EXPECT_NEAR(cam->orthographicSize, c.size, 1e-3f) << c.w << "x" << c.h;
        // 1080 / 1920 is exactly 0.5625, so the reference screen is included here. Wider screens
        // keep the height, and their width differs from 10.8.
        if (static_cast<float>(c.w) / c.h <= 0.5625f) {
            EXPECT_NEAR(cam->WorldView().width(), 10.8f, 1e-3f);
        }
    }
    EXPECT_NEAR(Camera::StageOrthographicSize(1080.0f / 2340.0f), 11.7f, 0.01f);
    // The fit is switched off before the size is set; otherwise the next SetPixelSize would
    // replace the 3.
    cam->fitMode = CameraFitMode::None;
    cam->orthographicSize = 3.0f;
    cam->SetPixelSize(100, 100);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 3.0f) << "without a fit mode the game's size stays";
}

TEST(Camera, ConvertsBetweenWorldViewportScreenAndPixels) {
    World world;
    GameObject* go = world.CreateGameObject("Cam");
    go->transform().localPosition({2.0f, 1.0f, -10.0f});
    Camera* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 5.0f;
    cam->SetPixelSize(1000, 2000);  // aspect 0.5: 5 units either side of x, 10 of y... half: 2.5 and 5
    // The rectangle is given as its minimum and maximum corners: the camera's (2, 1) less and plus
    // (2.5, 5).
    EXPECT_EQ(cam->WorldView(), (RectF{-0.5f, -4.0f, 4.5f, 6.0f}));
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 200.0f);
    struct Case {
        Vector3 world;
        Vector3 viewport;
    };
    // Viewport x is (x + 0.5) / 5 and y is (y + 4) / 10, so (3.25, 3.5) gives 0.75 for both. Depth
    // is measured from the camera's z of -10, so a point at z = 5 is 15 away.
    const Case cases[] = {
        {{2.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 10.0f}},
        {{-0.5f, -4.0f, 0.0f}, {0.0f, 0.0f, 10.0f}},
        {{4.5f, 6.0f, 5.0f}, {1.0f, 1.0f, 15.0f}},
        {{3.25f, 3.5f, 0.0f}, {0.75f, 0.75f, 10.0f}},
    };
    for (const Case& c : cases) {
        Vector3 v = cam->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-5f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-5f);
        EXPECT_NEAR(v.z, c.viewport.z, 1e-5f) << "z is the distance in front of the camera";
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.viewport.x * 1000.0f, 1e-3f);
        EXPECT_NEAR(s.y, c.viewport.y * 2000.0f, 1e-3f) << "screen y counts up from the bottom";
        // The screen point carries its distance in z, which is what lets the way back recover the
        // world z too.
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
        EXPECT_NEAR(back.z, c.world.z, 1e-4f);
        // Pixels differ from screen points in the direction of y: viewport y 0.75 is screen 1500
        // but pixel row 500.
        Vector2 px = cam->WorldToPixel(c.world);
        EXPECT_NEAR(px.y, (1.0f - c.viewport.y) * 2000.0f, 1e-3f) << "pixels count down from the top";
        Vector2 w = cam->PixelToWorld(px);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    }
}

TEST(Camera, MainIsTheTaggedActiveCameraOfTheCurrentWorld) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    // The untagged camera is created first, so creation order alone would pick it and only the tag
    // can make the second one win.
    Camera* first = world.CreateGameObject("A")->AddComponent<Camera>();
    GameObject* tagged = world.CreateGameObject("B");
    tagged->tag("MainCamera");
    Camera* main = tagged->AddComponent<Camera>();
    world.Commit();
    EXPECT_EQ(Camera::main(), main);
    // No Commit or frame follows, so the switch to the other camera has to show at once.
    tagged->SetActive(false);
    EXPECT_EQ(Camera::main(), first) << "without a tagged one, the first active";
    // The list runs from low depth to high. Raising the older camera to 5 puts it last, which
    // creation order would not do.
    first->depth = 5.0f;
    tagged->SetActive(true);
    auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], main) << "by depth";
}

namespace {

// The members are initialised in the order they are declared, so world must stay first: the
// objects below are created in it.
struct FollowRig {
    World world;
    GameObject* target = world.CreateGameObject("Target");
    GameObject* camObject = world.CreateGameObject("Cam");
    Camera* cam = camObject->AddComponent<Camera>();
    FollowCamera* follow = camObject->AddComponent<FollowCamera>();
    FollowRig() {
        camObject->transform().localPosition({0, 0, -10});
        cam->orthographicSize = 2.0f;
        cam->SetPixelSize(100, 200);  // half width 1, half height 2
        follow->target = target;
        world.Commit();
    }
    // Steps of a sixtieth of a second, so 60 frames make one second of smoothing.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(1.0 / 60.0);
    }
    Vector3 at() const { return camObject->transform().position(); }
};

}  // namespace

TEST(FollowCamera, GlidesToTheTargetWithoutOvershootAndKeepsItsZ) {
    FollowRig rig;
    rig.follow->smoothTime = 0.3f;
    rig.follow->offset = {0, 1, 0};
    rig.target->transform().localPosition({10, 0, 0});
    float last = 0.0f;
    // 120 frames are two seconds, nearly seven smooth times, enough to settle within 0.01 of the
    // target.
    for (int i = 0; i < 120; ++i) {
        rig.Run(1);
        EXPECT_GE(rig.at().x, last - 1e-5f) << "moves one way";
        EXPECT_LE(rig.at().x, 10.0f + 1e-4f) << "never past the target";
        last = rig.at().x;
        // Index 17 is the 18th frame, and 18 / 60 is the smooth time of 0.3 seconds.
        if (i == 17) {
            EXPECT_GT(rig.at().x, 5.0f) << "over half way in about one smooth time";
        }
    }
    EXPECT_NEAR(rig.at().x, 10.0f, 0.01f);
    EXPECT_NEAR(rig.at().y, 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(rig.at().z, -10.0f);
}

TEST(FollowCamera, BoundsKeepTheViewInsideAndZoomSetsTheCamera) {
    FollowRig rig;
    rig.follow->smoothTime = 0.0f;
    rig.follow->useBounds = true;
    rig.follow->boundsMin = {-5, -3};
    rig.follow->boundsMax = {5, 20};
    // The view reaches 1 unit sideways and 2 up and down, so its centre may go from -4 to 4 in x
    // and from -1 to 18 in y. This target lies far outside, to the right and below.
    rig.target->transform().localPosition({100, -100, 0});
    rig.Run(1);
    EXPECT_NEAR(rig.at().x, 4.0f, 1e-4f) << "right edge of the view at the bound";
    EXPECT_NEAR(rig.at().y, -1.0f, 1e-4f) << "bottom edge of the view at the bound";
    // The bounds are now 0.5 wide and the view 2, so no position fits; the middle of -5 and -4.5
    // is -4.75.
    rig.follow->boundsMax = {-4.5f, 20};  // narrower than the view: centred
    rig.Run(1);
    EXPECT_NEAR(rig.at().x, -4.75f, 1e-4f);
    // Until this is set the follower leaves the camera's own size alone, which the bounds worked
    // out above rely on.
    rig.follow->orthographicSize = 6.0f;
    rig.Run(1);
    EXPECT_FLOAT_EQ(rig.cam->orthographicSize, 6.0f);
}

TEST(FollowCamera, StopsAndResumesFollowingAndSwitchesTargets) {
    FollowRig rig;
    // With no smoothing the camera arrives within one frame, so a single Run is enough before each
    // check.
    rig.follow->smoothTime = 0.0f;
    rig.target->transform().localPosition({3, 0, 0});
    rig.Run(1);
    EXPECT_NEAR(rig.at().x, 3.0f, 1e-5f);
    rig.follow->StopFollowing();
    rig.target->transform().localPosition({6, 0, 0});
    rig.Run(2);
    EXPECT_NEAR(rig.at().x, 3.0f, 1e-5f);
    GameObject* other = rig.world.CreateGameObject("Other");
    other->transform().localPosition({-2, 4, 0});
    // Follow also ends the stop made above; no separate call to resume is needed.
    rig.follow->Follow(other);
    rig.Run(1);
    EXPECT_NEAR(rig.at().x, -2.0f, 1e-5f);
    rig.world.Destroy(other);
    rig.Run(2);  // a destroyed target leaves the camera where it was
    EXPECT_NEAR(rig.at().y, 4.0f, 1e-5f);
    rig.follow->smoothTime = 1.0f;
    rig.follow->Follow(rig.target);
    // No frame runs between the snap and the check, so the snap itself must move the camera
    // despite the smooth time of one second.
    rig.follow->SnapToTarget();
    EXPECT_NEAR(rig.at().x, 6.0f, 1e-5f) << "a snap does not glide";
}

TEST(FollowCamera, SmoothDampTable) {
    struct Case {
        float current, target, smooth, dt;
    };
    // The second case moves downwards, the third takes a step a hundred times its smooth time,
    // where a plain integration would overshoot, and the last starts on its target and must stay
    // there.
    const Case cases[] = {{0, 1, 0.1f, 0.016f}, {5, -5, 0.5f, 0.1f}, {0, 1, 0.01f, 1.0f}, {2, 2, 0.2f, 0.016f}};
    for (const Case& c : cases) {
        float v = 0.0f, x = c.current;
        for (int i = 0; i < 400; ++i) {
            // The speed limit of 1e6 is too high to matter in these cases; the loop further down
            // tests the limit.
            float next = FollowCamera::SmoothDamp(x, c.target, v, c.smooth, 1e6f, c.dt);
            EXPECT_LE(std::fabs(next - c.target), std::fabs(x - c.target) + 1e-5f) << "never farther";
            x = next;
        }
        EXPECT_NEAR(x, c.target, 1e-3f);
    }
    float v = 0.0f, x = 0.0f;
    // 100 steps of 0.1 seconds at 2 units a second cover at most 20 units, or 21 with the 5%
    // tolerance, so the target at 100 stays out of reach and the limit applies throughout.
    for (int i = 0; i < 100; ++i) {
        float next = FollowCamera::SmoothDamp(x, 100.0f, v, 1.0f, 2.0f, 0.1f);
        EXPECT_LE(next - x, 2.0f * 0.1f * 1.05f) << "never faster than maxSpeed";
        x = next;
    }
    EXPECT_GT(x, 15.0f) << "but it keeps going";
}
