// The interactions' prefabs as levels place them (tests/fixtures/interactions, loaded
// with the shipped prefabs): the stickman's magnet switched on by the level controller,
// the spikes and their respawn point, the crate, the pools by order and frozen, and the
// hidden room; then the levels played by a script with pictures of how they look.
#include <gtest/gtest.h>

#include <string>

#include "level/FixturePlay.h"
#include "level/LevelStage.h"
#include "level/StickmanHiddenRoom.h"
#include "level/StickmanMagneticEnabler.h"
#include "level/StickmanPushable.h"
#include "level/StickmanWater.h"
#include "platform/kit/bases/MagneticItem.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/render/Image.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace {

namespace fs = std::filesystem;
using Engine::Character;
using Engine::CharacterCondition;
using Engine::GameObject;

const fs::path& Assets() { return LevelTest::FixtureAssets("interactions"); }

// The level tests' stage reading this fixture's levels.
struct InteractionsStage : LevelTest::Stage {
    InteractionsStage() { UseGame(Assets()); }
    bool Dead(const std::string& path) const {
        return Character(path)->conditionState.CurrentState == CharacterCondition::Dead;
    }
    void Put(const std::string& path, Engine::Vector2 centre) { Character(path)->controller()->SetTransformPosition(centre); }
};

bool Active(const GameObject* go) { return go && go->activeInHierarchy(); }

}  // namespace

TEST(StickmanInteractionsLevel, TheLevelControllersMagnetPullsTheCoinsAroundEachStickmanWithoutTakingThemAtOnce) {
    InteractionsStage stage;
    stage.Load("Level 7");
    stage.Seconds(0.3);
    auto* redMagnet = stage.Get<StickmanMagneticEnabler>("/StickmanRed/Magnet");
    ASSERT_TRUE(redMagnet);
    EXPECT_FALSE(redMagnet->enabled());
    EXPECT_FALSE(Active(stage.Find("/StickmanRed/Magnet/Aura")));
    for (const char* coin : {"/Coin1", "/Coin2", "/Coin3"}) EXPECT_TRUE(Active(stage.Find(coin))) << coin;

    stage.Manager()->PickedMagnet(40.0f);
    EXPECT_TRUE(redMagnet->enabled()) << "found by the level controller on the stickman's child";
    EXPECT_TRUE(Active(stage.Find("/StickmanRed/Magnet/Aura")));
    EXPECT_TRUE(Active(stage.Find("/StickmanBlue/Magnet/Aura")));
    stage.Frames(2);
    // The area is no picker: the coins fly to the stickman before it takes them.
    for (const char* coin : {"/Coin1", "/Coin2", "/Coin3"}) {
        EXPECT_TRUE(Active(stage.Find(coin))) << coin;
        EXPECT_TRUE(stage.Get<Engine::MagneticItem>(coin)->isFollowing()) << coin;
    }
    EXPECT_TRUE(stage.RunUntil([&] {
        return !Active(stage.Find("/Coin1")) && !Active(stage.Find("/Coin2")) && !Active(stage.Find("/Coin3"));
    }, 1.5));
    EXPECT_TRUE(Active(stage.Find("/FarCoin"))) << "out of every magnet's reach";

    stage.Manager()->CloseMagnet();
    EXPECT_FALSE(redMagnet->enabled());
    EXPECT_FALSE(Active(stage.Find("/StickmanRed/Magnet/Aura")));
}

TEST(StickmanInteractionsLevel, SpikesSendAStickmanBackToTheirRespawnPoint) {
    InteractionsStage stage;
    stage.Load("Level 7");
    stage.Seconds(0.3);
    stage.Put("/StickmanBlue", {7.0f, 1.2f});
    stage.Frames(3);
    EXPECT_TRUE(stage.Dead("/StickmanBlue"));
    stage.Seconds(stage.LevelManager()->respawnDelay + 0.2);
    EXPECT_FALSE(stage.Dead("/StickmanBlue"));
    EXPECT_NEAR(stage.Character("/StickmanBlue")->transform().position().x, -1.0f, 0.02f);
    EXPECT_TRUE(stage.Character("/StickmanBlue")->isFacingRight()) << "the respawn point is behind the spikes";

    // Standing right beside the row is safe.
    stage.Put("/StickmanBlue", {7.0f - 1.0f - 0.45f, 1.0f});
    stage.Seconds(0.3);
    EXPECT_FALSE(stage.Dead("/StickmanBlue"));
}

TEST(StickmanInteractionsLevel, TheCrateIsPushedAndHeldBetweenTheTwoStickmen) {
    InteractionsStage stage;
    stage.Load("Level 7");
    stage.Seconds(0.3);
    GameObject* crate = stage.Find("/PushBlock");
    auto* block = crate->GetComponent<StickmanPushable>();
    ASSERT_TRUE(block && block->rigidbody2D && block->collider2D);
    EXPECT_NEAR(crate->transform().position().y, 0.6f, 0.03f) << "resting on the ground";
    stage.input.SetAxis("Horizontal", 1.0f);
    stage.Seconds(0.8);
    stage.input.SetAxis("Horizontal", 0.0f);
    stage.Seconds(0.2);
    const float pushed = crate->transform().position().x;
    EXPECT_GT(pushed, 2.8f);

    // The red stickman against its far side: the crate holds.
    stage.Put("/StickmanRed", {pushed + 0.6f + 0.43f, 1.0f});
    stage.Frames(3);
    stage.input.SetAxis("Horizontal", 1.0f);
    stage.Seconds(0.6);
    EXPECT_TRUE(block->squeezed());
    EXPECT_NEAR(crate->transform().position().x, pushed, 0.05f);
    stage.input.SetAxis("Horizontal", 0.0f);
}

TEST(StickmanInteractionsLevel, PoolsTakeTheirStickmanAndAFrozenOneHoldsThemUp) {
    InteractionsStage stage;
    stage.Load("Level 8");
    stage.Seconds(0.5);
    // The blue-only pool has its own look; the red stickman wades in it.
    EXPECT_TRUE(Active(stage.Find("/BlueWater/BlueOnly")));
    EXPECT_FALSE(Active(stage.Find("/BlueWater/Either")));
    EXPECT_TRUE(Active(stage.Find("/RedWater/RedOnly")));
    EXPECT_FALSE(stage.Dead("/StickmanRed"));
    EXPECT_NEAR(stage.Character("/StickmanRed")->transform().position().y, -1.6f + 1.0f, 0.05f) << "on the pool's floor";
    // The blue one stands on the ice of the frozen pool.
    EXPECT_FALSE(stage.Dead("/StickmanBlue"));
    EXPECT_NEAR(stage.Character("/StickmanBlue")->transform().position().y, 1.0f, 0.03f) << "flush with the grass";
    EXPECT_TRUE(stage.Character("/StickmanBlue")->controller()->State().IsGrounded);

    // Into the red-only pool the red one drowns; the blue one wades through.
    stage.Put("/StickmanBlue", {4.4f, 0.5f});
    stage.Put("/StickmanRed", {4.0f, 0.5f});
    stage.Seconds(0.5);
    EXPECT_TRUE(stage.Dead("/StickmanRed"));
    EXPECT_FALSE(stage.Dead("/StickmanBlue"));

    // Freezing it: the ice shows and fades in, the bubbles stop, and a stickman dropped on
    // it stands (the blue one climbs out first).
    auto* red = stage.Get<StickmanWater>("/RedWater");
    stage.Put("/StickmanBlue", {7.2f, 1.0f});
    stage.Frames(2);
    red->SetFrozen(true);
    EXPECT_TRUE(Active(stage.Find("/RedWater/Ice")));
    EXPECT_FLOAT_EQ(stage.Get<Engine::ParticleSystem>("/RedWater/Bubbles")->rateOverTime, 0.0f);
    stage.Seconds(StickmanWater::kIceFadeSeconds + 0.1);
    EXPECT_FLOAT_EQ(stage.Get<Engine::SpriteRenderer>("/RedWater/Ice")->color.a, 1.0f);
    stage.Put("/StickmanBlue", {4.4f, 2.5f});
    stage.Seconds(0.6);
    EXPECT_FALSE(stage.Dead("/StickmanBlue"));
    EXPECT_NEAR(stage.Character("/StickmanBlue")->transform().position().y, 1.0f, 0.03f) << "on the ice";
}

TEST(StickmanInteractionsLevel, TheHiddenRoomOpensForTheStickmanInside) {
    InteractionsStage stage;
    stage.Load("Level 9");
    auto* room = stage.Get<StickmanHiddenRoom>("/HiddenRoom");
    ASSERT_TRUE(room);
    stage.Seconds(1.2);
    EXPECT_FLOAT_EQ(room->alpha(), 0.0f);
    stage.Put("/StickmanBlue", {-1.0f, 1.0f});
    stage.Seconds(1.2);
    EXPECT_FLOAT_EQ(room->alpha(), 1.0f);
}

TEST(StickmanInteractionsLevel, TheLevelsArePlayedByAScriptAndPictured) {
    StoreTest::TempDir dir;
    const LevelTest::FixturePlay play = LevelTest::PlayFixtureScript(dir.Path(), "interactions", "play.script", "Level 7", 5);
    ASSERT_TRUE(play.Passed()) << play.Report();
    const fs::path& shots = play.shots;

    std::string error;
    auto closed = Engine::Image::LoadPng(shots / "interactions-room-closed.png", &error);
    ASSERT_TRUE(closed) << error;
    auto open = Engine::Image::LoadPng(shots / "interactions-room-open.png", &error);
    ASSERT_TRUE(open) << error;
    // The cover's rock brown fills the room's place before, and is gone after.
    auto rock = [](Engine::Color c) {
        return c.r > 0.35f && c.r < 0.5f && c.g > 0.27f && c.g < 0.42f && c.b > 0.18f && c.b < 0.33f;
    };
    int before = 0, after = 0;
    for (int y = 0; y < open->height(); y += 8)
        for (int x = 0; x < open->width(); x += 8) {
            before += rock(closed->GetPixel(x, y)) ? 1 : 0;
            after += rock(open->GetPixel(x, y)) ? 1 : 0;
        }
    EXPECT_GT(before, after + 500) << "samples of the cover's colour, of about 32000";
}
