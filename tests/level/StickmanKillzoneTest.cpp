// The game's hazards hand a stickman to the level manager: who counts, which way it
// comes back, and that a body already dead is left alone (killzone and water alike).
#include "level/StickmanKillzone.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "StickmanStage.h"
#include "level/StickmanLevelManager.h"
#include "level/StickmanWater.h"
#include "platform/engine/EngineEvent.h"

using namespace StickmanTest;

namespace {

// Counts the deaths the level manager reports.
struct DeathCounter : EngineEventListener {
    int deaths = 0;
    DeathCounter() { EngineEventBus::Register(this); }
    ~DeathCounter() override { EngineEventBus::Unregister(this); }
    void OnEngineEvent(const EngineEvent& e) override { deaths += e.type == EngineEventType::PlayerDeath ? 1 : 0; }
};

// Ground, one stickman standing at x = 0, the game's level manager (which brings it back
// after kRespawnDelay) and a hazard trigger 1 wide and 0.6 high whose centre of the floor
// is at x = 3, with a respawn point at `respawnX`.
struct HazardStage : StickmanStage {
    static constexpr float kRespawnDelay = 0.2f;
    Stick hero;
    GameObject* zone = nullptr;
    GameObject* respawn = nullptr;
    StickmanKillzone* hazard = nullptr;
    DeathCounter counter;

    template <typename Hazard = StickmanKillzone>
    static HazardStage* Make(float respawnX) {
        auto* s = new HazardStage();
        s->Build<Hazard>(respawnX);
        return s;
    }

    template <typename Hazard>
    void Build(float respawnX) {
        Ground();
        hero = Stickman("Hero", {0.0f, 0.0f}, CharacterType::Player, 0);
        auto* level = world.CreateGameObject("LevelManager")->AddComponent<StickmanLevelManager>();
        level->sceneCharacters = {Ref<Character>(hero.stickman)};
        level->respawnDelay = kRespawnDelay;
        respawn = world.CreateGameObject("RespawnPoint");
        respawn->transform().position({respawnX, 1.0f, 0.0f});
        zone = world.CreateGameObject("Hazard");
        zone->transform().position({3.0f, 0.0f, 0.0f});
        auto* trigger = zone->AddComponent<BoxCollider2D>();
        trigger->size = {1.0f, 0.6f};
        trigger->offset = {0.0f, 0.3f};
        trigger->isTrigger = true;
        hazard = zone->AddComponent<Hazard>();
        hazard->respawnPoint = respawn;
        Frames(5);
    }
    // Puts the stickman's feet on the hazard's floor and runs a few steps.
    void StepIntoHazard() {
        hero.controller->SetTransformPosition({3.0f, 1.0f});
        Frames(3);
    }
    bool Dead() const { return hero.stickman->conditionState.CurrentState == CharacterCondition::Dead; }
};

}  // namespace

TEST(StickmanKillzone, AStickmanComesBackAtTheRespawnPointFacingTheWayItWasHeading) {
    struct Case {
        const char* how;
        float respawnX;
        FacingDirection facing;
    } cases[] = {
        {"respawn point behind a stickman heading right", -2.0f, FacingDirection::Right},
        {"level with the zone", 3.0f, FacingDirection::Right},
        {"respawn point beyond the zone (heading left)", 6.0f, FacingDirection::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        std::unique_ptr<HazardStage> s(HazardStage::Make(c.respawnX));
        EXPECT_EQ(s->hazard->RespawnFacing(), c.facing);
        if (c.respawnX == 3.0f) continue;  // a respawn inside the zone would only die again
        s->StepIntoHazard();
        EXPECT_TRUE(s->Dead());
        EXPECT_EQ(s->counter.deaths, 1);
        s->Seconds(HazardStage::kRespawnDelay + 0.1f);
        EXPECT_FALSE(s->Dead());
        EXPECT_NEAR(s->hero.position().x, c.respawnX, 0.02f);
        EXPECT_EQ(s->hero.stickman->isFacingRight(), c.facing == FacingDirection::Right);
    }
}

TEST(StickmanKillzone, ADeadStickmanFallingIntoAKillzoneOrWaterIsNotKilledAgain) {
    const std::function<HazardStage*()> makers[] = {
        [] { return HazardStage::Make<StickmanKillzone>(-2.0f); },
        [] { return HazardStage::Make<StickmanWater>(-2.0f); },
    };
    for (const auto& make : makers) {
        std::unique_ptr<HazardStage> s(make());
        SCOPED_TRACE(s->hazard->TypeName().empty() ? "hazard" : s->hazard->TypeName());
        // Killed elsewhere (another hazard): the body drops into this one while it waits.
        StickmanLevelManager::Instance()->KillPlayer(s->hero.stickman, s->respawn, FacingDirection::Right);
        ASSERT_EQ(s->counter.deaths, 1);
        s->StepIntoHazard();
        EXPECT_EQ(s->counter.deaths, 1) << "one death, one life";
        s->Seconds(HazardStage::kRespawnDelay + 0.1f);
        EXPECT_FALSE(s->Dead()) << "the one respawn it waits for";
        EXPECT_NEAR(s->hero.position().x, -2.0f, 0.02f);
        EXPECT_EQ(s->counter.deaths, 1);
    }
}

TEST(StickmanKillzone, OnlyAStickmanItselfIsKilled) {
    {
        // A character on the target layer without the swap ability: not a stickman.
        std::unique_ptr<HazardStage> s(HazardStage::Make(-2.0f));
        GameObject* other = s->world.CreateGameObject("Prop");
        other->layer(LayerMask::NameToLayer("Player"));
        other->transform().position({3.0f, 0.3f, 0.0f});
        other->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        other->AddComponent<BoxCollider2D>()->size = {0.4f, 0.4f};
        auto* prop = other->AddComponent<Character>();
        prop->characterType = CharacterType::AI;
        auto* health = other->AddComponent<Health>();
        s->Frames(5);
        EXPECT_FALSE(health->isDead());
        EXPECT_EQ(s->counter.deaths, 0);
    }
    {
        // An area on the target layer hanging under a stickman (as its magnet does) that
        // reaches into the zone while the stickman stands clear of it.
        std::unique_ptr<HazardStage> s(HazardStage::Make(-2.0f));
        GameObject* child = s->world.CreateGameObject("Area", &s->hero.object->transform());
        child->layer(LayerMask::NameToLayer("Player"));
        child->transform().localPosition({3.0f, 0.0f, 0.0f});
        auto* box = child->AddComponent<BoxCollider2D>();
        box->size = {1.0f, 1.0f};
        box->isTrigger = true;
        s->Frames(5);
        EXPECT_FALSE(s->Dead());
        EXPECT_EQ(s->counter.deaths, 0);
    }
}
