/*
 * Runs position, scale, rotation, shake and punch tweens on scene objects and compares the
 * transforms after a known number of frames. Each test creates its objects, starts tweens on their
 * transforms, steps time with Frames and reads the result back in world or local space. A default
 * frame lasts 0.125 s, so a 0.25 s tween ends after two; the shake and punch tests pass a finer
 * step. Rotations are compared as unwrapped angles, so full turns count.
 */
#include "platform/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/RandomSource.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TweenTestSupport.h"

using namespace Engine;

namespace {

class TransformTweensTest : public TweenTesting::TweenFixture {};

TEST_F(TransformTweensTest, MovesInWorldSpaceAndInTheParentsSpace) {
    GameObject* parent = Make("Parent");
    parent->transform().position({10, 0, 0});
    parent->transform().localScale({2, 2, 1});
    GameObject* a = world.CreateGameObject("A", &parent->transform());
    GameObject* b = world.CreateGameObject("B", &parent->transform());
    world.Commit();
    // The child starts at the parent's origin, world x 10, so halfway to 14 is 12. The end is
    // local x (14 − 10) / 2 = 2 because the parent scales by 2; likewise b's local (1, 1) ends at
    // world (12, 2).
    TransformTweens::Move(a->transform(), {14, 2, 0}, 0.25f).SetEase(Ease::Linear);
    TransformTweens::LocalMove(b->transform(), {1, 1, 0}, 0.25f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_EQ(a->transform().position(), (Vector3{12, 1, 0}));
    Frames(1);
    EXPECT_EQ(a->transform().position(), (Vector3{14, 2, 0}));
    EXPECT_EQ(a->transform().localPosition(), (Vector3{2, 1, 0}));
    EXPECT_EQ(b->transform().position(), (Vector3{12, 2, 0}));
}

TEST_F(TransformTweensTest, PerAxisTweensRunSideBySideWithTheirOwnEases) {
    // A key flying to its cage: x with an out-back ease, y with an out-quart one.
    GameObject* key = Make("Key");
    key->transform().position({0, 0, 5});
    // Two tweens share one transform, so each may write only its own axis; writing the whole
    // position would undo the other's step.
    TransformTweens::MoveX(key->transform(), 4.0f, 0.75f).SetEase(Ease::OutBack);
    TransformTweens::MoveY(key->transform(), 2.0f, 0.75f).SetEase(Ease::OutQuart);
    GameObject* icon = Make("Icon");
    TransformTweens::LocalMoveX(icon->transform(), -3.0f, 0.75f).SetEase(Ease::Linear);
    TransformTweens::LocalMoveY(icon->transform(), 6.0f, 0.75f).SetEase(Ease::InQuad);
    Frames(2);
    // Two frames cover 0.25 s of 0.75 s, a third of the way: the icon's x is −1 and its y is 6 ×
    // 1/9.
    const float t = 0.25f / 0.75f;
    EXPECT_NEAR(key->transform().position().x, 4.0f * Easing::Evaluate(Ease::OutBack, t), 1e-5f);
    EXPECT_NEAR(key->transform().position().y, 2.0f * Easing::Evaluate(Ease::OutQuart, t), 1e-5f);
    EXPECT_NEAR(icon->transform().localPosition().x, -1.0f, 1e-5f);
    EXPECT_NEAR(icon->transform().localPosition().y, 6.0f * t * t, 1e-5f);
    Frames(4);
    EXPECT_EQ(key->transform().position(), (Vector3{4, 2, 5})) << "z is left alone";
    EXPECT_EQ(icon->transform().localPosition(), (Vector3{-3, 6, 0}));
}

TEST_F(TransformTweensTest, ScalesAllAxesAVectorOrOneAxis) {
    GameObject* go = Make("Scaled");
    GameObject* card = Make("Card");
    TransformTweens::Scale(go->transform(), 0.6f, 0.25f).SetEase(Ease::Linear);
    TransformTweens::ScaleX(card->transform(), 0.0f, 0.25f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_EQ(go->transform().localScale(), (Vector3{0.6f, 0.6f, 0.6f}));
    EXPECT_EQ(card->transform().localScale(), (Vector3{0, 1, 1}));
    // The second round starts from what the first left behind, so the card's x must still be 0
    // after only y is tweened.
    TransformTweens::Scale(go->transform(), Vector3{1, 2, 3}, 0.25f);
    TransformTweens::ScaleY(card->transform(), 0.5f, 0.25f);
    Frames(2);
    EXPECT_EQ(go->transform().localScale(), (Vector3{1, 2, 3}));
    EXPECT_EQ(card->transform().localScale(), (Vector3{0, 0.5f, 1}));
}

TEST_F(TransformTweensTest, RotationModesFoldOrKeepTheirTurns) {
    struct Case {
        const char* name;
        RotateMode mode;
        bool relative;
        float start, angle, half, end;  // linear, over 2 frames
    };
    // Folding moves the start by full turns and keeps the target as given. From 350 to 10 the
    // start counts as −10, so the middle is 0; from 0 to 270 it counts as 360, so the middle is
    // 315; from 0 to 720 it already equals the target. Add takes the angle as an offset: 45 − 855
    // = −810, with the middle at 45 − 427.5.
    const Case cases[] = {
        {"fast folds to the short way", RotateMode::Fast, false, 350.0f, 10.0f, 0.0f, 10.0f},
        {"fast goes back a quarter", RotateMode::Fast, false, 0.0f, 270.0f, 315.0f, 270.0f},
        {"fast stays put on a full turn", RotateMode::Fast, false, 0.0f, 720.0f, 720.0f, 720.0f},
        {"beyond 360 keeps three turns", RotateMode::FastBeyond360, false, 0.0f, 1080.0f, 540.0f, 1080.0f},
        {"beyond 360 to a negative angle", RotateMode::FastBeyond360, false, 30.0f, -30.0f, 0.0f, -30.0f},
        {"add turns by the angle", RotateMode::Add, false, 45.0f, -855.0f, -382.5f, -810.0f},
        {"relative keeps every turn", RotateMode::Fast, true, 10.0f, 1080.0f, 550.0f, 1090.0f},
    };
    for (const Case& c : cases) {
        GameObject* go = Make(c.name);
        go->transform().localRotation(c.start);
        Tween tween = TransformTweens::LocalRotate(go->transform(), c.angle, 0.25f, c.mode).SetEase(Ease::Linear);
        // Relative wins over the folding of Fast: 10 + 1080 ends at 1090 with all three turns
        // made.
        if (c.relative) tween.SetRelative();
        Frames(1);
        EXPECT_FLOAT_EQ(go->transform().localRotation(), c.half) << c.name;
        Frames(1);
        EXPECT_FLOAT_EQ(go->transform().localRotation(), c.end) << c.name;
    }
}

TEST_F(TransformTweensTest, WorldRotationAccountsForTheParent) {
    GameObject* parent = Make("Parent");
    parent->transform().localRotation(30.0f);
    GameObject* child = world.CreateGameObject("Child", &parent->transform());
    world.Commit();
    // The target is a world angle, so with the parent at 30 the child's local angle must end at
    // 60.
    TransformTweens::Rotate(child->transform(), 90.0f, 0.25f, RotateMode::FastBeyond360);
    Frames(2);
    EXPECT_FLOAT_EQ(child->transform().rotation(), 90.0f);
    EXPECT_FLOAT_EQ(child->transform().localRotation(), 60.0f);
}

TEST_F(TransformTweensTest, TheSpinWheelTurnsEveryFullTurnToItsSlot) {
    // An 8-slot wheel, 45 degrees clockwise per slot, two extra turns per spin (default ease).
    GameObject* wheel = Make("Wheel");
    struct Spin {
        float by, endsAt;
    };
    // Each spin is two turns plus the way to the slot: 720 + 3 × 45 = 855, then 720 + 6 × 45 = 990
    // (slot 9, which is slot 1), then 720 + 360 = 1080 to land on slot 1 again. The ends are
    // running sums, as nothing wraps the angle.
    const Spin spins[] = {{-855.0f, -855.0f}, {-990.0f, -1845.0f}, {-1080.0f, -2925.0f}};  // 0 → 3 → 1 → 1
    for (const Spin& s : spins) {
        const float from = wheel->transform().localRotation();
        TransformTweens::LocalRotate(wheel->transform(), s.by, 4.0f, RotateMode::Add);
        float last = from;
        // 32 frames of 0.125 s make up the 4 s spin.
        for (int f = 0; f < 32; ++f) {
            Frames(1);
            const float now = wheel->transform().localRotation();
            EXPECT_LE(now, last) << "always clockwise, never folded back";
            last = now;
        }
        EXPECT_FLOAT_EQ(last, s.endsAt);
    }
    // −2925 is eight full turns and −45; fmod keeps the sign of its first argument.
    EXPECT_FLOAT_EQ(std::fmod(wheel->transform().localRotation(), 360.0f), -45.0f) << "resting on slot 1";
}

TEST_F(TransformTweensTest, ShakeRotationStaysWithinItsStrengthAndEndsWhereItStarted) {
    struct Case {
        float strength;
        bool fadeOut;
    };
    for (const Case& c : {Case{40.0f, false}, Case{5.0f, true}}) {
        GameObject* trap = Make("Trap");
        trap->transform().localRotation(12.0f);
        Tween shake = TransformTweens::ShakeRotation(trap->transform(), 1.0f, Vector3{0, 0, c.strength}, 30.0f, 20.0f, c.fadeOut);
        std::vector<float> offsets;
        for (int f = 0; f < 64; ++f) {
            // 1/64 is exact in binary, so 64 steps add up to one second without rounding and the
            // shake ends on the last frame.
            Frames(1, 1.0 / 64.0);
            offsets.push_back(trap->transform().localRotation() - 12.0f);
        }
        EXPECT_TRUE(shake.IsComplete());
        EXPECT_FLOAT_EQ(trap->transform().localRotation(), 12.0f);
        float biggest = 0.0f, lateBiggest = 0.0f;
        int turns = 0;
        for (size_t i = 0; i < offsets.size(); ++i) {
            biggest = std::max(biggest, std::fabs(offsets[i]));
            // Index 52 is sampled at 53/64 s, so this looks at roughly the last sixth of the
            // shake. A faded shake of 5 must stay within 1 degree there, while a steady one of 40
            // must still reach 12.
            if (i >= 52) lateBiggest = std::max(lateBiggest, std::fabs(offsets[i]));
            // A change of sign between neighbouring samples counts as one swing through the start
            // angle.
            if (i > 0 && (offsets[i] > 0) != (offsets[i - 1] > 0)) ++turns;
        }
        EXPECT_LE(biggest, c.strength + 1e-4f);
        EXPECT_GE(biggest, 0.5f * c.strength) << "it really shakes";
        EXPECT_GE(turns, 20) << "about 30 swings a second";
        if (c.fadeOut) {
            EXPECT_LE(lateBiggest, 0.2f * c.strength) << "faded out toward the end";
        } else {
            EXPECT_GE(lateBiggest, 0.3f * c.strength);
        }
    }
}

TEST_F(TransformTweensTest, ASeededShakeRepeatsAndEndlessLoopsReturnEveryLoop) {
    auto run = [&](uint64_t seed) {
        // The seed is set before the shake is created, so equal seeds give it the same random
        // numbers.
        Random::InitState(seed);
        GameObject* go = Make("Sway");
        TransformTweens::ShakeRotation(go->transform(), 0.5f, 5.0f, 30.0f, 20.0f).SetLoops(-1);
        std::vector<float> samples;
        for (int f = 0; f < 96; ++f) {  // three loops of 32 frames
            Frames(1, 1.0 / 64.0);
            samples.push_back(go->transform().localRotation());
            // A 0.5 s loop is 32 frames of 1/64 s, so its last sample has index 31, 63 or 95.
            if (f % 32 == 31) {
                EXPECT_NEAR(samples.back(), 0.0f, 1e-5f) << "back at the start after each loop";
            }
        }
        return samples;
    };
    // The samples are compared exactly, without a tolerance: the same seed must give the same
    // floats.
    EXPECT_EQ(run(42), run(42));
    EXPECT_NE(run(42), run(43));
}

TEST_F(TransformTweensTest, PunchRotationSwingsOutDecaysAndComesHome) {
    GameObject* star = Make("Star");
    Tween punch = TransformTweens::PunchRotation(star->transform(), 15.0f, 1.0f, 5.0f, 1.0f);
    // Five swings of 0.2 s: out to 15, then −11.25, 7.5, −3.75 and home.
    const float expected[] = {15.0f, -11.25f, 7.5f, -3.75f, 0.0f};
    for (float e : expected) {
        // Four frames of 0.05 s make one 0.2 s swing, so each check falls on a peak. The peaks
        // shrink by a quarter of 15, that is 3.75, per swing.
        Frames(4, 0.05);
        EXPECT_NEAR(star->transform().localRotation(), e, 1e-3f);
    }
    EXPECT_TRUE(punch.IsComplete());
    // The end is compared exactly, as the punch must leave no remainder on the star.
    EXPECT_EQ(star->transform().localRotation(), 0.0f);

    // Without elasticity it goes out and straight back, never past the start.
    TransformTweens::PunchRotation(star->transform(), 10.0f, 1.0f, 5.0f, 0.0f);
    for (int f = 0; f < 20; ++f) {
        Frames(1, 0.05);
        EXPECT_GE(star->transform().localRotation(), -1e-4f);
    }
    EXPECT_NEAR(star->transform().localRotation(), 0.0f, 1e-5f);
}

TEST_F(TransformTweensTest, CompletingARunningPunchPutsTheStarBackAtOnce) {
    GameObject* star = Make("Star");
    star->transform().localRotation(5.0f);
    TransformTweens::PunchRotation(star->transform(), 15.0f, 1.0f, 5.0f, 1.0f);
    Frames(1);
    // Stops the test if the punch has not moved the star yet, because the check for 5 at the end
    // would then prove nothing.
    ASSERT_NE(star->transform().localRotation(), 5.0f);
    // The tween was started on the transform but is found through its game object; the result is
    // the number of tweens completed.
    EXPECT_EQ(Tweens::Complete(star), 1);
    EXPECT_FLOAT_EQ(star->transform().localRotation(), 5.0f);
}

TEST_F(TransformTweensTest, TweensGoOnWhileTheirObjectIsInactive) {
    // A broken platform switched off uses a scale tween as its respawn timer.
    GameObject* platform = Make("Platform");
    platform->SetActive(false);
    bool back = false;
    // The platform is already at scale 1, so nothing visible changes and only the 0.5 s until
    // OnComplete matters.
    TransformTweens::Scale(platform->transform(), 1.0f, 0.5f).OnComplete([&] { back = true; });
    Frames(4);
    EXPECT_TRUE(back);
}

}  // namespace
