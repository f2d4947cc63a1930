/*
 * Drives characters through simulated frames and checks facing, freezing, disabling, ability
 * lookup, animator output, damage, death and respawn. Each test builds its own Stage, so nothing
 * carries over except the static vibration hook on Health, which the test that replaces it puts
 * back. Where the ground matters, a few frames run first to settle the character before input is
 * held or a state is forced. Calls such as Freeze, Kill and RespawnAt are then judged twice: by
 * the state they leave at once, and by what later frames do to position and input.
 */
#include "platform/kit/character/Character.h"

#include <gtest/gtest.h>

#include "KitStage.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

using namespace KitTest;

namespace {

// Facing lives in the sign of the model's x scale, while its size must survive. Starting Left,
// three flips go Right, Left, Right, so x ends at +1.5; starting Right, one flip gives -1.5.
TEST(Character, FacingMirrorsTheModelOnly) {
    struct Case {
        FacingDirection initial;
        int flips;
        bool right;
    };
    const Case cases[] = {{FacingDirection::Right, 0, true},
                          {FacingDirection::Left, 0, false},
                          {FacingDirection::Right, 1, false},
                          {FacingDirection::Left, 3, true}};
    for (const Case& c : cases) {
        Stage s;
        Hero h = s.Character("A", {0.0f, 0.0f});
        h.model->transform().localScale({1.5f, 1.5f, 1.0f});
        h.character->initialFacingDirection = c.initial;
        // Scale and initial direction are set before the commit because no frame follows: the Left
        // case without flips already expects -1.5 here.
        s.world.Commit();
        for (int i = 0; i < c.flips; ++i) h.character->Flip();
        EXPECT_EQ(h.character->isFacingRight(), c.right);
        EXPECT_FLOAT_EQ(h.model->transform().localScale().x, c.right ? 1.5f : -1.5f);
        EXPECT_FLOAT_EQ(h.model->transform().localScale().y, 1.5f);
        EXPECT_FLOAT_EQ(h.object->transform().localScale().x, 1.0f);  // the collider is never mirrored
    }
}

TEST(Character, FreezeHoldsItInTheAirAndUnfreezeLetsItGo) {
    Stage s;
    s.Ground();
    Hero h = s.Character("A", {0.0f, 0.0f});
    s.Frames(3);
    s.input.Hold("Jump");
    s.Frames(8);
    h.character->Freeze();
    Vector2 held = h.position();
    // Held during the freeze and not released, so the same input that must do nothing now has to
    // move the character after UnFreeze without a new press.
    s.input.Hold("Horizontal");
    s.Frames(30);
    EXPECT_EQ(h.character->conditionState.CurrentState, CharacterCondition::Frozen);
    EXPECT_NEAR(h.position().x, held.x, 1e-5f);
    EXPECT_NEAR(h.position().y, held.y, 1e-5f);
    h.character->UnFreeze();
    EXPECT_EQ(h.character->conditionState.CurrentState, CharacterCondition::Normal);
    s.Frames(60);
    EXPECT_TRUE(h.grounded());
    EXPECT_GT(h.position().x, held.x + 1.0f);  // walking again
}

TEST(Character, DisableStopsProcessingAndMovement) {
    Stage s;
    s.Ground();
    Hero h = s.Character("A", {0.0f, 0.0f});
    s.Frames(3);
    s.input.Hold("Horizontal");
    s.Frames(10);
    h.character->Disable();
    Vector2 at = h.position();
    s.Frames(20);
    EXPECT_FALSE(h.character->enabled());
    EXPECT_FALSE(h.controller->enabled());
    // Compared exactly, although Horizontal is still held: a disabled character may not even drift
    // or slow down.
    EXPECT_EQ(h.position(), at);
}

TEST(Character, FindsSubclassesOfItsParts) {
    // A game's ability replaces the kit's in a prefab: the kit's code finds it by base.
    struct CustomWalls : CharacterHorizontalMovement {
        int walls = 0;
        void HandleWalls() override { ++walls; }
    };
    Stage s;
    s.Ground();
    GameObject* go = s.world.CreateGameObject("A");
    // The box is 2 high and centred on the object, so y = 1 puts the feet on the ground at 0.
    go->transform().position({0.0f, 1.0f, 0.0f});
    go->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    go->AddComponent<BoxCollider2D>()->size = {0.8f, 2.0f};
    go->AddComponent<CharacterController>();
    auto* ch = go->AddComponent<Engine::Character>();
    auto* walk = go->AddComponent<CustomWalls>();
    s.Frames(3);
    EXPECT_EQ(ch->FindAbility<CharacterHorizontalMovement>(), walk);
    EXPECT_EQ(ch->FindAbility<CharacterJump>(), nullptr);
    EXPECT_EQ(walk->character(), ch);
    // No wall is built and no input is held, so the count shows that the hook runs without a
    // collision.
    EXPECT_GT(walk->walls, 0);  // the kit calls the game's wall rule
}

TEST(Character, AbilitiesDestroyedLaterAreDropped) {
    Stage s;
    s.Ground();
    Hero h = s.Character("A", {0.0f, 0.0f});
    s.Frames(2);
    ASSERT_EQ(h.character->abilities().size(), 3u);  // walk, jump, swap
    // Destroys only the ability, not its object. h.jump must not be used afterwards; the checks go
    // through the character instead.
    s.world.Destroy(h.jump);
    s.Frames(2);
    EXPECT_EQ(h.character->abilities().size(), 2u);
    EXPECT_EQ(h.character->FindAbility<CharacterJump>(), nullptr);
}

// Animator parameters are registered only when the animator has them, with the right
// type, and written every frame.
TEST(Character, AnimatorParametersThatExistAreWrittenEveryFrame) {
    Stage s;
    s.Ground();
    // The feet start 2 above the ground, so that Grounded is seen false first and true after the
    // landing.
    Hero h = s.Character("A", {0.0f, 2.0f});
    auto controller = AnimatorController::FromJson(
        nlohmann::json::parse(R"({
            "parameters": [ {"name": "Grounded", "type": "Bool"}, {"name": "xSpeed", "type": "Float"},
                            {"name": "Random", "type": "Float"}, {"name": "RandomConstant", "type": "Int"},
                            {"name": "Airborne", "type": "Float"}, {"name": "Walking", "type": "Bool"},
                            {"name": "Death", "type": "Trigger"} ],
            "states": [ {"name": "Idle"} ] })"),
        "test controller");
    auto* animator = h.model->AddComponent<Animator>();
    animator->runtimeController(controller);
    h.character->characterAnimator = animator;
    s.Frames(1);
    EXPECT_FALSE(animator->GetBool("Grounded"));
    // Kept for a later comparison: this value has to stay the same while Random changes from frame
    // to frame.
    int constant = animator->GetInteger("RandomConstant");
    EXPECT_GE(constant, 0);
    EXPECT_LT(constant, 1000);

    s.FramesUntil([&] { return h.grounded(); });
    s.Frames(1);
    EXPECT_TRUE(animator->GetBool("Grounded"));
    // "Airborne" exists only as a float here: a bool of that name is not written.
    EXPECT_EQ(animator->GetFloat("Airborne"), 0.0f);

    s.input.Hold("Horizontal");
    // Gaining 1.2 u/s per frame, the walk reaches 5 u/s in the fifth frame, so ten leave a margin.
    s.Frames(10);
    EXPECT_FLOAT_EQ(animator->GetFloat("xSpeed"), 5.0f);
    EXPECT_TRUE(animator->GetBool("Walking"));  // the walk ability's own parameter
    float r1 = animator->GetFloat("Random");
    s.Frames(1);
    EXPECT_NE(animator->GetFloat("Random"), r1);
    EXPECT_EQ(animator->GetInteger("RandomConstant"), constant);

    h.health->Kill();
    // Read with no frame in between: the kill itself has to set the trigger.
    EXPECT_TRUE(animator->GetBool("Death"));

    // Without the default handling nothing is written.
    h.character->useDefaultAnimatorHandling = false;
    // Random is the probe because it changed between frames above; a value that stands still shows
    // that writing has stopped.
    float r2 = animator->GetFloat("Random");
    s.Frames(3);
    EXPECT_EQ(animator->GetFloat("Random"), r2);
}

TEST(Health, KillStopsTheCharacterWhereItDiedOnce) {
    Stage s;
    s.Ground();
    Hero h = s.Character("A", {0.0f, 0.0f});
    int deaths = 0, vibrations = 0, abilityDeaths = 0;
    struct DeathWatcher : CharacterAbility {
        int* count = nullptr;
        void OnDeath() override { ++*count; }
    };
    h.object->AddComponent<DeathWatcher>()->count = &abilityDeaths;
    h.health->onDeath.push_back([&] { ++deaths; });
    // The hook is static and the lambda refers to a local counter, so it must be cleared before
    // this test returns, or a later kill would write to a dead variable.
    Health::onKillVibrate.Override([&] { ++vibrations; });
    s.Frames(3);
    // The watcher joined after the character was built, so the ability list is gathered again
    // before the kill.
    h.character->CacheAbilities();
    s.input.Hold("Jump");
    // Six frames into the jump the character is off the ground, so any gravity left after death
    // would show in its position.
    s.Frames(6);
    Vector2 at = h.position();
    h.health->Kill();
    // The second kill must change nothing, which is why all three counters below expect 1.
    h.health->Kill();
    Health::onKillVibrate.Override(nullptr);
    s.Frames(30);
    EXPECT_EQ(h.character->conditionState.CurrentState, CharacterCondition::Dead);
    EXPECT_TRUE(h.health->isDead());
    EXPECT_EQ(h.health->currentHealth, 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(vibrations, 1);
    EXPECT_EQ(abilityDeaths, 1);
    EXPECT_EQ(h.position(), at);  // no gravity, no input
    EXPECT_FALSE(h.controller->boxCollider()->enabled());
    EXPECT_FALSE(h.controller->collisionsActive());
}

TEST(Health, DamageKillsAtZeroUnlessInvulnerable) {
    Stage s;
    Hero h = s.Character("A", {0.0f, 0.0f});
    h.health->maximumHealth = 3;
    // Set before the commit, since currentHealth has to start from it: 3 stays 3 while
    // invulnerable, then 3 - 2 = 1, and 1 - 1 = 0 kills.
    h.health->initialHealth = 3;
    s.world.Commit();
    h.health->invulnerable = true;
    h.health->Damage(5);
    EXPECT_EQ(h.health->currentHealth, 3);
    h.health->invulnerable = false;
    h.health->Damage(2);
    EXPECT_EQ(h.health->currentHealth, 1);
    EXPECT_FALSE(h.health->isDead());
    h.health->Damage(1);
    EXPECT_TRUE(h.health->isDead());
    EXPECT_EQ(h.character->conditionState.CurrentState, CharacterCondition::Dead);
}

TEST(Health, RespawnAtBringsTheCharacterBackWhole) {
    Stage s;
    s.Ground();
    Hero h = s.Character("A", {0.0f, 0.0f});
    h.health->maximumHealth = 2;
    h.health->initialHealth = 2;
    GameObject* spawn = s.world.CreateGameObject("Spawn");
    spawn->transform().position({6.0f, 3.0f, 7.0f});
    int revived = 0;
    h.health->onRevive.push_back([&] { ++revived; });
    s.Frames(3);
    // Gives the character a depth of 0.5, unlike the spawn's 7, so the check after the respawn can
    // tell which one was kept.
    h.object->transform().position({0.0f, 1.0f, 0.5f});
    h.health->Kill();
    s.Frames(5);
    h.character->RespawnAt(&spawn->transform(), FacingDirection::Left);
    EXPECT_EQ(h.position(), (Vector2{6.0f, 3.0f}));
    EXPECT_FLOAT_EQ(h.object->transform().position().z, 0.5f);  // its own depth
    EXPECT_FALSE(h.character->isFacingRight());
    EXPECT_EQ(h.character->conditionState.CurrentState, CharacterCondition::Normal);
    EXPECT_EQ(h.health->currentHealth, 2);
    EXPECT_FALSE(h.health->isDead());
    EXPECT_EQ(revived, 1);
    EXPECT_TRUE(h.controller->boxCollider()->enabled());
    s.Frames(60);
    EXPECT_TRUE(h.grounded());
    EXPECT_NEAR(h.feet(), 0.0f, 1e-3f);
    s.input.Hold("Horizontal");
    s.Frames(10);
    // From x = 6, five frames of speeding up cover about 0.34 and five at full speed 0.5, so about
    // 6.84 is expected.
    EXPECT_GT(h.position().x, 6.5f);  // it answers input again
}

}  // namespace
