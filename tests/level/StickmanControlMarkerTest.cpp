// The marker over the stickman in control and the death's burst and sound, on the fixture
// level with both gates (tests/fixtures/exits/scenes/Level 6): the shipped stickmen, the
// level systems with their swap button, and the shipped gates to win by.
#include "level/StickmanControlMarker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "level/ExitStage.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterSwap.h"
#include "platform/kit/character/CharacterTypes.h"
#include "platform/kit/character/Health.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/SoundHandle.h"

namespace {

using namespace ExitTest;

constexpr const char* kMarkerTestBlueArt = "/StickmanBlue/ControlMarker/Art";
constexpr const char* kMarkerTestRedArt = "/StickmanRed/ControlMarker/Art";
constexpr float kMarkerTestBlueGateX = 1.0f;
constexpr float kMarkerTestRedGateX = 5.0f;

struct MarkerStage : ExitStage {
    MarkerStage() { Load("Level 6"); }
    bool Shown(const char* art) const {
        Engine::GameObject* go = Find(art);
        return go && go->activeInHierarchy();
    }
    // Blue's / red's marker shown, as one string for readable failures.
    std::string Markers() const {
        return std::string(Shown(kMarkerTestBlueArt) ? "blue" : "-") + "/" + (Shown(kMarkerTestRedArt) ? "red" : "-");
    }
    int VoicesOf(const std::string& clip) const {
        int n = 0;
        for (const Engine::SoundHandle& h : sound.Playing())
            if (h.clip() && h.clip()->name() == clip) ++n;
        return n;
    }
};

TEST(StickmanControlMarker, FollowsTheStickmanInControlAcrossSwaps) {
    MarkerStage s;
    s.Frames(2);
    EXPECT_EQ(s.Markers(), "blue/-") << "the stickman that starts in control";
    s.Swap();
    EXPECT_EQ(s.Markers(), "-/red");
    s.Swap();
    EXPECT_EQ(s.Markers(), "blue/-");
}

TEST(StickmanControlMarker, BobsOverTheHeadAndRisesOverTheMagnet) {
    MarkerStage s;
    Engine::GameObject* art = s.Find(kMarkerTestBlueArt);
    Engine::GameObject* aura = s.Find("/StickmanBlue/Magnet/Aura");
    ASSERT_NE(aura, nullptr);
    const float head = s.Character(kBlue)->transform().position().y + 1.0f;  // the box's top
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 60; ++i) {
        s.Frame();
        const float y = art->transform().position().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_GT(low, head) << "never on the head";
    EXPECT_GT(high - low, 0.1f) << "it bobs";
    EXPECT_LT(high - low, 0.2f) << "gently";

    aura->SetActive(true);  // the magnet's horseshoe floats over the head
    s.Frames(2);
    const float horseshoeTop = s.Find("/StickmanBlue/Magnet/Aura/Horseshoe")->transform().position().y + 0.4f;
    for (int i = 0; i < 60; ++i) {
        s.Frame();
        // The art is 0.42 units tall at 1.25 times its size.
        EXPECT_GT(art->transform().position().y - 0.27f, horseshoeTop - 0.05f) << "above the horseshoe, frame " << i;
    }
}

TEST(StickmanControlMarker, HiddenWhileDeadUntilTheRespawn) {
    MarkerStage s;
    s.Frames(2);
    ASSERT_EQ(s.Markers(), "blue/-");
    s.LevelManager()->KillPlayer(s.Character(kBlue), nullptr, Engine::FacingDirection::Right);
    s.Frame();
    EXPECT_EQ(s.Markers(), "-/-") << "no marker on the dead";
    s.Seconds(0.5);
    EXPECT_EQ(s.Markers(), "-/-") << "nor on the other while swapping is held off";
    ASSERT_TRUE(s.RunUntil([&] { return !s.Character(kBlue)->health()->isDead(); }, 3.0));
    s.Frames(2);
    EXPECT_EQ(s.Markers(), "blue/-") << "back with the respawn";
}

TEST(StickmanControlMarker, HiddenFromTheWinOn) {
    MarkerStage s;
    s.Manager()->PickedKey(0, {0, 0, 0});
    s.Manager()->PickedKey(1, {0, 0, 0});
    s.PlaceAt(kBlue, kMarkerTestBlueGateX);
    s.Swap();
    EXPECT_EQ(s.Markers(), "-/red") << "waving in an open gate is not a win";
    s.PlaceAt(kRed, kMarkerTestRedGateX);
    ASSERT_TRUE(s.Manager()->leaving());
    for (int i = 0; i < 150 && s.ActiveScene() == "Level 6"; ++i) {
        s.Frame();
        ASSERT_EQ(s.Markers(), "-/-") << "frame " << i << " of the win";
    }
}

// The pickups' level 2 has the blue stickman alone: in control, and unmarked.
TEST(StickmanControlMarker, NoneWithASingleStickman) {
    LevelTest::Stage s;
    s.UseGame(LevelTest::FixtureAssets("pickups"));
    s.Load("Level 2");
    s.Frames(3);
    auto* swap = s.Character(kBlue)->FindAbility<Engine::CharacterSwap>();
    ASSERT_NE(swap, nullptr);
    ASSERT_TRUE(swap->Current());
    ASSERT_NE(s.Find(kMarkerTestBlueArt), nullptr);
    EXPECT_FALSE(s.Find(kMarkerTestBlueArt)->activeInHierarchy()) << "nobody to tell the one stickman from";
}

// One death, one puff of the stickman's colour and one death sound, where it died and
// before the respawn; nothing plays again when it comes back.
TEST(StickmanDeathBurst, PlaysOnceWhereTheStickmanDied) {
    MarkerStage s;
    s.PlaceAt(kBlue, -2.0f);
    Engine::Character* blue = s.Character(kBlue);
    auto* puff = s.Get<Engine::ParticleSystem>("/StickmanBlue/DeathBurst/Puff");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->particleCount(), 0);
    EXPECT_EQ(s.VoicesOf("death"), 0);
    const Engine::Vector3 diedAt = blue->transform().position();

    Engine::GameObject* respawn = s.world->CreateGameObject("Respawn");
    respawn->transform().position({-8.0f, 1.0f, 0.0f});
    // Two hazards in one step: still one death.
    s.LevelManager()->KillPlayer(blue, respawn, Engine::FacingDirection::Right);
    s.LevelManager()->KillPlayer(blue, respawn, Engine::FacingDirection::Right);
    s.Frames(3);
    EXPECT_EQ(s.VoicesOf("death"), 1);
    const int burst = puff->particleCount();
    EXPECT_GT(burst, 10);
    ASSERT_EQ(puff->bursts.size(), 1u);
    EXPECT_LE(burst, puff->bursts[0].count) << "one burst";
    const Engine::Color blueColour = *Engine::Color::FromHex("#2F7BEA");
    EXPECT_NEAR(puff->startColor.r, blueColour.r, 1e-3) << "the blue stickman's colour";
    EXPECT_NEAR(puff->startColor.b, blueColour.b, 1e-3);
    for (const Engine::Particle& p : puff->particles()) {
        EXPECT_NEAR(p.position.x, diedAt.x, 1.0f) << "around where it died";
        EXPECT_NEAR(p.position.y, diedAt.y, 1.0f);
    }

    ASSERT_TRUE(s.RunUntil([&] { return !blue->health()->isDead(); }, 3.0));
    EXPECT_NEAR(blue->transform().position().x, -8.0f, 1e-3) << "respawned elsewhere";
    // The burst is over by the respawn (1 s later) and nothing played again.
    EXPECT_EQ(puff->particleCount(), 0);
    s.Seconds(0.3);
    EXPECT_EQ(s.VoicesOf("death"), 0);
    EXPECT_EQ(puff->particleCount(), 0);
}

}  // namespace
