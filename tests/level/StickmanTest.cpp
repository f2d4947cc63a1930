// The stickman character: its animator parameters and its respawn.
#include "level/Stickman.h"

#include <gtest/gtest.h>

#include <set>

#include "StickmanStage.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/RandomSource.h"
#include "platform/kit/feedback/FeedbackPlayer.h"

using namespace StickmanTest;

namespace {

// A stickman standing on the ground with an animator that has `parameters`.
struct AnimatedStage : StickmanStage {
    Stick hero;
    explicit AnimatedStage(const std::string& parameters) {
        // The ground comes first so that the stickman has something to stand on. The three frames
        // let the parameters be registered and first written before a test reads them.
        Ground();
        hero = Stickman("Hero", {0.0f, 0.0f}, CharacterType::Player, 0, ControllerWith(parameters));
        Frames(3);
    }
};

}  // namespace

TEST(StickmanAnimator, RegistersOnlyTheParametersTheAnimatorHasWithTheirType) {
    // Created before the stage, so it also catches warnings logged while the parameters are being
    // registered.
    LogCapture log;
    // "Alive" and "Random" are of the wrong type: a parameter counts only by name and type.
    AnimatedStage s(R"([{"name": "xSpeed", "type": "Float"}, {"name": "PushWall", "type": "Bool"},
                        {"name": "Alive", "type": "Int", "default": 7}, {"name": "Random", "type": "Bool"},
                        {"name": "Idle", "type": "Bool"}, {"name": "WinIndex", "type": "Int", "default": 9}])");
    Animator* a = s.hero.animator;
    // The stickman keeps the index and not just the name, so it has to match the one the animator
    // itself gives.
    EXPECT_EQ(s.hero.stickman->pushWallAnimationParameter(), a->ParameterIndex("PushWall"));

    s.input.Hold("Horizontal");
    s.Frames(10);
    EXPECT_FLOAT_EQ(a->GetFloat("xSpeed"), s.hero.controller->Speed().x);
    EXPECT_GT(a->GetFloat("xSpeed"), 0.0f);
    EXPECT_FALSE(a->GetBool("Idle"));
    // Not registered: never written, so no warning about the type either.
    EXPECT_EQ(a->GetInteger("Alive"), 7);
    EXPECT_FALSE(a->GetBool("Random"));
    EXPECT_FALSE(log.HasFragment(LogLevel::Warning, "Animator"));
    // The wave-hand ability registers its own through the stickman's registration.
    EXPECT_EQ(a->GetInteger("WinIndex"), 0);

    // An animator without the PushWall parameter: no index.
    AnimatedStage plain(R"([{"name": "Grounded", "type": "Bool"}])");
    // Here -1 means the parameter is missing. Grounded is still written, so one missing parameter
    // does not hold back the others.
    EXPECT_EQ(plain.hero.stickman->pushWallAnimationParameter(), -1);
    EXPECT_TRUE(plain.hero.animator->GetBool("Grounded"));
}

TEST(StickmanAnimator, WritesTheTableEveryFrame) {
    AnimatedStage s(R"([{"name": "Grounded", "type": "Bool"}, {"name": "Airborne", "type": "Bool"},
                        {"name": "xSpeed", "type": "Float"}, {"name": "ySpeed", "type": "Float"},
                        {"name": "WorldXSpeed", "type": "Float"}, {"name": "CollidingBelow", "type": "Bool"},
                        {"name": "Idle", "type": "Bool"}, {"name": "Alive", "type": "Bool"},
                        {"name": "FacingRight", "type": "Bool"}, {"name": "Random", "type": "Float"}])");
    Animator* a = s.hero.animator;
    // These values come from the three frames of the stage's setup, with the stickman standing
    // still and facing right.
    EXPECT_TRUE(a->GetBool("Grounded"));
    EXPECT_FALSE(a->GetBool("Airborne"));
    EXPECT_TRUE(a->GetBool("CollidingBelow"));
    EXPECT_TRUE(a->GetBool("Idle"));
    EXPECT_TRUE(a->GetBool("Alive"));
    EXPECT_TRUE(a->GetBool("FacingRight"));

    // Walking left: speeds follow the controller frame by frame, the facing turns.
    s.input.SetAxis("Horizontal", -1.0f);
    std::set<float> randoms;
    // Each comparison is made right after its frame, while the walk is still changing speed. A
    // value written one frame late would differ from the controller's and fail, which a check at
    // steady speed could not show.
    for (int i = 0; i < 8; ++i) {
        s.Frames(1);
        EXPECT_FLOAT_EQ(a->GetFloat("xSpeed"), s.hero.controller->Speed().x) << "frame " << i;
        EXPECT_FLOAT_EQ(a->GetFloat("WorldXSpeed"), s.hero.controller->WorldSpeed().x) << "frame " << i;
        EXPECT_FLOAT_EQ(a->GetFloat("Random"), s.hero.stickman->animatorRandomNumber()) << "frame " << i;
        randoms.insert(a->GetFloat("Random"));
    }
    EXPECT_LT(a->GetFloat("xSpeed"), 0.0f);
    EXPECT_FALSE(a->GetBool("FacingRight"));
    EXPECT_FALSE(a->GetBool("Idle"));
    // Asks for at least five different values out of eight, which leaves room for a repeat but not
    // for a number drawn once and kept.
    EXPECT_GT(randoms.size(), 4u) << "a fresh draw each frame";

    // Jumping: airborne and rising.
    s.input.SetAxis("Horizontal", 0.0f);
    s.input.Press("Jump");
    // Four frames are few enough that the stickman is still on its way up, so ySpeed must be
    // positive.
    s.Frames(4);
    EXPECT_TRUE(a->GetBool("Airborne"));
    EXPECT_FALSE(a->GetBool("Grounded"));
    EXPECT_GT(a->GetFloat("ySpeed"), 0.0f);

    // Dead: not alive.
    s.Frames(60);
    s.hero.health->Kill();
    s.Frames(1);
    EXPECT_FALSE(a->GetBool("Alive"));

    // Without the kit's default handling nothing is written any more.
    s.hero.stickman->useDefaultAnimatorHandling = false;
    // The stickman is still dead, so the table would set this back to false on the next frame.
    // That it stays true proves the writing has stopped.
    a->SetBool("Alive", true);
    s.Frames(2);
    EXPECT_TRUE(a->GetBool("Alive"));
}

TEST(StickmanAnimator, RandomConstantIsDrawnOnceFrom0To999) {
    std::set<int> seen;
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // Seeds the generator before the stage is built, because the draw is made during the
        // stage's first frames; seeding later would not affect it.
        Random::InitState(seed);
        // The default of -1 lies outside 0 to 999, so a parameter that was never written fails the
        // lower bound.
        AnimatedStage s(R"([{"name": "RandomConstant", "type": "Int", "default": -1}])");
        int first = s.hero.animator->GetInteger("RandomConstant");
        EXPECT_GE(first, 0) << "seed " << seed;
        EXPECT_LE(first, 999) << "seed " << seed;
        s.input.Hold("Horizontal");
        s.Frames(20);
        EXPECT_EQ(s.hero.animator->GetInteger("RandomConstant"), first) << "never written after registration";
        seen.insert(first);
    }
    // Six seeds must give at least four different numbers. Asking for six would fail on a chance
    // repeat, and asking for two would say little.
    EXPECT_GT(seen.size(), 3u) << "a draw, not a fixed value";
}

TEST(StickmanAnimator, WithoutAnAnimatorNothingIsRegisteredAndFramesRun) {
    StickmanStage s;
    s.Ground();
    // No controller is passed, so this stickman has no animator. The index must be -1, and walking
    // must work without one.
    Stick hero = s.Stickman("Hero", {0.0f, 0.0f});
    s.Frames(3);
    EXPECT_EQ(hero.stickman->pushWallAnimationParameter(), -1);
    s.input.Hold("Horizontal");
    s.Frames(10);
    EXPECT_GT(hero.position().x, 0.1f);
}

// ---- respawn ----

namespace {

struct RespawnStage : StickmanStage {
    Stick hero;
    GameObject* spawn = nullptr;
    FeedbackPlayer* feedback = nullptr;

    RespawnStage() {
        Ground();
        hero = Stickman("Hero", {-3.0f, 0.0f});
        hero.object->transform().position({-3.0f, 1.0f, 0.4f});
        // Both values are set before the first frame. The tests then expect 3 after a respawn,
        // whether the stickman was dead or only hurt.
        hero.health->maximumHealth = 3;
        hero.health->initialHealth = 3;
        spawn = world.CreateGameObject("Spawn");
        // The depth of -2 is far from the stickman's 0.4, so a respawn that copied the whole
        // position would be noticed. The height of 3 leaves a fall to the standing height of 1.
        spawn->transform().position({4.0f, 3.0f, -2.0f});
        GameObject* punched = world.CreateGameObject("Punched");
        feedback = world.CreateGameObject("RespawnFeedback")->AddComponent<FeedbackPlayer>();
        Feedback punch;
        punch.kind = FeedbackKind::ScalePunch;
        punch.target = punched;
        // Lasts half a second, so the feedback is still playing when a test looks at it right
        // after the respawn.
        punch.duration = 0.5f;
        feedback->feedbacks = {punch};
        Frames(3);
    }
};

}  // namespace

TEST(StickmanRespawn, BringsADeadStickmanBackAtTheSpawnPointAtItsOwnDepth) {
    RespawnStage s;
    // Connected in this test alone. The next one leaves it out and checks that the same player
    // stays silent.
    s.hero.stickman->respawnFeedback = s.feedback;
    s.hero.health->Kill();
    s.Frames(2);
    // These are conditions for the rest of the test: if death had not switched the collider and
    // the collisions off, finding them on later would prove nothing about the respawn.
    ASSERT_EQ(s.hero.stickman->conditionState.CurrentState, CharacterCondition::Dead);
    ASSERT_FALSE(s.hero.controller->boxCollider()->enabled());
    ASSERT_FALSE(s.hero.controller->collisionsActive());

    s.hero.stickman->RespawnAt(&s.spawn->transform(), FacingDirection::Left);
    // No frame runs between the respawn and these checks, so RespawnAt has to restore the state,
    // the collider, the place, the health and the facing by itself.
    EXPECT_EQ(s.hero.stickman->conditionState.CurrentState, CharacterCondition::Normal);
    EXPECT_TRUE(s.hero.controller->boxCollider()->enabled());
    EXPECT_TRUE(s.hero.controller->collisionsActive());
    EXPECT_FLOAT_EQ(s.hero.position().x, 4.0f);
    EXPECT_FLOAT_EQ(s.hero.position().y, 3.0f);
    EXPECT_FLOAT_EQ(s.hero.position().z, 0.4f) << "the stickman's own depth, not the spawn point's";
    EXPECT_EQ(s.hero.health->currentHealth, 3);
    EXPECT_FALSE(s.hero.health->isDead());
    EXPECT_FALSE(s.hero.stickman->isFacingRight());
    EXPECT_TRUE(s.feedback->isPlaying());

    // It falls onto the ground below and stands there: gravity and collisions are back.
    s.Frames(60);
    EXPECT_NEAR(s.hero.position().y, 1.0f, 0.02f);
    EXPECT_NEAR(s.hero.position().x, 4.0f, 0.02f);
    EXPECT_TRUE(s.hero.controller->State().IsGrounded);
}

TEST(StickmanRespawn, UnfreezesAndFacesTheGivenWayWithoutAFeedback) {
    RespawnStage s;
    // Turned left first, so that facing right afterwards is a real change and not the starting
    // direction.
    s.hero.stickman->Face(FacingDirection::Left);
    s.hero.stickman->Freeze();
    // Written directly, so no damage or death handling runs. The respawn must fill the health from
    // 1 to 3 for a living stickman as well.
    s.hero.health->currentHealth = 1;  // hurt, not dead
    s.hero.stickman->RespawnAt(&s.spawn->transform(), FacingDirection::Right);
    EXPECT_EQ(s.hero.stickman->conditionState.CurrentState, CharacterCondition::Normal);
    EXPECT_TRUE(s.hero.stickman->isFacingRight());
    EXPECT_EQ(s.hero.health->currentHealth, 3);
    EXPECT_FALSE(s.feedback->isPlaying());
    s.Frames(60);
    EXPECT_NEAR(s.hero.position().y, 1.0f, 0.02f) << "gravity is back after the freeze";
}
