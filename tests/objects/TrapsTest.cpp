// The traps' timing (the tell, then the harm), their kills through the kill zone with
// the stickman coming back at the trap's respawn point, that none kills outside its
// danger window, and that wrong trap data fails the scene load naming what is wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TrapStage.h"
#include "objects/ArrowTrap.h"
#include "objects/BearTrap.h"
#include "objects/DragonHeadItem.h"
#include "objects/DropTrap.h"
#include "objects/Spider.h"
#include "objects/Spike.h"
#include "objects/SpikeTrap.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/bases/MovingPlatform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

using namespace Engine;
using TrapStage = TrapTest::Stage;

namespace {

constexpr double kTrapFrame = 1.0 / 60.0;

// Local y of `object` sampled every frame: (game time, y).
struct TrackY {
    std::vector<std::pair<double, float>> samples;
    void Add(double t, float y) { samples.emplace_back(t, y); }
    // The first time y goes below 0 (the object sets off downward), or -1.
    double FirstMove() const {
        for (const auto& [t, y] : samples)
            if (y < -1e-4f) return t;
        return -1.0;
    }
    // y at the sample nearest `t`.
    float At(double t) const {
        float best = 0.0f;
        double gap = 1e9;
        for (const auto& [ts, y] : samples)
            if (std::abs(ts - t) < gap) gap = std::abs(ts - t), best = y;
        return best;
    }
};

}  // namespace

TEST(SpikeTrap, SpikesStartAWaveOrAZigZagApartAndEachSinksAndRisesOnItsBeat) {
    struct Case {
        TrapMode mode;
        double delay;  // s between neighbouring starts, 4 spikes, trapCycleDuration 1
    } cases[] = {{TrapMode::Wave, 0.5}, {TrapMode::ZigZag, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode == TrapMode::Wave ? "Wave" : "ZigZag");
        TrapStage s;
        GameObject* row = s.world->CreateGameObject("Row");
        row->transform().position({40.0f, 0.0f, 0.0f});
        std::vector<GameObject*> spikes;
        for (int k = 0; k < 4; ++k) {
            GameObject* spike = s.world->CreateGameObject("Spike" + std::to_string(k), &row->transform());
            spike->AddComponent<Spike>()->riseSFX.clear();
            auto* box = spike->AddComponent<BoxCollider2D>();  // top 0.85 above the ground line
            box->size = {0.26f, 0.8f};
            box->offset = {0.0f, 0.45f};
            box->isTrigger = true;
            spikes.push_back(spike);
        }
        // Not a spike: a child without the component is not in the row.
        s.world->CreateGameObject("Slot", &row->transform());
        auto* trap = row->AddComponent<SpikeTrap>();
        trap->mode = c.mode;
        s.world->Commit();
        ASSERT_EQ(trap->spikes().size(), 4u);
        EXPECT_NEAR(trap->trapDelay(), c.delay, 1e-6);

        std::vector<TrackY> tracks(4), solid(4);  // solid: 1 while the collider is on
        for (int f = 0; f < static_cast<int>(7.0 / kTrapFrame); ++f) {
            s.Frame();
            for (int k = 0; k < 4; ++k) {
                tracks[k].Add(s.Now(), spikes[k]->transform().localPosition().y);
                solid[k].Add(s.Now(), spikes[k]->GetComponent<BoxCollider2D>()->enabled() ? 1.0f : 0.0f);
            }
        }
        const double start0 = tracks[0].FirstMove();
        ASSERT_GT(start0, 0.0);
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE("spike " + std::to_string(k));
            const double start = tracks[k].FirstMove();
            EXPECT_NEAR(start - start0, c.delay * k, 1.5 * kTrapFrame);
            // Linear: half way down at half a duration, at the bottom at one, up at two, and
            // down again in the next beat.
            EXPECT_NEAR(tracks[k].At(start + 0.5), -1.0f, 0.06f);
            EXPECT_NEAR(tracks[k].At(start + 1.0), -2.0f, 0.06f);
            EXPECT_NEAR(tracks[k].At(start + 2.0), 0.0f, 0.06f);
            EXPECT_NEAR(tracks[k].At(start + 3.0), -2.0f, 0.06f);
            // Sunk deeper than its collider's top (0.85), from 0.425 to 1.575 s of each
            // beat, it cannot touch anyone: its collider is off, and on again to rise.
            EXPECT_EQ(solid[k].At(start + 0.35), 1.0f);
            EXPECT_EQ(solid[k].At(start + 1.0), 0.0f);
            EXPECT_EQ(solid[k].At(start + 1.65), 1.0f);
            EXPECT_EQ(solid[k].At(start + 3.0), 0.0f);
            if (start > start0 + 0.2) {
                EXPECT_EQ(tracks[k].At(start0 + 0.1), 0.0f) << "still before its start";
            }
        }
    }
}

TEST(SpikeTrap, ARisingSpikeKillsAndTheStickmanComesBackAtTheRowsRespawnPoint) {
    TrapStage s;
    auto* row = s.Get<SpikeTrap>("/SpikeTrap");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->spikes().size(), 5u);
    // Standing beside the row is safe whatever the spikes do.
    s.Place(1.6f);
    s.Seconds(2.2);
    EXPECT_FALSE(s.Dead());
    // On it, a spike comes up under the stickman within one beat.
    s.Place(0.0f);
    ASSERT_TRUE(s.RunUntil([&] { return s.Dead(); }, 2.0));
    EXPECT_TRUE(s.RespawnedAtThePoint());
}

TEST(BearTrap, JawsSnapOnTheirBeatAfterAQuiverAndKillOnlyWhenShut) {
    TrapStage s;
    GameObject* jaw = s.Find("/BearTrap/Mount/Thorn");
    ASSERT_NE(jaw, nullptr);
    TrackY track;
    std::vector<std::pair<double, float>> turn;
    TrackY ticking;  // 1 while the warning tick sounds
    for (int f = 0; f < static_cast<int>(3.3 / kTrapFrame); ++f) {
        s.Frame();
        track.Add(s.Now(), jaw->transform().localPosition().y);
        turn.emplace_back(s.Now(), jaw->transform().localRotation());
        ticking.Add(s.Now(), s.Sounding("tick") > 0 ? 1.0f : 0.0f);
    }
    // The first snap starts in the frame before it is first seen below 0.
    const double c0 = track.FirstMove() - kTrapFrame;
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        const double c = c0 + cycle * BearTrap::kCycle;
        for (const auto& [t, y] : track.samples) {
            const double phase = t - c;
            if (phase > 0.22 && phase < 0.28) {
                EXPECT_NEAR(y, -1.0f, 0.01f) << "shut at " << phase;
            }
            if (phase > 0.42 && phase < 1.5) {
                EXPECT_NEAR(y, 0.0f, 0.01f) << "open at " << phase;
            }
        }
    }
    // The quiver runs in the last 0.35 s before the second snap and not in the open rest before it.
    bool quiver = false, early = false;
    for (const auto& [t, r] : turn) {
        const double phase = t - c0;
        if (phase > BearTrap::kCycle - 0.33 && phase < BearTrap::kCycle - 0.02) quiver = quiver || std::abs(r) > 0.1f;
        if (phase > 0.45 && phase < BearTrap::kCycle - 0.4) early = early || std::abs(r) > 1e-4f;
    }
    EXPECT_TRUE(quiver);
    EXPECT_FALSE(early);
    EXPECT_EQ(ticking.At(c0 + BearTrap::kCycle - 0.3), 1.0f) << "the tick sounds with the quiver";
    EXPECT_EQ(ticking.At(c0 + 0.8), 0.0f);

    // Standing under the open jaw until the next snap: alive, then dead at the snap.
    const double next = c0 + 3.0 * BearTrap::kCycle;
    s.RunUntil([&] { return s.Now() >= next - BearTrap::kCycle + 0.5; }, 3.0);
    s.Place(4.0f);
    s.RunUntil([&] { return s.Now() >= next - 0.05; }, 3.0);
    EXPECT_FALSE(s.Dead()) << "open jaws are 0.4 above a standing stickman";
    ASSERT_TRUE(s.RunUntil([&] { return s.Dead(); }, 0.35));
    EXPECT_TRUE(s.RespawnedAtThePoint());
}

TEST(DragonHeadItem, GlowsAndHissesBeforeTheFlameAndKillsOnlyWhileItBurns) {
    TrapStage s;
    auto* head = s.Get<DragonHeadItem>("/DragonHead");
    GameObject* glow = s.Find("/DragonHead/Glow");
    GameObject* flame = s.Find("/DragonHead/Flame");
    ASSERT_TRUE(head && glow && flame);
    // Wait for the end of a breath, then stand in the flame's path.
    ASSERT_TRUE(s.RunUntil([&] { return head->killzoneOn(); }, 4.0));
    EXPECT_TRUE(flame->activeSelf());
    ASSERT_TRUE(s.RunUntil([&] { return !head->killzoneOn(); }, 1.5));
    const double out = s.Now();
    s.Place(16.0f);
    bool warned = false;
    while (!head->killzoneOn() && s.Now() < out + 2.5) {
        EXPECT_FALSE(s.Dead()) << "no flame, no harm";
        warned = warned || (glow->activeSelf() && s.Sounding("hiss") > 0);
        s.Frame();
    }
    ASSERT_TRUE(head->killzoneOn());
    EXPECT_NEAR(s.Now() - out, 3.2 - 1.0, 0.05) << "one breath every 3.2 s, 1 s of flame";
    EXPECT_TRUE(warned) << "the embers glow and hiss before the flame";
    ASSERT_TRUE(s.RunUntil([&] { return s.Dead(); }, 0.1));
    EXPECT_TRUE(s.RespawnedAtThePoint());

    // Quenched by data, it stops breathing and its harm is off.
    head->SetFire(0);
    s.Seconds(3.5);
    EXPECT_FALSE(head->killzoneOn());
    EXPECT_FALSE(flame->activeSelf());
}

TEST(DropTrap, ShakesThenDropsOnceKillsAsItFallsAndLiesHarmlessAfter) {
    TrapStage s;
    auto* drop = s.Get<DropTrap>("/DropTrap");
    GameObject* boulder = s.Find("/DropTrap/Boulder");
    ASSERT_TRUE(drop && boulder);
    s.Seconds(0.5);
    EXPECT_FALSE(drop->harmful()) << "hanging, it never kills";
    // In under it, out and in again quickly: two strong shakes, one drop.
    s.Place(8.0f);
    s.Frames(2);
    EXPECT_GE(s.Sounding("creak"), 1) << "it creaks as it starts to shake";
    s.Place(5.5f);
    s.Frames(3);
    s.Place(8.0f);
    s.Seconds(0.6);
    EXPECT_FALSE(drop->dropped()) << "the shake warns for dropDelay first";
    EXPECT_FALSE(s.Dead());
    EXPECT_NE(boulder->transform().localRotation(), 0.0f);
    ASSERT_TRUE(s.RunUntil([&] { return drop->dropped(); }, 0.5));
    EXPECT_TRUE(drop->harmful());
    s.Frames(6);  // the second shake has ended too
    EXPECT_EQ(s.Sounding("whoosh"), 1) << "one drop, one sound";
    ASSERT_TRUE(s.RunUntil([&] { return s.Dead(); }, 1.5)) << "it falls on the stickman under it";
    EXPECT_TRUE(s.RespawnedAtThePoint());
    s.Seconds(1.0);
    EXPECT_EQ(boulder->GetComponents<Rigidbody2D>().size(), 1u);
    EXPECT_FALSE(drop->harmful()) << "at rest on the ground";
    const Bounds fallen = boulder->GetComponent<BoxCollider2D>()->bounds();
    EXPECT_LT(fallen.max().y, 2.0f);
    EXPECT_NEAR(fallen.center.x, 8.0f, 1.0f) << "down from its ring (tumbling off the stickman it hit)";
    // Walking into the fallen rock is only walking into a rock.
    s.Place(fallen.center.x - 1.0f);  // side by side: within a killzone's reach
    s.Seconds(0.5);
    EXPECT_FALSE(s.Dead());
}

TEST(Spider, RestsWarnsThenTravelsItsThreadAndKillsWhatItReaches) {
    TrapStage s;
    auto* spider = s.Get<Spider>("/Spider");
    auto* mover = s.Get<MovingPlatform>("/Spider");
    auto* model = s.Get<AnimationPlayer>("/Spider");
    auto* thread = s.Get<SpriteRenderer>("/Spider/Thread");
    ASSERT_TRUE(spider && mover && model && thread);
    EXPECT_NEAR(spider->pointEnd().y, 1.6f + 3.4f, 1e-4f);
    // Resting at the bottom before it climbs: idle.
    EXPECT_FALSE(spider->isMoving());
    EXPECT_TRUE(model->IsPlaying("SpiderIdle"));
    bool hissed = false;
    ASSERT_TRUE(s.RunUntil([&] { hissed = hissed || s.Sounding("hiss") > 0; return spider->isMoving(); }, 2.0));
    EXPECT_TRUE(hissed) << "it hisses before it sets off";
    EXPECT_TRUE(model->IsPlaying("SpiderMove"));
    s.Seconds(0.4);
    const float y = spider->transform().position().y;
    EXPECT_GT(y, 1.7f);
    EXPECT_NEAR(thread->size.y, spider->pointEnd().y - y, 0.01f) << "the thread reaches its upper end";
    ASSERT_TRUE(s.RunUntil([&] { return !spider->isMoving(); }, 2.0));
    EXPECT_NEAR(spider->transform().position().y, 5.0f, 0.02f);
    EXPECT_TRUE(model->IsPlaying("SpiderIdle"));
    EXPECT_NEAR(thread->size.y, 0.0f, 0.02f);
    // Under it while it waits at the top: safe until it drops onto the stickman.
    s.Place(11.5f);
    const double top = s.Now();
    ASSERT_TRUE(s.RunUntil([&] { return s.Dead(); }, 3.0));
    EXPECT_GT(s.Now() - top, 0.6) << "it rests and warns before it drops";
    EXPECT_TRUE(s.RespawnedAtThePoint());
}

TEST(ArrowTrap, VolleysOnTheBeatDrawBackFirstAndSpentArrowsGrowBack) {
    TrapStage s;
    auto* trap = s.Get<ArrowTrap>("/ArrowTrap");
    GameObject* arrow = s.Find("/ArrowTrap/Arrow1");
    ASSERT_TRUE(trap && arrow);
    auto* body = arrow->GetComponent<Rigidbody2D>();
    // Volleys: the times an arrow in the launcher sets off.
    std::vector<double> volleys;
    double drawn = -1.0;
    bool wasFlying = false;
    for (int f = 0; f < static_cast<int>(5.0 / kTrapFrame); ++f) {
        const double t = s.Now();
        const bool flying = arrow->activeSelf() && body->velocity().x > 1.0f;
        if (flying && !wasFlying) volleys.push_back(t);
        if (!flying && arrow->transform().localPosition().x < -0.1f && drawn < 0.0 && !volleys.empty()) {
            drawn = t;
            EXPECT_GE(s.Sounding("creak"), 1) << "the bow creaks as it draws";
        }
        wasFlying = flying;
        s.Frame();
    }
    ASSERT_EQ(volleys.size(), 3u);
    EXPECT_NEAR(volleys[1] - volleys[0], 2.0, 0.05);
    EXPECT_NEAR(volleys[2] - volleys[1], 2.0, 0.05);
    ASSERT_GT(drawn, 0.0) << "the arrows draw back before a volley";
    EXPECT_NEAR(volleys[1] - drawn, trap->warnTime, 0.15);

    // A spent arrow is back in the launcher at once and at full size half a second later.
    arrow->SetActive(false);
    s.Frame();
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_NEAR(arrow->transform().localPosition().x, 0.0f, 1e-4f);
    EXPECT_LT(arrow->transform().localScale().x, 0.1f);
    s.Seconds(ArrowTrap::kRegrowTime);
    EXPECT_NEAR(arrow->transform().localScale().x, ArrowTrap::kArrowScale, 0.01f);
}

TEST(ArrowTrap, AnArrowKillsAStickmanInItsPathNotOneBesideIt) {
    TrapStage s;
    // Right after a volley: the next is 2 s off.
    GameObject* arrow = s.Find("/ArrowTrap/Arrow1");
    ASSERT_TRUE(s.RunUntil([&] { return arrow->GetComponent<Rigidbody2D>()->velocity().x > 1.0f; }, 3.0));
    s.Seconds(0.9);  // the volley flew past and was spent
    // Resting in the launcher the arrows harm no one: a stickman at its mouth lives.
    s.Place(19.5f);  // its box reaches 0.2 into the resting arrows
    s.Seconds(0.4);
    EXPECT_FALSE(s.Dead());
    s.Place(23.0f);
    s.Seconds(0.5);
    EXPECT_FALSE(s.Dead()) << "between volleys the way is clear";
    ASSERT_TRUE(s.RunUntil([&] { return s.Dead(); }, 1.5));
    EXPECT_TRUE(s.RespawnedAtThePoint());
    // Standing beyond its range (spent 6 units out, at x = 25): the volleys fall short.
    s.Place(26.6f);
    s.Seconds(4.2);
    EXPECT_FALSE(s.Dead());
    EXPECT_NEAR(s.Hero()->transform().position().y, 1.0f, 0.05f) << "standing there all along";
}

TEST(TrapData, WrongTrapDataFailsTheLoadNamingFileObjectAndField) {
    struct Case {
        const char* scene;
        const char* file;
        const char* object;
        const char* field;
        const char* why;
    } cases[] = {
        // The spider's path comes from its prefab; the level's points are what is short.
        {"Level 90", "prefabs/Spider.json", "/Spider", "path", "2 points"},
        {"Level 91", "scenes/Level 91.json", "/Launcher", "shootMode", "first three arrows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TrapStage s;
        std::string error;
        EXPECT_FALSE(SceneManager::LoadSceneNow(c.scene, &error));
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_NE(error.find(c.object), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("field ") + c.field), std::string::npos) << error;
        EXPECT_EQ(s.ActiveScene(), "Level 4") << "the level running goes on";
    }
}
