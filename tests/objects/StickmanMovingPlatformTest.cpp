// The game's moving platform on small stages built in code: the first-time delay, the
// authorisation of script-activated platforms, the end report, and how a stickman rides
// it (drawn frames included) at the frame rates phones and monitors run at.
#include "objects/StickmanMovingPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../platform/kit/character/KitStage.h"
#include "../platform/kit/managers/KitLevelStage.h"

using namespace Engine;

namespace {

// A script-activated lift, (0, 0) up to (0, 4) at 4 units/s, with no camera (so never
// far from one).
struct LiftStage {
    // A leg of 4 units at 4 units/s takes one second, or 50 of the 0.02 s frames that the tests
    // below count in.
    LiftStage() {
        go = s.MovingPlatform({0.0f, 0.0f}, {2.0f, 0.5f});
        lift = go->AddComponent<StickmanMovingPlatform>();
        lift->points = {{0, 0}, {0, 4}};
        lift->speed = 4.0f;
        lift->cycleOption = CycleOption::OnlyOnce;
        lift->scriptActivated = true;
        s.Frames(2);
    }
    float y() const { return go->transform().position().y; }

    KitTest::Stage s;
    GameObject* go = nullptr;
    StickmanMovingPlatform* lift = nullptr;
    // Members are built before the constructor body runs, so the log exists before the lift does
    // and a test's counts cover its whole life.
    KitLevelTest::EventLog events;
};

TEST(StickmanMovingPlatform, OnlyTheFirstTripTowardTheEndWaitsItsDelay) {
    LiftStage l;
    l.lift->MoveTowardsEnd();
    l.s.Frames(24);  // 0.48 s
    EXPECT_EQ(l.y(), 0.0f) << "waits 0.5 s";
    // 28 frames make 0.56 s, just past the wait. Ten more bring it to 0.76 s, so the lift has had
    // about a quarter of a second to move and is still far from the end when it is sent back.
    l.s.Frames(4);
    EXPECT_GT(l.y(), 0.0f);
    l.s.Frames(10);
    l.lift->MoveTowardsStart();
    const float high = l.y();
    l.s.Frames(3);  // the body goes where a step planned in the next physics step
    EXPECT_LT(l.y(), high) << "back toward the start at once";
    l.s.Frames(60);
    EXPECT_NEAR(l.y(), 0.0f, 1e-3f);
    // Without this the lift could still be authorised from the first trip, and the check below
    // would prove nothing about the new request.
    l.lift->ForbidMovement();
    l.lift->MoveTowardsEnd();
    l.s.Frames(1);
    EXPECT_TRUE(l.lift->authorized) << "the second time: authorised on the next frame";
    l.s.Frames(2);
    EXPECT_GT(l.y(), 0.0f);
    EXPECT_EQ(l.events.Count(EngineEventType::FocusThenBack), 0) << "no camera: never far from it";
}

TEST(StickmanMovingPlatform, ASecondRequestDuringTheDelayAuthorisesOnTheNextFrame) {
    LiftStage l;
    l.lift->MoveTowardsEnd();
    // 0.1 s, well inside the 0.5 s wait, so the authorisation seen after the next request cannot
    // come from the delay running out.
    l.s.Frames(5);
    EXPECT_FALSE(l.lift->authorized);
    l.lift->MoveTowardsEnd();
    l.s.Frames(1);
    EXPECT_TRUE(l.lift->authorized);
    l.s.Frames(2);
    EXPECT_GT(l.y(), 0.0f);
}

TEST(StickmanMovingPlatform, EachArrivalAtTheEndIsReportedOnce) {
    LiftStage l;
    l.lift->MoveTowardsEnd();
    // That leaves 0.3 s of travel where the whole leg needs a second, so the lift turns back short
    // of the end.
    l.s.Frames(40);  // 0.5 s waiting, then half way
    l.lift->MoveTowardsStart();
    l.s.Frames(60);
    EXPECT_EQ(l.events.Count(EngineEventType::SwtichPressed), 0) << "sent back before it arrived";
    l.lift->MoveTowardsEnd();
    // 1.4 s is enough for the one-second leg but not for another 0.5 s wait before it: that would
    // leave 0.9 s, or 3.6 units. Reaching 4 therefore also shows that the delay is not repeated.
    l.s.Frames(70);
    EXPECT_NEAR(l.y(), 4.0f, 1e-3f);
    EXPECT_EQ(l.events.Count(EngineEventType::SwtichPressed), 1);
    l.lift->MoveTowardsStart();
    l.s.Frames(70);
    l.lift->MoveTowardsEnd();
    l.s.Frames(70);
    // Still two after a full trip back in between, so arriving at the start adds no report.
    EXPECT_EQ(l.events.Count(EngineEventType::SwtichPressed), 2);
}

TEST(StickmanMovingPlatform, AFarPlatformAsksTheCameraOnceAndANearOneNever) {
    KitTest::Stage s;
    GameObject* camGo = s.world.CreateGameObject("Main Camera");
    camGo->tag("MainCamera");
    camGo->transform().position({0.0f, 0.0f, -10.0f});
    auto* cam = camGo->AddComponent<Camera>();
    cam->fitMode = CameraFitMode::None;
    cam->orthographicSize = 6.0f;
    auto make = [&](float x) {
        auto* p = s.MovingPlatform({x, 0.0f}, {2.0f, 0.5f})->AddComponent<StickmanMovingPlatform>();
        p->points = {{0, 0}, {0, 2}};
        p->scriptActivated = true;
        return p;
    };
    // The pair brackets the limit: with the camera at x = 0, 5.9 units away counts as near and 6.1
    // as far.
    StickmanMovingPlatform* nearP = make(5.9f);
    StickmanMovingPlatform* farP = make(6.1f);
    KitLevelTest::EventLog events;
    s.Frames(2);
    EXPECT_FALSE(nearP->FarToCamera());
    EXPECT_TRUE(farP->FarToCamera());
    nearP->MoveTowardsEnd();
    EXPECT_EQ(events.Count(EngineEventType::FocusThenBack), 0);
    farP->MoveTowardsEnd();
    // No frame runs between the request and this count, so the event has to be sent from within
    // MoveTowardsEnd itself.
    EXPECT_EQ(events.Count(EngineEventType::FocusThenBack), 1);
    farP->MoveTowardsStart();
    farP->MoveTowardsEnd();
    EXPECT_EQ(events.Count(EngineEventType::FocusThenBack), 1) << "only the first request";
}

// A stickman riding a platform: where it stands on it, as drawn, at several frame rates.
struct RideCase {
    const char* name;
    Vector2 leg;  // the path: (0, 0) to leg, and back
};

class StickmanRide : public ::testing::TestWithParam<RideCase> {};

// Takes the rider's offset from the platform once under way, then measures how far it strays from
// that on each frame. The drawn offset shows jitter, the logical one shows sliding, and the larger
// of the two is held to 0.01.
TEST_P(StickmanRide, TheRiderNeitherJittersNorSlidesAsDrawn) {
    for (double fps : {30.0, 60.0, 144.0}) {
        SCOPED_TRACE(testing::Message() << fps << " fps");
        KitTest::Stage s;
        GameObject* go = s.MovingPlatform({0.0f, 3.0f}, {4.0f, 0.5f});  // top at 3.25
        auto* p = go->AddComponent<StickmanMovingPlatform>();
        p->points = {{0, 0}, GetParam().leg};
        p->speed = 2.0f;
        p->cycleOption = CycleOption::BackAndForth;
        p->scriptActivated = true;
        // The feet start level with the platform's top, 3 + 0.5 / 2 = 3.25, and a little off its
        // centre.
        KitTest::Hero h = s.Character("Rider", {0.3f, 3.25f});
        s.Frames(10);
        ASSERT_TRUE(h.grounded());
        p->MoveTowardsEnd();
        const float dt = static_cast<float>(1.0 / fps);
        for (int i = 0; i < 40; ++i) s.Frames(1, dt);  // under way
        auto drawn = [&] {
            return Vector2(h.object->transform().drawnPosition()) - Vector2(go->transform().drawnPosition());
        };
        auto logic = [&] { return h.position() - Vector2(go->transform().position()); };
        const Vector2 d0 = drawn(), l0 = logic();
        float worst = 0.0f, travelled = 0.0f;
        const Vector2 start = go->transform().position();
        // Five seconds at every rate: 150 frames at 30 fps, 720 at 144. At 2 units/s that is time
        // for up to 10 units, so the turn at the end of a leg is ridden too.
        for (int i = 0, n = static_cast<int>(5.0 * fps); i < n; ++i) {
            s.Frames(1, dt);
            worst = std::max({worst, (drawn() - d0).Magnitude(), (logic() - l0).Magnitude()});
            // The farthest the platform gets from where measuring began, not the length of its
            // path. It keeps a platform that never moved from passing with a perfect offset.
            travelled = std::max(travelled, (Vector2(go->transform().position()) - start).Magnitude());
            ASSERT_TRUE(h.grounded()) << "frame " << i;
        }
        EXPECT_LE(worst, 0.01f);
        EXPECT_GT(travelled, 1.5f) << "it really rode";
    }
}

const RideCase kRides[] = {{"Sideways", {3, 0}}, {"Lift", {0, 3}}, {"Diagonal", {2, 2}}};

// The case's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Paths, StickmanRide, ::testing::ValuesIn(kRides),
                         [](const auto& info) { return std::string(info.param.name); });

// A platform sliding right from x = 0 to 4 (4 wide, top at 1.25) over ground at y = 0.
struct SlideStage {
    // The leg is relative to where the platform starts: y = 4 with leg (0, -3) runs from 4 down to
    // 1. The top is always 0.25 above the platform's position.
    explicit SlideStage(Vector2 leg = {4, 0}, float y = 1.0f) {
        s.Ground(-20.0f, 20.0f, 0.0f);
        go = s.MovingPlatform({0.0f, y}, {4.0f, 0.5f});
        p = go->AddComponent<StickmanMovingPlatform>();
        p->points = {{0, 0}, leg};
        p->speed = 2.0f;
        p->cycleOption = CycleOption::BackAndForth;
        p->scriptActivated = true;
        // Takes away the first-trip wait, so the frame counts in these tests are travel from the
        // first request on.
        p->delay = 0.0f;
    }
    KitTest::Stage s;
    GameObject* go = nullptr;
    StickmanMovingPlatform* p = nullptr;
};

TEST(StickmanRideFeel, SteppingOffTheEdgeFallsCleanlyToTheGround) {
    SlideStage st;
    KitTest::Hero h = st.s.Character("Hero", {1.0f, 1.25f});
    st.s.Frames(10);
    st.p->MoveTowardsEnd();
    st.s.Frames(20);
    st.s.input.SetAxis("Horizontal", 1.0f);
    // A result below the limit means the condition came true in time, which is what the assertion
    // after each such call checks.
    const int off = st.s.FramesUntil([&] { return !h.grounded(); }, 200);
    ASSERT_LT(off, 200) << "walked off the edge";
    st.s.input.SetAxis("Horizontal", 0.0f);
    const int landed = st.s.FramesUntil([&] { return h.grounded(); }, 100);
    ASSERT_LT(landed, 100);
    // Being grounded alone would not tell the two surfaces apart; the height does, 0 for the
    // ground against 1.25 for the platform.
    EXPECT_NEAR(h.feet(), 0.0f, 0.02f) << "on the ground, not caught on the platform";
    EXPECT_FALSE(h.controller->State().OnAMovingPlatform);
}

TEST(StickmanRideFeel, LandingOnAPlatformMovingDownStaysOnIt) {
    SlideStage st({0, -3}, 4.0f);  // from top 4.25 down to 1.25
    st.p->MoveTowardsEnd();
    st.s.Frames(10);
    KitTest::Hero h = st.s.Character("Hero", {0.0f, 5.5f});
    const int landed = st.s.FramesUntil([&] { return h.grounded(); }, 100);
    ASSERT_LT(landed, 100);
    const float top = [&] { return st.go->transform().position().y + 0.25f; }();
    EXPECT_NEAR(h.feet(), top, 0.03f);
    for (int i = 0; i < 40; ++i) {  // still going down
        st.s.Frames(1);
        ASSERT_TRUE(h.grounded()) << "no bounce, frame " << i;
        // Measured against the platform's present height, since at 2 units/s it drops 0.04 a
        // frame, already more than the tolerance.
        EXPECT_NEAR(h.feet(), st.go->transform().position().y + 0.25f, 0.03f);
    }
}

TEST(StickmanRideFeel, CarriedAgainstAWallTheRiderIsHeldNeverPushedThrough) {
    SlideStage st;
    st.s.Wall(4.5f);  // face at x = 4.5: the platform slides into it, its rider may not
    // With a half-width of 0.4 the rider meets the wall at x = 4.1, after 2.6 of the 4 units. The
    // platform ends up spanning 2 to 6, so it slides on beneath the rider without leaving it
    // unsupported.
    KitTest::Hero h = st.s.Character("Hero", {1.5f, 1.25f});
    st.s.Frames(10);
    st.p->MoveTowardsEnd();
    for (int i = 0; i < 150; ++i) {  // out and most of the way back
        st.s.Frames(1);
        EXPECT_LE(h.position().x + 0.4f, 4.5f + 0.01f) << "never inside the wall, frame " << i;
    }
    EXPECT_TRUE(h.grounded()) << "still on the platform";
    const float x = h.position().x;
    st.s.Frames(20);
    // 20 frames at 2 units/s are 0.8 units, so 0.3 leaves a wide margin.
    EXPECT_LT(h.position().x, x - 0.3f) << "not stuck: carried back with it";
}

}  // namespace
