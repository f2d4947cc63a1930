/*
 * Runs platforms frame by frame in a Stage and checks their path, their riders and what sets them
 * moving. One parameterised suite samples positions along a three-point path under different cycle
 * options; another measures how far a rider drifts from its place on the platform. The lift
 * fixture covers script control: authorising, turning back, counting arrivals and forbidding. The
 * last test starts a platform by a landing and sends it back by a respawn event. Path points are
 * offsets from where the platform was placed.
 */
#include "platform/kit/bases/MovingPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BaseStage.h"

using namespace KitBaseTest;

namespace {

// The platform's transform trails the planned path by the one physics step that carries
// it there: 0.08 units at 4 units/s.
constexpr float kPathTol = 0.1f;

// Compared after the platform's placement, (10, 5), is taken off its position, so samples use the
// same coordinates as the path points.
struct Sample {
    float time;  // seconds since the platform started
    Vector2 at;
};

// A 3-point path, 1 s per straight leg at 4 units/s: (0,0) → (4,0) → (4,4).
struct CycleCase {
    const char* name;
    CycleOption cycle;
    MovementDirection loopDirection;
    std::vector<Sample> samples;
    // ResetEndReached is called before the first frame that starts at or after this time. With
    // 5.0, a StopAtBounds platform waiting at (4,4) leaves then and is at (4,2) by 5.5 s.
    float resetAt;  // ResetEndReached at this time; < 0: never
    int endsReached;
    // The flag after the last sample, which can differ from the count: OnlyOnce ends with one
    // arrival but a cleared flag, because of the reset.
    bool endReached;
};

class MovingPlatformCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(MovingPlatformCycle, FollowsThePathAsItsCycleSays) {
    const CycleCase& c = GetParam();
    Stage s;
    GameObject* go = s.MovingPlatform({10.0f, 5.0f}, {2.0f, 0.5f});
    auto* platform = go->AddComponent<MovingPlatform>();
    platform->points = {{0, 0}, {4, 0}, {4, 4}};
    platform->speed = 4.0f;
    platform->cycleOption = c.cycle;
    platform->loopInitialMovementDirection = c.loopDirection;
    // Two counters, because an arrival is reported in two ways: through the onEndReached callbacks
    // and through endReachedEvent, which level data can fill. Both must fire equally often.
    int ends = 0, dataEnds = 0;
    platform->onEndReached.push_back([&] { ++ends; });
    platform->endReachedEvent.AddListener([&] { ++dataEnds; });
    s.world.Commit();  // the platform starts with the first frame

    float t = 0.0f;
    bool reset = false;
    for (const Sample& sample : c.samples) {
        // The small margin absorbs rounding in the summed t, which could otherwise cost an extra
        // frame. A time between frames is read at the next one: with 0.02 s frames, 2.707 s is
        // sampled at 2.72 s.
        while (t + 1e-4f < sample.time) {
            if (c.resetAt >= 0.0f && !reset && t + 1e-4f >= c.resetAt) {
                platform->ResetEndReached();
                reset = true;
            }
            s.Frames(1);
            t += Stage::kFrame;
        }
        Vector3 p = go->transform().position();
        EXPECT_NEAR(p.x - 10.0f, sample.at.x, kPathTol) << "at " << sample.time << " s";
        EXPECT_NEAR(p.y - 5.0f, sample.at.y, kPathTol) << "at " << sample.time << " s";
    }
    EXPECT_EQ(ends, c.endsReached);
    EXPECT_EQ(dataEnds, c.endsReached);
    EXPECT_EQ(platform->endReached(), c.endReached);
}

// Keep it above kCycleCases, which uses it: globals that need run-time initialisation are set in
// the order they are defined in a file. Its value is 5.657 / 4 = 1.414 s.
const float kDiagonal = std::sqrt(32.0f) / 4.0f;  // seconds for the leg (4,4) → (0,0)

// Each straight leg takes 1 s. BackAndForth reaches (4,4) at 2 s, is back at (0,0) at 4 s and
// would arrive again only at 6 s, so sampling up to 5.5 s counts one end. LoopDescending takes the
// diagonal first: (2,2) at 0.707 s, then (4,2) at 1.914 s. StopAtBounds, released at 5 s, is back
// at (0,0) by 7 s, where the flag is set again while the count stays at 1.
const CycleCase kCycleCases[] = {
    {"BackAndForth", CycleOption::BackAndForth, MovementDirection::Ascending,
     {{0.5f, {2, 0}}, {1.5f, {4, 2}}, {2.5f, {4, 2}}, {3.5f, {2, 0}}, {4.5f, {2, 0}}, {5.5f, {4, 2}}}, -1.0f, 1,
     false},
    {"LoopAscending", CycleOption::Loop, MovementDirection::Ascending,
     {{0.5f, {2, 0}}, {1.5f, {4, 2}}, {2.0f + 0.5f * kDiagonal, {2, 2}}, {2.0f + kDiagonal + 0.5f, {2, 0}}}, -1.0f, 1,
     false},
    {"LoopDescending", CycleOption::Loop, MovementDirection::Descending,
     {{0.5f * kDiagonal, {2, 2}}, {kDiagonal + 0.5f, {4, 2}}, {kDiagonal + 1.5f, {2, 0}}}, -1.0f, 1, false},
    {"OnlyOnce", CycleOption::OnlyOnce, MovementDirection::Ascending,
     {{0.5f, {2, 0}}, {1.5f, {4, 2}}, {3.0f, {4, 4}}, {5.5f, {4, 4}}}, 5.0f, 1, false},
    {"StopAtBounds", CycleOption::StopAtBounds, MovementDirection::Ascending,
     {{0.5f, {2, 0}}, {1.5f, {4, 2}}, {3.0f, {4, 4}}, {5.5f, {4, 2}}, {8.0f, {0, 0}}}, 5.0f, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Cycles, MovingPlatformCycle, ::testing::ValuesIn(kCycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A character standing on the platform keeps its place on it through the turns, at any
// frame rate, and stays grounded.
struct RideCase {
    const char* name;
    std::vector<Vector2> points;
    CycleOption cycle;
    // Seconds per frame passed to Stage, so the same ride is checked at 50, 60 and 30 frames a
    // second.
    float frame;
};

class MovingPlatformRide : public ::testing::TestWithParam<RideCase> {};

TEST_P(MovingPlatformRide, TheRiderKeepsItsOffset) {
    const RideCase& c = GetParam();
    Stage s;
    GameObject* go = s.MovingPlatform({0.0f, 3.0f}, {4.0f, 0.5f});  // top at 3.25
    auto* platform = go->AddComponent<MovingPlatform>();
    platform->points = c.points;
    platform->speed = 3.0f;
    platform->cycleOption = c.cycle;
    platform->scriptActivated = true;  // waits while the rider settles
    Hero h = s.Character("Rider", {0.5f, 3.25f});
    s.Frames(5);
    ASSERT_TRUE(h.grounded());
    platform->AuthorizeMovement();

    auto offset = [&] {
        Vector3 p = go->transform().position();
        return Vector2{h.position().x - p.x, h.position().y - p.y};
    };
    // The reference offset is taken once the platform is under way, so that the loop measures
    // drift during the ride and not the settling before it.
    s.Frames(2, c.frame);
    Vector2 first = offset();
    float worst = 0.0f, travelled = 0.0f;
    // Long enough for several turns: at 60 Hz, 300 frames are 5 s, or 15 units along legs of 2.
    for (int i = 0; i < 300; ++i) {
        s.Frames(1, c.frame);
        Vector2 d = offset() - first;
        worst = std::max(worst, std::max(std::fabs(d.x), std::fabs(d.y)));
        ASSERT_TRUE(h.grounded()) << "frame " << i;
        Vector3 p = go->transform().position();
        travelled = std::max(travelled, std::hypot(p.x, p.y - 3.0f));
    }
    EXPECT_LT(worst, 1e-3f);
    // Guards against an empty pass: on a platform that never moved, the offset would hold too.
    EXPECT_GT(travelled, 1.5f);
    EXPECT_TRUE(h.controller->State().OnAMovingPlatform);
}

const RideCase kRideCases[] = {
    {"Sideways", {{0, 0}, {2, 0}}, CycleOption::BackAndForth, 0.02f},
    {"UpAndDown60Hz", {{0, 0}, {0, 2}}, CycleOption::BackAndForth, 1.0f / 60.0f},
    {"TriangleLoop30Hz", {{0, 0}, {2, 2}, {2, -1}}, CycleOption::Loop, 1.0f / 30.0f},
};

INSTANTIATE_TEST_SUITE_P(Paths, MovingPlatformRide, ::testing::ValuesIn(kRideCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A lift driven by a switch: script-activated, one trip at a time.
class MovingPlatformLift : public ::testing::Test {
protected:
    MovingPlatformLift() {
        go = s.MovingPlatform({0.0f, 0.0f}, {2.0f, 0.5f});
        lift = go->AddComponent<MovingPlatform>();
        lift->points = {{0, 0}, {0, 4}};
        lift->speed = 4.0f;
        lift->cycleOption = CycleOption::OnlyOnce;
        lift->scriptActivated = true;
        // Counts arrivals for the whole test, so the expected numbers below are running totals.
        lift->onEndReached.push_back([this] { ++ends; });
        s.Frames(2);
    }
    float y() const { return go->transform().position().y; }

    Stage s;
    GameObject* go = nullptr;
    MovingPlatform* lift = nullptr;
    int ends = 0;
};

TEST_F(MovingPlatformLift, WaitsUntilAuthorisedAndTurnsBackAtOnce) {
    s.Frames(25);
    // Compared exactly: without authorisation the lift must not move at all.
    EXPECT_EQ(y(), 0.0f);
    EXPECT_FALSE(lift->isMoving());

    lift->AuthorizeMovement();
    // 25 frames of 0.02 s at 4 units/s make 2 of the 4 units.
    s.Frames(25);  // half way
    EXPECT_NEAR(y(), 2.0f, kPathTol);
    lift->MoveTowardsStart();
    // Had it kept climbing, two more frames would have taken it past 2.0.
    s.Frames(2);
    EXPECT_LT(y(), 2.0f) << "turned back at once";
    s.Frames(40);
    EXPECT_NEAR(y(), 0.0f, 1e-3f);
    EXPECT_FALSE(lift->isMoving());
    EXPECT_EQ(ends, 0) << "sent back before it arrived: no end reached";

    lift->MoveTowardsEnd();
    // The full trip takes 1 s, or 50 frames; the other ten are slack.
    s.Frames(60);
    EXPECT_NEAR(y(), 4.0f, 1e-3f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(lift->endReached());
    lift->MoveTowardsEnd();  // already there: nowhere to go, no second arrival
    s.Frames(10);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(y(), 4.0f, 1e-3f);

    lift->ForbidMovement();
    lift->MoveTowardsStart();
    s.Frames(10);
    EXPECT_NEAR(y(), 4.0f, 1e-3f) << "not authorised: waits";
}

TEST_F(MovingPlatformLift, StartsWhenACharacterLandsAndGoesBackOnRespawn) {
    // A platform of its own, because the fixture's lift is script-activated. It spans x = 5 to 7,
    // so a hero at x = 9 is beside it, on ground level with its top.
    GameObject* other = s.MovingPlatform({6.0f, 0.0f}, {2.0f, 0.5f});
    auto* p = other->AddComponent<MovingPlatform>();
    p->points = {{0, 0}, {0, 4}};
    p->speed = 4.0f;
    p->cycleOption = CycleOption::OnlyOnce;
    p->startMovingWhenPlayerIsColliding = true;
    p->resetPositionWhenPlayerRespawns = true;
    Hero h = s.Character("Hero", {9.0f, 0.25f});
    s.Ground(8.0f, 12.0f, 0.25f);
    s.Frames(20);
    EXPECT_EQ(other->transform().position().y, 0.0f) << "nobody on it";

    Place(h, {6.0f, 0.5f});
    s.Frames(15);  // falls a quarter unit onto it
    EXPECT_GT(other->transform().position().y, 0.0f);
    // Together with the 15 frames above this is 1.5 s, enough for the short fall and the 1 s ride.
    s.Frames(60);
    EXPECT_NEAR(other->transform().position().y, 4.0f, 1e-3f);
    EXPECT_NEAR(h.feet(), 4.25f, 0.02f) << "carried up";

    // A global event with no reference to the platform, which reacts because
    // resetPositionWhenPlayerRespawns is set.
    EngineEvent::Trigger(EngineEventType::Respawn);
    s.Frames(2);
    EXPECT_NEAR(other->transform().position().y, 0.0f, 1e-3f);
    EXPECT_FALSE(p->authorized) << "waits for a landing again";
}

}  // namespace
