// The game's crate: held fast between two stickmen, driven out from under a stickman in
// control that walks on it into a wall, and its slide loop.
#include "level/StickmanPushable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "StickmanStage.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/sound/SoundSystem.h"

using namespace StickmanTest;

namespace {

constexpr float kCrate = 1.2f;

// Ground and a 1.2 crate resting on it with its centre at x = `crateX`.
struct CrateStage : StickmanStage {
    GameObject* crate = nullptr;
    StickmanPushable* block = nullptr;
    Rigidbody2D* body = nullptr;

    explicit CrateStage(float crateX = 0.0f) {
        Ground();
        crate = Block("Crate", {crateX, kCrate * 0.5f}, {kCrate, kCrate});
        body = crate->AddComponent<Rigidbody2D>();
        body->fixedRotation = true;
        block = crate->AddComponent<StickmanPushable>();
        block->soundFX = "fan";  // any loop of the shipped sounds
    }
    float CrateX() const { return crate->transform().position().x; }
    // An AI stickman beside the crate, walking by SetHorizontalMove alone.
    Stick Walker(const std::string& name, float x) {
        Stick s = Stickman(name, {x, 0.0f}, CharacterType::AI);
        s.brain->brainActive = false;
        s.walk->readInput = false;
        return s;
    }
};

// Feet just clear of the crate's side (the controller keeps off dynamic bodies).
float Beside(float crateX, int side) { return crateX + side * (kCrate * 0.5f + 0.4f + 0.03f); }

}  // namespace

TEST(StickmanPushable, ACrateBetweenTwoStickmenHoldsUntilOneSideIsFree) {
    CrateStage s;
    Stick left = s.Walker("Left", Beside(0.0f, -1));
    Stick right = s.Walker("Right", Beside(0.0f, +1));
    s.Frames(5);
    left.walk->SetHorizontalMove(1.0f);
    s.Seconds(1.0f);
    EXPECT_TRUE(s.block->squeezed());
    EXPECT_EQ(s.body->bodyType, RigidbodyType2D::Static);
    EXPECT_NEAR(s.CrateX(), 0.0f, 0.02f) << "pushed into the other stickman, it does not move";
    EXPECT_FALSE(s.block->currentPusher) << "nobody walks on into a held crate";

    // The right one walks off; the left one pushes the crate after it.
    right.walk->SetHorizontalMove(1.0f);
    s.Seconds(0.3f);
    right.walk->SetHorizontalMove(0.0f);
    right.controller->SetTransformPosition({8.0f, 1.0f});
    s.Seconds(1.0f);
    EXPECT_FALSE(s.block->squeezed());
    EXPECT_EQ(s.body->bodyType, RigidbodyType2D::Dynamic);
    EXPECT_GT(s.CrateX(), 1.0f) << "free on one side, it can be pushed again";
    EXPECT_TRUE(s.block->currentPusher);
}

TEST(StickmanPushable, AStickmanInControlWalkingOnTheCrateIntoAWallDrivesItTheOtherWay) {
    struct Case {
        const char* how;
        CharacterType type;
        float input;
        float speed;  // the crate's, units/s
    } cases[] = {
        {"full input into the wall", CharacterType::Player, 1.0f, -4.5f},
        {"half input into the wall", CharacterType::Player, 0.5f, -2.25f},
        {"standing still on it", CharacterType::Player, 0.0f, 0.0f},
        {"an AI rider does not drive it", CharacterType::AI, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The wall's face at x = 2 over the crate's right side; the rider's right side on it.
        CrateStage s(2.0f - kCrate * 0.5f - 0.01f);
        s.Wall(2.0f);
        Stick rider = s.Stickman("Rider", {2.0f - 0.45f, kCrate + 0.03f}, c.type);
        rider.brain->brainActive = false;
        s.Frames(10);
        ASSERT_TRUE(rider.controller->State().IsGrounded);
        if (c.type == CharacterType::Player) s.input.SetAxis("Horizontal", c.input);
        else rider.walk->SetHorizontalMove(c.input);
        s.Frames(5);
        if (c.input > 0.0f) {
            EXPECT_NEAR(rider.position().x, 2.0f - 0.4f, 0.12f) << "at the wall";
        }
        ASSERT_EQ(s.block->rider(), rider.stickman);
        const float x0 = s.CrateX();
        s.Frames(5);  // 0.1 s
        EXPECT_NEAR((s.CrateX() - x0) / 0.1f, c.speed, 0.25f);

        if (c.speed != 0.0f) {
            // Letting go: the crate stops under the stickman.
            s.input.SetAxis("Horizontal", 0.0f);
            s.Frames(2);
            const float x1 = s.CrateX();
            s.Frames(5);
            EXPECT_NEAR(s.CrateX(), x1, 0.01f);
        }
    }
}

TEST(StickmanPushable, TheSlideLoopPlaysWhilePushedAndStopsWithTheCrate) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SoundSystem sound;
    sound.Init();
    CrateStage s;
    s.world.AddSystem(&sound);
    Stick pusher = s.Walker("Pusher", Beside(0.0f, -1));
    s.Frames(5);
    SoundManager* manager = SoundManager::Instance();
    ASSERT_TRUE(manager);
    EXPECT_EQ(s.block->audioSource, 0);

    pusher.walk->SetHorizontalMove(1.0f);
    s.Frames(10);
    const int loop = s.block->audioSource;
    ASSERT_NE(loop, 0);
    EXPECT_TRUE(manager->IsPlaying(loop));
    s.Frames(10);
    EXPECT_EQ(s.block->audioSource, loop) << "one loop for the whole push";
    EXPECT_EQ(manager->LoopingSounds().size(), 1u);

    pusher.walk->SetHorizontalMove(0.0f);
    s.Frames(5);
    EXPECT_EQ(s.block->audioSource, 0);
    EXPECT_FALSE(manager->IsPlaying(loop));
    EXPECT_TRUE(manager->LoopingSounds().empty());

    // A crate destroyed mid-push takes its loop with it.
    pusher.walk->SetHorizontalMove(1.0f);
    s.Frames(10);
    ASSERT_NE(s.block->audioSource, 0);
    s.world.Destroy(s.crate);
    s.Frames(2);
    EXPECT_TRUE(manager->LoopingSounds().empty());
    s.world.RemoveSystem(&sound);
}

// A frame may hold several physics steps (a slow phone, a hitch): the push must not slow
// down with the frame rate (ground friction used to eat a velocity set once a frame).
TEST(StickmanPushable, APushCoversTheSameGroundAtAnyFrameRate) {
    std::vector<float> moved;
    for (float dt : {1.0f / 60, 1.0f / 30, 1.0f / 20, 1.0f / 12, 1.0f / 240, 1.0f / 1000}) {
        SCOPED_TRACE(dt);
        CrateStage s(0.0f);
        Stick w = s.Walker("W", Beside(0.0f, -1) - 0.3f);
        s.Frames(5);
        w.walk->SetHorizontalMove(1.0f);
        s.Frames(static_cast<int>(1.0f / dt + 0.5f), dt);
        moved.push_back(s.CrateX());
        EXPECT_NEAR(moved.back(), moved.front(), 0.15f) << "units pushed in a second";
    }
    EXPECT_GT(moved.front(), 2.0f) << "pushed at about 2.5 units/s once the stickman is against it";
}
