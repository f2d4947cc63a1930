// The platforms on the fixture stage (tests/fixtures/platforms), with the shipped
// prefabs: a ledge that crumbles and grows back, lifts that make one trip, a spinning arm,
// a hanging deck, a seesaw, a spring and a slingshot, ridden and used by a stickman with
// the kit's controller; and level data that leaves out a platform's parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "level/LevelStage.h"
#include "objects/BrokenPlatform.h"
#include "objects/ItemMovingPlatform.h"
#include "objects/ItemSlingShot.h"
#include "objects/LoXo.h"
#include "objects/Seesaw.h"
#include "platform/engine/DataError.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"

using namespace LevelTest;
using Engine::Vector3;

namespace {

// Every test, or every case inside one, builds its own stage, so a broken ledge, a lift that has
// made its trip or a tilted board never carries over to the next. UseGame comes before Load
// because the level is looked up in the assets it sets. The helpers find their objects by path on
// each call and keep no pointers.
struct PlatformStage : Stage {
    PlatformStage() {
        UseGame(FixtureAssets("platforms"));
        Load("Level 5");
    }
    Engine::GameObject* BlueObject() const { return Find("/StickmanBlue"); }
    Vector3 Blue() const { return BlueObject()->transform().position(); }
    Engine::CharacterController* Controller() const { return Get<Engine::CharacterController>("/StickmanBlue"); }
    // The lower edge of the box in world space, which is what the tests compare with Top(). The
    // centre is 1 higher: a stickman put at y 4.6 has its feet at 3.6.
    float Feet() const { return Controller()->boxCollider()->bounds().min().y; }
    // Puts the blue stickman at `at` (its centre; the feet are 1 lower), still.
    void PutBlue(Vector3 at) {
        // Only x and y are passed on; the z of `at` is dropped. Zeroing the force clears the speed
        // left from before, so that the drop starts at rest. No frame runs here, so the caller
        // must step the stage before reading the grounded state or any contact.
        Controller()->SetTransformPosition({at.x, at.y});
        Controller()->SetForce({0.0f, 0.0f});
    }
    // Frames until `done`, at most `limit` seconds; the seconds it took, or -1.
    double SecondsUntil(const std::function<bool()>& done, double limit) {
        // The condition is checked before each frame, so one that already holds gives 0, and once
        // more after the last frame, which gives `limit`. Callers test the result for >= 0, since
        // -1 means that it never came true.
        for (double t = 0; t < limit; t += kFrame) {
            if (done()) return t;
            Frame();
        }
        return done() ? limit : -1.0;
    }
    // The top of a platform's solid box.
    float Top(const std::string& path) const {
        // Trigger boxes are skipped, as they can reach beyond the surface that carries a rider.
        // The height comes from axis-aligned bounds, so it is the surface only while the platform
        // is level; for a tilted one it is the highest corner.
        for (auto* box : Find(path)->GetComponents<Engine::BoxCollider2D>())
            if (!box->isTrigger) return box->bounds().max().y;
        // A platform with no solid box has no top, and NAN makes a direct EXPECT_NEAR against it
        // fail where a 0 could pass for a real height.
        return NAN;
    }
};

// --- The crumbling ledge ---

TEST(Platforms, ALedgeStoodOnIsGoneAfterBreakDelayBackAfterRespawnDelayAndWholeASecondLater) {
    PlatformStage stage;
    auto* ledge = stage.Get<BrokenPlatform>("/BrokenPlatform/Platform");
    // Taken while the ledge is whole and kept, so that activeSelf can still be read while the
    // object is switched off.
    Engine::GameObject* platform = ledge->gameObject();
    // The timeline below rests on these two values: gone from 1.0 s to 3.0 s after the touch, then
    // a second of growing until 4.0 s. If the prefab's delays change, the test stops here instead
    // of failing at each moment in turn.
    ASSERT_FLOAT_EQ(ledge->breakDelay, 1.0f);
    ASSERT_FLOAT_EQ(ledge->respawnDelay, 2.0f);
    // The feet start at 4.6 - 1 = 3.6 and the ledge's top is at 3.2.
    stage.PutBlue({-8.0f, 4.6f});  // drops 0.4 onto it
    ASSERT_GE(stage.SecondsUntil([&] { return ledge->shaking(); }, 1.0), 0.0) << "landing on it breaks it";
    // Times from the touch, with a frame's slack either side.
    auto at = [&](double seconds) { stage.Seconds(seconds); };
    // The argument is a span added to the time already run, not a moment: 0.95, then 0.1 more,
    // makes 1.05 s from the touch.
    at(0.95);
    EXPECT_TRUE(platform->activeSelf()) << "still shaking just before breakDelay";
    // The ledge's top is at 3.2, so this leaves 0.05 of slack.
    EXPECT_GT(stage.Feet(), 3.15f) << "and holding the stickman";
    at(0.1);  // 1.05 s
    EXPECT_FALSE(platform->activeSelf()) << "gone at breakDelay";
    at(1.85);  // 2.9 s
    EXPECT_FALSE(platform->activeSelf()) << "gone for respawnDelay";
    EXPECT_LT(stage.Feet(), 0.05f) << "the stickman fell through to the ground";
    at(0.15);  // 3.05 s
    EXPECT_TRUE(platform->activeSelf()) << "back at breakDelay + respawnDelay";
    // Only about 0.05 s of the one-second growth has run by now, so the scale must still be near
    // 0.
    EXPECT_LT(platform->transform().localScale().x, 0.2f) << "growing from nothing";
    EXPECT_FALSE(ledge->shaking()) << "and able to break again while it grows";
    at(0.5);  // 3.55 s
    EXPECT_GT(platform->transform().localScale().x, 0.3f);
    EXPECT_LT(platform->transform().localScale().x, 0.99f);
    at(0.5);  // 4.05 s
    EXPECT_FLOAT_EQ(platform->transform().localScale().x, 1.0f) << "full size a second after it came back";
    // The pieces are the children of the platform's first child, which a BrokenPlatform cannot do
    // without (see the data error cases at the end).
    for (Engine::Transform* piece : platform->transform().GetChild(0)->children())
        EXPECT_FLOAT_EQ(piece->localRotation(), 0.0f) << "the pieces rest level again";
}

TEST(Platforms, ALedgeTouchedFromBelowOrTheSideWhileAirborneStaysWhole) {
    struct Case {
        const char* what;
        Vector3 start;  // the stickman's centre
        float axis;     // held Horizontal
        bool jump;
    };
    // The ledge: x -9 .. -7, y 2.8 .. 3.2.
    const Case cases[] = {
        {"jumping into it from below", {-8.0f, 1.0f, 0.0f}, 0.0f, true},
        {"flying into its side", {-10.2f, 3.6f, 0.0f}, 1.0f, false},
        {"sliding down its side", {-9.41f, 5.0f, 0.0f}, 0.0f, false},
    };
    // A new stage for each case, so that neither a held input nor a ledge broken in one case can
    // affect the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlatformStage stage;
        auto* ledge = stage.Get<BrokenPlatform>("/BrokenPlatform/Platform");
        // Where each start leads: from centre y 1.0 the head is at 2.0, and the jump drives it
        // into the underside at 2.8. From x -10.2 the body spans y 2.6 to 4.6, across the ledge's
        // height, and moves right into its end at x -9. From x -9.41 it falls close along that
        // same end.
        stage.PutBlue(c.start);
        stage.input.SetAxis("Horizontal", c.axis);
        if (c.jump) stage.input.Hold("Jump");
        stage.Seconds(0.6);
        stage.input.SetAxis("Horizontal", 0.0f);
        stage.input.Release("Jump");
        // Time without input to fall to the ground, so that the last check sees where the stickman
        // ended up.
        stage.Seconds(1.0);
        // The two checks together cover any touch in the 1.6 s run. A ledge that had broken would
        // shake for 1 s and then be gone for 2 s, so at this point it would be either shaking or
        // inactive.
        EXPECT_FALSE(ledge->shaking());
        EXPECT_TRUE(ledge->gameObject()->activeSelf());
        EXPECT_LT(stage.Feet(), 0.05f) << "it ended on the ground, not on the ledge";
    }
}

TEST(Platforms, ALedgeBreaksUnderAStickmanThatWalksOntoItFromTheSide) {
    PlatformStage stage;
    auto* ledge = stage.Get<BrokenPlatform>("/BrokenPlatform/Platform");
    // The feet start at 3.25, a little above the shelf, whose top is level with the ledge's at
    // 3.2. The ledge ends at x -7, so the stickman stands clear of it.
    stage.PutBlue({-5.5f, 4.25f, 0.0f});  // on the stone shelf flush with the ledge's right end
    stage.Seconds(0.3);
    ASSERT_TRUE(stage.Controller()->State().IsGrounded);
    // Guards the timing below: the break has to come from the walk and not from the landing on the
    // shelf.
    EXPECT_FALSE(ledge->shaking()) << "standing beside it";
    stage.input.SetAxis("Horizontal", -1.0f);
    const double took = stage.SecondsUntil([&] { return ledge->shaking(); }, 1.0);
    stage.input.SetAxis("Horizontal", 0.0f);
    EXPECT_GE(took, 0.0) << "walked on, it breaks";
    // The bound lies to the right of the ledge's end at -7 because the front of the box gets onto
    // the ledge before the stickman's centre does.
    EXPECT_LT(stage.Blue().x, -6.5f) << "once the stickman is on it";
}

// --- The lifts ---

TEST(Platforms, ARoundTripLiftIsBackAfterTwoLegsAndOnlyThenOpensItsDoorCarryingItsRiderLevel) {
    PlatformStage stage;
    auto* lift = stage.Get<ItemMovingPlatform>("/RoundTripLift/Platform");
    auto* door = stage.Get<Engine::HingeJoint2D>("/Door");
    Engine::Transform& deck = lift->transform();
    const Vector3 start = deck.position();
    stage.PutBlue({-2.0f, 1.8f, 0.0f});  // drops a hair onto the deck
    // The trip starts as soon as the stickman touches the deck, so the times below count from
    // here.
    ASSERT_GE(stage.SecondsUntil([&] { return lift->moved(); }, 0.5), 0.0);
    stage.Seconds(0.2);  // landed
    ASSERT_TRUE(stage.Controller()->State().IsGrounded);
    // Measured only after landing. The ride is judged by how far this offset changes, so the
    // deck's own travel does not count as sliding.
    const float onDeck = stage.Blue().x - deck.position().x;
    float worstSink = 0.0f, worstLift = 0.0f, worstSlide = 0.0f;
    auto ride = [&](double seconds) {
        // The 0.5 rounds to the nearest whole number of frames; plain truncation could lose one to
        // floating-point error and shift the later checks.
        for (int i = 0, n = static_cast<int>(seconds / Stage::kFrame + 0.5); i < n; ++i) {
            stage.Frame();
            // Negative when the feet are inside the deck, positive when they are above it. The
            // extremes are kept over every frame, so a single bad one in the middle of the ride
            // fails the test.
            const float gap = stage.Feet() - stage.Top("/RoundTripLift/Platform");
            worstSink = std::min(worstSink, gap);
            worstLift = std::max(worstLift, gap);
            worstSlide = std::max(worstSlide, std::fabs(stage.Blue().x - deck.position().x - onDeck));
        }
    };
    // With the 0.2 s of landing this makes 2.0 s, the length of one leg. The next ride ends at
    // 3.85 s, just short of the full 4 s, and the last at 4.1 s, just past it.
    ride(1.8);
    EXPECT_NEAR(deck.position().x, 2.0f, 0.1f) << "at the destination after one leg";
    ride(1.85);
    EXPECT_FALSE(lift->finished());
    EXPECT_FALSE(door->useMotor) << "the door waits for the end of the trip";
    ride(0.25);  // 4.1 s
    EXPECT_TRUE(lift->finished());
    EXPECT_NEAR(deck.position().x, start.x, 0.01f) << "back where it started";
    EXPECT_NEAR(deck.position().y, start.y, 0.01f);
    EXPECT_GT(worstSink, -0.02f) << "the rider never sank into the deck";
    EXPECT_LT(worstLift, 0.03f) << "nor lifted off it";
    EXPECT_LT(worstSlide, 0.02f) << "nor slid along it";
    EXPECT_EQ(stage.BlueObject()->transform().parent(), nullptr) << "carried, never made a child";
    EXPECT_EQ(stage.Find("/StickmanBlue"), stage.BlueObject()) << "its path is the same";
    // Time for the door's motor to swing it up, as it starts only when the trip ends.
    stage.Seconds(0.8);
    EXPECT_GT(door->jointAngle(), 80.0f) << "the door swung open to its new limit";
    EXPECT_LT(door->jointAngle(), 92.0f);
    // The trip is made once an attempt: stepping on it again does nothing.
    stage.PutBlue({-2.0f, 1.8f, 0.0f});
    // A leg takes about 2 s, so a second trip would have the deck well away from its start by now.
    stage.Seconds(1.0);
    EXPECT_NEAR(deck.position().x, start.x, 0.01f);
}

// The hung wooden door (prefab SwingDoor) a lift opens: shut, it stops a stickman walking
// into it; swung open at the end of the trip it stays up, level, and the stickman walks
// through its doorway under it without knocking it back down.
TEST(Platforms, TheWoodenDoorALiftOpensBarsTheDoorwayUntilTheTripEndsThenLetsAStickmanWalkUnderIt) {
    PlatformStage stage;
    auto* lift = stage.Get<ItemMovingPlatform>("/RoundTripLift/Platform");
    auto* door = stage.Get<Engine::HingeJoint2D>("/Door");
    auto walkRight = [&](double seconds) {
        // Both walks start from the same spot on the ground, and the 0.2 s lets the stickman
        // settle before it moves, so the two results can be compared.
        stage.PutBlue({2.6f, 1.0f, 0.0f});
        stage.Seconds(0.2);
        stage.input.SetAxis("Horizontal", 1.0f);
        stage.Seconds(seconds);
        stage.input.SetAxis("Horizontal", 0.0f);
    };
    walkRight(0.8);
    EXPECT_LT(stage.Blue().x, 3.2f) << "the shut door (3.55 to 3.85) bars the way";
    EXPECT_NEAR(door->jointAngle(), 0.0f, 2.0f) << "pushed, it holds on its limits";

    stage.PutBlue({-2.0f, 1.8f, 0.0f});
    // The round trip takes about 4 s; the limit of 5 leaves room for the landing.
    ASSERT_GE(stage.SecondsUntil([&] { return lift->finished(); }, 5.0), 0.0);
    stage.Seconds(0.8);
    ASSERT_GT(door->jointAngle(), 80.0f);
    // Read after the swing, when the bounds are those of the raised door.
    const float under = stage.Find("/Door")->GetComponent<Engine::BoxCollider2D>()->bounds().min().y;
    EXPECT_GT(under, 2.2f) << "swung level, the door clears a standing stickman (2 tall)";

    // A shorter walk than the first, yet it gets from 2.6 to beyond 4.3, past the door's far face
    // at 3.85. That shows it was the shut door, and not lack of time, that stopped the first one.
    walkRight(0.6);
    EXPECT_GT(stage.Blue().x, 4.3f) << "through the doorway, under the open door";
    EXPECT_GT(door->jointAngle(), 80.0f) << "it stays open after the stickman has passed";
}

TEST(Platforms, TheRailShowsAStraightTripOnlyAndADiagonalLiftTravelsAllTheSame) {
    PlatformStage stage;
    auto* straight = stage.Get<Engine::LineRenderer>("/RoundTripLift/Platform");
    // Asserted, not merely expected, because points 0 and 1 are read next.
    ASSERT_EQ(straight->positionCount(), 2);
    // The ends are 1.88 - (-2.12) = 4 apart at one height: the length of the lift's leg, drawn
    // level.
    EXPECT_NEAR(straight->GetPosition(0).x, -2.12f, 1e-4f);
    EXPECT_NEAR(straight->GetPosition(0).y, 0.48f, 1e-4f);
    EXPECT_NEAR(straight->GetPosition(1).x, 1.88f, 1e-4f);
    EXPECT_NEAR(straight->GetPosition(1).y, 0.48f, 1e-4f);
    auto* diagonal = stage.Get<ItemMovingPlatform>("/DiagonalLift/Platform");
    EXPECT_EQ(stage.Get<Engine::LineRenderer>("/DiagonalLift/Platform")->positionCount(), 0);
    stage.PutBlue({6.5f, 1.8f, 0.0f});
    ASSERT_GE(stage.SecondsUntil([&] { return diagonal->moved(); }, 0.5), 0.0);
    // Unlike the round trip lift, this one is finished at its destination after a single leg, so
    // the checks look for it there and not back at its start.
    stage.Seconds(1.6);
    EXPECT_NEAR(diagonal->transform().position().x, 9.5f, 0.01f);
    EXPECT_NEAR(diagonal->transform().position().y, 3.5f, 0.01f);
    EXPECT_TRUE(diagonal->finished());
    EXPECT_NEAR(stage.Feet(), stage.Top("/DiagonalLift/Platform"), 0.03f) << "its rider came up with it";
}

// --- Spinning and hanging ---

TEST(Platforms, ASpinningArmAtHalfSpeedTurnsAQuarterEveryTwoSeconds) {
    PlatformStage stage;
    Engine::Transform& arm = stage.Find("/SpinningPlatform")->transform();
    const float start = arm.rotation();
    stage.Seconds(2.0);
    // 90 degrees in 2 s is 45 a second. Both checks measure from the same start, so a pause after
    // the first quarter would show as less than 180 at 4 s.
    EXPECT_NEAR(arm.rotation() - start, 90.0f, 1.0f);
    stage.Seconds(2.0);
    EXPECT_NEAR(arm.rotation() - start, 180.0f, 1.0f) << "counter-clockwise, without a pause between quarters";
}

// Riding a seat of the spinning arm, or the swinging deck, for 5 s at 30, 60 and 144
// frames a second: the stickman stays where it stood on it, never sinking into it.
TEST(Platforms, AStickmanRidingASpinningSeatOrAHangingDeckStaysPutOnItAtAnyFrameRate) {
    struct Case {
        const char* platform;
        Vector3 standAt;  // the stickman's centre, a hair above the surface
        float swing;      // the deck's speed sideways once the stickman stands on it (units/s)
    };
    const Case cases[] = {
        {"/SpinningPlatform/Seat 0", {12.0f, 4.25f, 0.0f}, 0.0f},  // the seat's top is at y 3.2
        {"/HangingPlatform/Deck", {20.0f, 4.67f, 0.0f}, 0.0f},    // the deck's top is at y 3.65
        // A hard swing, as a level that pushes its deck strongly gives it: about 1.8 units
        // either way, rising and falling 0.6 at each end.
        {"/HangingPlatform/Deck", {20.0f, 4.67f, 0.0f}, 3.6f},
    };
    for (const Case& c : cases) {
        for (double fps : {30.0, 60.0, 144.0}) {
            SCOPED_TRACE(std::string(c.platform) + " swung at " + std::to_string(c.swing) + " at " +
                         std::to_string(static_cast<int>(fps)) + " fps");
            PlatformStage stage;
            Engine::Transform& ride = stage.Find(c.platform)->transform();
            // The height is taken relative to the platform's own y. With a deck at y 3.5 the sum
            // gives 4.67, so the feet are at 3.67, just above its top at 3.65.
            stage.PutBlue({c.standAt.x, ride.position().y + (c.standAt.y - 3.5f), 0.0f});
            // Settles at the frame rate under test, so that the landing too is done with that
            // step.
            stage.Seconds(0.5, 1.0 / fps);
            // Pushed only once the stickman has landed. No frame runs between this and the
            // measuring of `onIt`, so the offset is still the one at rest.
            if (c.swing != 0.0f) stage.Get<Engine::Rigidbody2D>(c.platform)->velocity({c.swing, 0.0f});
            ASSERT_TRUE(stage.Controller()->State().IsGrounded);
            // An offset along the world's axes. A seat circles the arm's centre with its rider,
            // and that motion cancels out; only movement of the stickman over the seat changes it.
            const Vector3 onIt = stage.Blue() - ride.position();
            const float startX = ride.position().x;
            float drift = 0.0f, sink = 0.0f, reach = 0.0f;
            // The count scales with the rate, so that each run covers the same 5 s: 150, 300 or
            // 720 frames.
            for (int i = 0, n = static_cast<int>(5.0 * fps); i < n; ++i) {
                stage.world->Frame(1.0 / fps);
                drift = std::max(drift, Engine::Vector2::Distance(stage.Blue() - ride.position(), onIt));
                sink = std::min(sink, stage.Feet() - stage.Top(c.platform));
                reach = std::max(reach, std::fabs(ride.position().x - startX));
            }
            // Without this, a push that failed to move the deck would let the drift check pass on
            // a deck at rest.
            if (c.swing != 0.0f) {
                EXPECT_GT(reach, 1.5f) << "the deck swung far";
            }
            EXPECT_LT(drift, 0.01f) << "drift relative to the platform";
            EXPECT_GT(sink, -0.02f) << "never into it";
            EXPECT_TRUE(stage.Controller()->State().IsGrounded) << "still on it";
        }
    }
}

// --- The seesaw ---

TEST(Platforms, ASeesawTipsTowardItsRiderNeverPastItsLimitAndNotAtAllForOneInTheMiddle) {
    PlatformStage stage;
    auto* seesaw = stage.Get<Seesaw>("/Seesaw/Board");
    ASSERT_FLOAT_EQ(seesaw->angleLimit, 15.0f);
    // The bounds give the middle used below: (24.5 + 29.5) / 2 = 27.
    ASSERT_FLOAT_EQ(seesaw->leftBound(), 24.5f);
    ASSERT_FLOAT_EQ(seesaw->rightBound(), 29.5f);
    // Exactly in the middle: the board holds still however long the stickman stands.
    stage.PutBlue({27.0f, 2.32f, 0.0f});
    stage.Seconds(0.2);
    // Shows that the board has registered its rider. Without that, the still angle below would not
    // be the answer to a stickman in the middle.
    ASSERT_EQ(seesaw->collisionCount(), 1);
    const float held = seesaw->Angle();
    stage.Seconds(2.0);
    EXPECT_FLOAT_EQ(seesaw->Angle(), held);
    // Walking right: the right side goes down, to the limit and no further.
    float lowest = 0.0f;
    // Set if a corner is inside the board in any frame, and never cleared, so that a brief sinking
    // during the tilt is not forgotten.
    bool sank = false;
    Engine::Collider2D* board = stage.Get<Engine::BoxCollider2D>("/Seesaw/Board");
    stage.input.SetAxis("Horizontal", 1.0f);
    for (int i = 0; i < 15; ++i) stage.Frame();  // about a unit on
    stage.input.SetAxis("Horizontal", 0.0f);
    // The stickman now stands still while the board goes down under it. The lowest angle is
    // followed frame by frame, since a board that overshot and was pulled back would still end at
    // -15.
    for (int i = 0; i < 240; ++i) {
        stage.Frame();
        lowest = std::min(lowest, seesaw->Angle());
        // The box's lower corners, a little inside it, are never inside the board.
        const Engine::Bounds feet = stage.Controller()->boxCollider()->bounds();
        // Asks the collider itself, because Top() gives only the highest corner of a tilted board.
        // The 0.03 inset keeps feet that merely rest on the surface from counting as sunk.
        sank = sank || board->OverlapPoint({feet.min().x + 0.03f, feet.min().y + 0.03f}) ||
               board->OverlapPoint({feet.max().x - 0.03f, feet.min().y + 0.03f});
    }
    EXPECT_GT(stage.Blue().x, 27.5f);
    EXPECT_FLOAT_EQ(seesaw->Angle(), -15.0f) << "clockwise, right side down, resting on its limit";
    EXPECT_GE(lowest, -15.0f) << "never beyond it";
    EXPECT_FALSE(sank) << "the stickman rode it down on its surface";
    EXPECT_TRUE(stage.Controller()->State().IsGrounded);
}

TEST(Platforms, AnEmptySeesawFallsAFrameAtATimeToTheSideItLeansToAndRestsThere) {
    PlatformStage stage;
    auto* seesaw = stage.Get<Seesaw>("/Seesaw/Board");
    // The fall tested here is that of a board with nobody on it, so a rider must not be counted.
    ASSERT_EQ(seesaw->collisionCount(), 0);
    // A small lean to start from: 60 frames at 0.1 degree make 3 + 6 = 9, the next 60 reach 15,
    // and the last 60 must add nothing.
    seesaw->transform().localRotation(3.0f);
    stage.Frames(60);
    EXPECT_NEAR(seesaw->Angle(), 9.0f, 0.05f) << "0.1 degree a frame";
    stage.Frames(60);
    EXPECT_NEAR(seesaw->Angle(), 15.0f, 0.05f);
    stage.Frames(60);
    EXPECT_FLOAT_EQ(seesaw->Angle(), 15.0f) << "at its limit, and not past it";
    // The other way round, from a lean to the left.
    seesaw->transform().localRotation(-14.0f);
    // Twice the frames needed: 10 bring it from -14 to -15, and without the limit the other 10
    // would carry it on to -16.
    stage.Frames(20);
    EXPECT_FLOAT_EQ(seesaw->Angle(), -15.0f);
}

// --- Spring and slingshot ---

TEST(Platforms, ASpringLaunchesAStickmanThatLandsOnItAndItsCoilBouncesBack) {
    PlatformStage stage;
    auto* spring = stage.Get<LoXo>("/LoXo");
    Engine::Transform& coil = stage.Find("/LoXo/Coil")->transform();
    Engine::Transform& plate = stage.Find("/LoXo/Plate")->transform();
    // Read before the launch, as the resting height that the plate must return to after the
    // bounce.
    const float plateRest = plate.localPosition().y;
    EXPECT_FLOAT_EQ(spring->startPosYLoxo2(), plateRest);
    stage.PutBlue({33.0f, 3.0f, 0.0f});
    // A falling stickman has a negative vertical speed, so only the launch can satisfy this. The
    // frames counted below start from that moment.
    ASSERT_GE(stage.SecondsUntil([&] { return stage.Controller()->Speed().y > 10.0f; }, 1.0), 0.0) << "launched";
    // The lows start from the resting values and the high from below the ground, so the first
    // samples always replace or confirm them.
    float squash = 1.0f, highest = -10.0f, plateLow = plateRest;
    for (int i = 0; i < 36; ++i) {  // the bounce's 0.4 s and the rise
        stage.Frame();
        squash = std::min(squash, coil.localScale().y);
        plateLow = std::min(plateLow, plate.localPosition().y);
        highest = std::max(highest, stage.Feet());
    }
    EXPECT_GT(highest, 0.75f + 3.5f) << "about 4 units above the spring";
    EXPECT_NEAR(squash, 0.2f, 0.05f) << "the coil squashed";
    EXPECT_NEAR(plateLow, 0.4f, 0.05f) << "the plate dropped";
    // Checked exactly, after the last of the 36 frames: the bounce must end at the resting pose
    // and not merely near it.
    EXPECT_FLOAT_EQ(coil.localScale().y, 1.0f) << "and bounced back";
    EXPECT_FLOAT_EQ(plate.localPosition().y, plateRest);
}

TEST(Platforms, ASlingshotShootsAStickmanUpAndItsBandComesToRestStraight) {
    PlatformStage stage;
    auto* sling = stage.Get<ItemSlingShot>("/ItemSlingShot/Sling");
    auto* band = stage.Get<Engine::LineRenderer>("/ItemSlingShot/Sling");
    // The feet start at 2.0, far below the 6.5 asked for later, so the drop itself cannot pass for
    // the shot.
    stage.PutBlue({37.0f, 3.0f, 0.0f});
    bool stretched = false;
    float highest = -10.0f;
    for (int i = 0; i < 60; ++i) {  // down onto it, the shot and the rise; it lands again after 1.2 s
        stage.Frame();
        // Point 2 is the one between points 1 and 3. The stretch is looked for in every frame
        // because the band is straight again by the end.
        stretched = stretched || band->GetPosition(2).y < -0.15f;
        highest = std::max(highest, stage.Feet());
    }
    EXPECT_TRUE(stretched) << "the band stretched down under the shot";
    EXPECT_GT(highest, 1.0f + 5.5f) << "about 6 units over the band";
    // The shot's animation must be over before the resting shape of the band means anything.
    EXPECT_FALSE(sling->animating());
    for (int i = 0; i < band->positionCount(); ++i) EXPECT_FLOAT_EQ(band->GetPosition(i).y, 0.0f) << "point " << i;
    // The points beside the middle must also be back at their own x, 0.2 to either side, and not
    // only at height 0.
    EXPECT_FLOAT_EQ(band->GetPosition(1).x, -0.2f);
    EXPECT_FLOAT_EQ(band->GetPosition(3).x, 0.2f);
}

// --- Level data without a platform's parts ---

TEST(Platforms, APlatformWithoutItsPartsIsADataErrorNamingFileObjectAndField) {
    // Each case spoils one thing in a single object and gives the part of the message that must
    // name the place. The prefab cases change one field by override; the others leave out a child
    // or component that the platform needs.
    struct Case {
        const char* object;  // one scene object
        const char* expected;
    };
    const Case cases[] = {
        {R"({"name": "Spring", "prefab": "LoXo", "override": {"LoXo": {"loxoP1": null}}})",
         "scenes/Bad.json, placing prefabs/LoXo.json: object /Spring: component LoXo: field loxoP1: is required"},
        {R"({"name": "Lift", "prefab": "ItemMovingPlatform", "override": {"Platform/ItemMovingPlatform": {"destination": null}}})",
         "object /Lift/Platform: component ItemMovingPlatform: field destination: is required"},
        {R"({"name": "Lift", "prefab": "ItemMovingPlatform", "override": {"Platform/ItemMovingPlatform": {"rotateOnComplete": true}}})",
         "component ItemMovingPlatform: field door1: is required with rotateOnComplete"},
        {R"({"name": "Lift", "prefab": "ItemMovingPlatform", "override": {"Platform/ItemMovingPlatform": {"destination": "."}}})",
         "field destination: must not be the platform"},
        {R"({"name": "Ledge", "components": [{"BoxCollider2D": {"isTrigger": true}}, {"BrokenPlatform": {}}]})",
         "object /Ledge: component BrokenPlatform: field sprite: a broken platform needs a first child"},
        {R"({"name": "Board", "components": [{"BoxCollider2D": {}}, {"Seesaw": {}}]})",
         "object /Board: component Seesaw: field colliders"},
        {R"({"name": "Sling", "components": [{"BoxCollider2D": {"isTrigger": true}}, {"ItemSlingShot": {}}]})",
         "object /Sling: component ItemSlingShot: field lineRenderer: a slingshot needs its band"},
        {R"({"name": "Swing", "prefab": "HangingPlatform", "override": {"HangingPlatform": {"hangingPlatform": null}}})",
         "object /Swing: component HangingPlatform: field hangingPlatform: is required"},
        {R"({"name": "Arm", "prefab": "SpinningPlatform", "override": {"SpinningPlatform": {"speed": 0}}})",
         "component SpinningPlatform: field speed: must be more than 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        Engine::World world;
        // The loader reads the shipped prefabs from the asset directory, so the prefab cases also
        // depend on the field and object names in those files.
        Engine::SceneLoader loader(Engine::ComponentRegistry::MainTypes(), STICKDUO_ASSET_DIR);
        loader.layerByName = [](const std::string& name) { return Engine::LayerMask::NameToLayer(name); };
        std::string error;
        // The builder turns a DataError into a false result with its text in `err`, and the text
        // is then read from `error`. Other exceptions are not caught here, so a typing mistake in
        // a case's JSON, which makes the parser throw its own type, is not mistaken for the
        // expected error.
        world.LoadSceneNow("Bad", 0, [&](Engine::World& w, std::string& err) {
            try {
                const std::string text = std::string(R"({"objects": [)") + c.object + "]}";
                // The scene is built from the string in memory; the file name is only the label
                // that the messages quote.
                loader.BuildScene(w, nlohmann::json::parse(text, nullptr, true, true), "scenes/Bad.json");
                return true;
            } catch (const Engine::DataError& e) {
                err = e.what();
                return false;
            }
        }, &error);
        // A search for a part of the text, so a case can leave out whatever comes before the
        // object or component. A scene that loads without complaint leaves `error` empty and fails
        // here.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "error: " << error;
    }
}

}  // namespace
