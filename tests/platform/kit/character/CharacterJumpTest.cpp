#include "platform/kit/character/CharacterJump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "KitStage.h"

using namespace KitTest;

namespace {

// Holds Jump for `holdFrames` frames (0: until the end) and returns the highest the
// feet got above where they started, over `frames` frames.
float JumpPeak(Stage& s, Hero& h, int holdFrames, int frames = 90) {
    float start = h.feet();
    float peak = start;
    s.input.Hold("Jump");
    for (int i = 0; i < frames; ++i) {
        s.Frames(1);
        if (holdFrames > 0 && i + 1 == holdFrames) s.input.Release("Jump");
        peak = std::max(peak, h.feet());
    }
    s.input.Release("Jump");
    return peak - start;
}

struct HeightCase {
    float jumpHeight;
    float gravity;
};
void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.jumpHeight << " high under " << c.gravity; }

class CharacterJumpHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(CharacterJumpHeight, AHeldJumpRisesJumpHeightAndLandsBack) {
    const HeightCase c = GetParam();
    Stage s;
    s.Ground();
    Hero h = s.Character("A", {0.0f, 0.0f});
    h.jump->jumpHeight = c.jumpHeight;
    h.controller->gravity = c.gravity;
    s.Frames(3);
    float peak = JumpPeak(s, h, 0, 150);
    EXPECT_NEAR(peak, c.jumpHeight, 0.01f);
    EXPECT_TRUE(h.grounded());
    EXPECT_NEAR(h.feet(), 0.0f, 1e-3f);
    EXPECT_EQ(h.character->movementState.CurrentState, MovementState::Idle);
}

INSTANTIATE_TEST_SUITE_P(Heights, CharacterJumpHeight,
                         ::testing::Values(HeightCase{2.6f, -40.0f}, HeightCase{1.0f, -40.0f},
                                           HeightCase{4.0f, -40.0f}, HeightCase{2.6f, -25.0f},
                                           HeightCase{2.6f, -60.0f}));

TEST(CharacterJump, StatesGoJumpingFallingIdle) {
    Stage s;
    s.Ground();
    Hero h = s.Character("A", {0.0f, 0.0f});
    s.Frames(3);
    std::vector<MovementState> seen;
    h.character->movementState.onStateChange = [&](MovementState, MovementState to) { seen.push_back(to); };
    JumpPeak(s, h, 0, 100);
    EXPECT_EQ(seen, (std::vector<MovementState>{MovementState::Jumping, MovementState::Falling, MovementState::Idle}));
}

// Variable height: releasing while rising cuts the rising speed by jumpReleaseCut, but
// never before jumpMinimumDuration. Expected peaks from the motion itself: rising at v0
// for t seconds, then v(t) × cut.
struct ReleaseCase {
    int holdFrames;   // frames the button is held (0: not released)
    int cutAtFrames;  // frames of rise when the cut applies (0: no cut)
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << "held " << c.holdFrames << " frames"; }

class CharacterJumpRelease : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(CharacterJumpRelease, EarlyReleaseCutsTheRise) {
    const ReleaseCase c = GetParam();
    Stage s;
    s.Ground();
    Hero h = s.Character("A", {0.0f, 0.0f});
    s.Frames(3);
    float peak = JumpPeak(s, h, c.holdFrames);
    const float g = -h.controller->gravity;
    const float v0 = h.jump->JumpSpeed();
    float expected = h.jump->jumpHeight;
    if (c.cutAtFrames > 0) {
        float t = c.cutAtFrames * Stage::kFrame;
        float v = (v0 - g * t) * h.jump->jumpReleaseCut;
        expected = v0 * t - 0.5f * g * t * t + v * v / (2.0f * g);
    }
    EXPECT_NEAR(peak, expected, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Holds, CharacterJumpRelease,
                         ::testing::Values(ReleaseCase{1, 4},    // a tap: cut deferred to the minimum rise (0.08 s)
                                           ReleaseCase{4, 4},    // released at the minimum
                                           ReleaseCase{12, 12},  // released half way up
                                           ReleaseCase{30, 0},   // released after the top: nothing to cut
                                           ReleaseCase{0, 0}));  // never released

// Coyote time: a jump pressed shortly after walking off a ledge still starts.
struct CoyoteCase {
    int framesAfterLeaving;  // frames between the first airborne frame and the press
    bool jumps;
};
void PrintTo(const CoyoteCase& c, std::ostream* os) { *os << c.framesAfterLeaving << " frames late"; }

class CharacterJumpCoyote : public ::testing::TestWithParam<CoyoteCase> {};

TEST_P(CharacterJumpCoyote, JumpsOnlyWithinTheCoyoteTime) {
    const CoyoteCase c = GetParam();
    Stage s;
    s.Ground(-20.0f, 0.0f);
    s.Block("Pit", {5.0f, -10.5f}, {40.0f, 1.0f});  // far below
    Hero h = s.Character("A", {-2.0f, 0.0f});
    s.Frames(3);
    s.input.Hold("Horizontal");
    int frames = s.FramesUntil([&] { return !h.grounded(); });
    ASSERT_LT(frames, 100);
    s.input.Release("Horizontal");
    s.Frames(c.framesAfterLeaving);
    s.input.Hold("Jump");
    bool rose = false;
    for (int i = 0; i < 5; ++i) {
        s.Frames(1);
        rose = rose || h.controller->Speed().y > 0.0f;
    }
    EXPECT_EQ(rose, c.jumps);
    EXPECT_EQ(h.character->movementState.CurrentState, c.jumps ? MovementState::Jumping : MovementState::Falling);
}

// Coyote 0.1 s: the press is read in the frame after it, (frames + 1) × 0.02 s after
// the last grounded frame.
INSTANTIATE_TEST_SUITE_P(Delays, CharacterJumpCoyote,
                         ::testing::Values(CoyoteCase{0, true}, CoyoteCase{3, true}, CoyoteCase{6, false},
                                           CoyoteCase{12, false}));

// Jump buffer: a press shortly before landing jumps on landing; an earlier one is
// forgotten.
struct BufferCase {
    int framesBeforeLanding;
    bool jumpsOnLanding;
};
void PrintTo(const BufferCase& c, std::ostream* os) { *os << c.framesBeforeLanding << " frames early"; }

class CharacterJumpBuffer : public ::testing::TestWithParam<BufferCase> {};

TEST_P(CharacterJumpBuffer, APressJustBeforeLandingFiresOnLanding) {
    const BufferCase c = GetParam();
    // Where the fall lands, measured once without any press.
    int landing = 0;
    {
        Stage probe;
        probe.Ground();
        Hero h = probe.Character("A", {0.0f, 4.0f});
        landing = probe.FramesUntil([&] { return h.grounded(); });
    }
    Stage s;
    s.Ground();
    Hero h = s.Character("A", {0.0f, 4.0f});
    s.Frames(landing - c.framesBeforeLanding);
    ASSERT_FALSE(h.grounded());
    s.input.Hold("Jump");
    int groundedFrames = 0;
    bool jumped = false;
    for (int i = 0; i < 30; ++i) {
        s.Frames(1);
        if (h.grounded()) ++groundedFrames;
        if (groundedFrames > 0 && h.controller->Speed().y > 0.0f) jumped = true;
    }
    EXPECT_EQ(jumped, c.jumpsOnLanding);
    if (c.jumpsOnLanding) {
        EXPECT_LE(groundedFrames, 2);  // off again at once
    }
}

// Buffer 0.12 s.
INSTANTIATE_TEST_SUITE_P(Presses, CharacterJumpBuffer,
                         ::testing::Values(BufferCase{1, true}, BufferCase{3, true}, BufferCase{5, true},
                                           BufferCase{9, false}));

TEST(CharacterJump, NumberOfJumpsAllowsAirJumpsAndLandingRestoresThem) {
    Stage s;
    s.Ground();
    Hero h = s.Character("A", {0.0f, 0.0f});
    h.jump->numberOfJumps = 2;
    s.Frames(3);
    s.input.Press("Jump");
    s.Frames(12);
    EXPECT_EQ(h.jump->numberOfJumpsLeft(), 1);
    s.input.Press("Jump");
    s.Frames(2);
    EXPECT_EQ(h.jump->numberOfJumpsLeft(), 0);
    EXPECT_EQ(h.character->movementState.CurrentState, MovementState::DoubleJumping);
    float vy = h.controller->Speed().y;
    s.input.Press("Jump");  // none left: buffered, and forgotten before landing
    s.Frames(2);
    EXPECT_LT(h.controller->Speed().y, vy);
    s.FramesUntil([&] { return h.grounded(); });
    s.Frames(2);
    EXPECT_EQ(h.jump->numberOfJumpsLeft(), 2);
    EXPECT_TRUE(h.grounded());
}

TEST(CharacterJump, NoJumpWhileNotAllowed) {
    // Each way of forbidding a jump, on its own.
    struct Case {
        const char* name;
        void (*forbid)(Hero&);
    };
    const Case cases[] = {
        {"jumpAuthorized", [](Hero& h) { h.jump->jumpAuthorized = false; }},
        {"abilityPermitted", [](Hero& h) { h.jump->PermitAbility(false); }},
        {"frozen", [](Hero& h) { h.character->Freeze(); }},
        {"dead", [](Hero& h) { h.health->Kill(); }},
        {"no input bound", [](Hero& h) { h.character->SetInputManager(nullptr); }},
    };
    for (const Case& c : cases) {
        Stage s;
        s.Ground();
        Hero h = s.Character("A", {0.0f, 0.0f});
        s.Frames(3);
        c.forbid(h);
        s.input.Hold("Jump");
        s.Frames(10);
        EXPECT_LE(h.position().y, 1.0f + 1e-4f) << c.name;
        EXPECT_LE(h.controller->Speed().y, 0.0f) << c.name;
    }
}

}  // namespace
