// The game's level manager on the fixture levels: a death at a hazard with lives, the
// revive threshold and the kit's maximum; where the first stickman starts; the loading
// step of every scene change.
#include "level/StickmanLevelManager.h"

#include <gtest/gtest.h>

#include "level/LevelStage.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/character/Health.h"
#include "platform/ui/ScreenFader.h"

namespace {

using namespace LevelTest;
using Engine::Character;
using Engine::FacingDirection;

float X(const Character* c) { return c->transform().position().x; }

bool Dead(const Character* c) { return c->conditionState.CurrentState == Engine::CharacterCondition::Dead; }

// Deaths at a hazard on a level, with the stored lives and the kit's maximum: how many
// deaths come back by themselves, the lives left (kit and store) and whether the revive
// panel then waits.
TEST(StickmanLevelManagerDeath, LivesTheReviveThresholdAndTheKitMaximumDecideWhatADeathCosts) {
    struct Case {
        const char* how;
        const char* scene;
        int lives, maximum, deaths;
        int livesAfter;
        bool panel;  // the last death opened the revive panel instead of respawning
    } cases[] = {
        {"level 5 (the last unlimited one) with no life", "Level 5", 0, 99, 2, 0, false},
        {"level 6 with one life: it goes, then the panel", "Level 6", 1, 99, 2, 0, true},
        {"level 6 with two lives", "Level 6", 2, 99, 2, 0, false},
        {"a kit that counts no lives", "Level 6", 2, 0, 3, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Stage stage;
        Config::currentScene(c.scene);  // the level the home screen started
        Config::currentLives(c.lives);
        ASSERT_TRUE(Engine::SceneManager::LoadSceneNow(c.scene));
        stage.Game()->maximumLives = c.maximum;
        stage.Seconds(0.5);
        const bool solo = std::string(c.scene) != "Level 6";
        Character* hero = stage.Character(solo ? "/LevelSystems/Stage/StickmanBlue" : "/StickmanBlue");
        Engine::GameObject* respawn = stage.Find(solo ? "/LevelSystems/Stage/RespawnPoint" : "/RespawnPoint");
        const float respawnDelay = stage.LevelManager()->respawnDelay;
        for (int d = 1; d <= c.deaths; ++d) {
            SCOPED_TRACE("death " + std::to_string(d));
            stage.Game()->AddPoints(10);
            hero->controller()->SetTransformPosition({4.0f, 1.0f});
            stage.LevelManager()->KillPlayer(hero, respawn, FacingDirection::Left);
            EXPECT_TRUE(Dead(hero));
            EXPECT_TRUE(StickmanSwapManager::SwapDisabled()) << "no swapping while it waits";
            stage.Seconds(respawnDelay - 0.1);
            EXPECT_TRUE(Dead(hero)) << "waits the respawn delay";
            stage.Seconds(0.2);
            const bool last = d == c.deaths;
            if (last && c.panel) {
                EXPECT_TRUE(Dead(hero));
                EXPECT_TRUE(stage.Find(kRevivePanel)->activeSelf());
                EXPECT_TRUE(stage.Manager()->isWaitToRevive);
                EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
            } else {
                EXPECT_FALSE(Dead(hero));
                EXPECT_NEAR(X(hero), respawn->transform().position().x, 0.01f);
                EXPECT_FALSE(hero->isFacingRight());
                EXPECT_EQ(stage.Game()->points, 0) << "the attempt's coins are lost";
                EXPECT_FALSE(stage.Find(kRevivePanel)->activeSelf());
            }
            EXPECT_FALSE(StickmanSwapManager::SwapDisabled());
        }
        EXPECT_EQ(stage.Game()->currentLives, c.livesAfter);
        EXPECT_EQ(Config::currentLives(), c.livesAfter) << "stored at once";
    }
}

TEST(StickmanLevelManagerDeath, ARevivedStickmanComesBackOneFrameAfterTheVideoPays) {
    Stage stage;
    Config::currentScene("Level 6");
    Config::currentLives(0);
    ASSERT_TRUE(stage.WaitForVideo());
    stage.Load("Level 6");
    Character* blue = stage.Character("/StickmanBlue");
    stage.LevelManager()->KillPlayer(blue, stage.Find("/RespawnPoint"), FacingDirection::Right);
    ASSERT_TRUE(stage.RunUntil([&] { return stage.Manager()->isWaitToRevive; }, 3.0));
    stage.Click("/LevelSystems/RevivePanel/Panel/Content/Revive");
    ASSERT_TRUE(stage.RunUntil([&] { return !stage.Manager()->isWaitToRevive; }, 6.0)) << "the video is watched";
    EXPECT_FALSE(stage.Find(kRevivePanel)->activeSelf());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Dead(blue)) << "the routine goes on in the next frame";
    stage.Frames(2);
    EXPECT_FALSE(Dead(blue));
    EXPECT_NEAR(X(blue), 1.0f, 0.01f);
    EXPECT_EQ(Config::currentLives(), 0);
}

TEST(StickmanLevelManagerDeath, WithTwoPlayersInControlADeathWaitsForARestart) {
    Stage stage;
    stage.Load("Level 6");
    Character* blue = stage.Character("/StickmanBlue");
    Character* red = stage.Character("/StickmanRed");
    // A swap hands the one place among the players to the stickman taking control.
    stage.input.Press("Swap");
    stage.Frames(2);
    ASSERT_EQ(stage.LevelManager()->Players, std::vector<Character*>{red});
    ASSERT_EQ(red->characterType, Engine::CharacterType::Player);
    stage.LevelManager()->KillPlayer(red, stage.Find("/RespawnPoint"), FacingDirection::Right);
    stage.Seconds(1.5);
    EXPECT_FALSE(Dead(red)) << "one player in control: it comes back";
    // Both in control (a two-player level): the death stays.
    blue->characterType = Engine::CharacterType::Player;
    stage.LevelManager()->Players.push_back(blue);
    stage.LevelManager()->KillPlayer(red, stage.Find("/RespawnPoint"), FacingDirection::Right);
    stage.Seconds(1.5);
    EXPECT_TRUE(Dead(red));
    EXPECT_FALSE(StickmanSwapManager::SwapDisabled());
}

TEST(StickmanLevelManagerDeath, AStickmanAlreadyDeadIsNotKilledAgain) {
    Stage stage;
    Config::currentScene("Level 6");
    Config::currentLives(2);
    stage.Load("Level 6");
    Character* blue = stage.Character("/StickmanBlue");
    // Two hazards in one step: one death.
    stage.LevelManager()->KillPlayer(blue, stage.Find("/RespawnPoint"), FacingDirection::Right);
    stage.LevelManager()->KillPlayer(blue, stage.Find("/RespawnPoint"), FacingDirection::Right);
    stage.Seconds(1.5);
    EXPECT_FALSE(Dead(blue));
    EXPECT_EQ(stage.Game()->currentLives, 1);
    EXPECT_EQ(Config::currentLives(), 1);
}

TEST(StickmanLevelManagerDeath, ACharacterWithoutHealthIsIgnoredAndOneDestroyedWhileWaitingIsForgotten) {
    Stage stage;
    stage.Load("Level 6");
    Character* red = stage.Character("/StickmanRed");
    stage.world->Destroy(red->GetComponent<Engine::Health>());
    stage.Frame();
    stage.LevelManager()->KillPlayer(red, nullptr, FacingDirection::Right);
    EXPECT_FALSE(StickmanSwapManager::SwapDisabled()) << "nothing started";

    Character* blue = stage.Character("/StickmanBlue");
    stage.LevelManager()->KillPlayer(blue, stage.Find("/RespawnPoint"), FacingDirection::Right);
    stage.world->Destroy(blue->gameObject());
    stage.Seconds(1.5);  // the routine ends quietly
    EXPECT_EQ(stage.Find("/StickmanBlue"), nullptr);
}

TEST(StickmanLevelManagerDeath, TheSpikesKillAStickmanWalkingIntoThemAndItComesBackAtTheCheckpoint) {
    Stage stage;
    stage.Load("Level 6");
    Character* blue = stage.Character("/StickmanBlue");
    stage.input.Hold("Horizontal");
    ASSERT_TRUE(stage.RunUntil([&] { return X(blue) > 1.0f; }, 2.0));
    stage.input.Hold("Jump");  // onto the ledge (a full jump), then off its far side
    stage.Seconds(0.35);
    stage.input.Release("Jump");
    ASSERT_TRUE(stage.RunUntil([&] { return Dead(blue); }, 5.0)) << "walked into the spikes";
    stage.input.Release("Horizontal");
    EXPECT_GT(X(blue), 6.4f);
    ASSERT_TRUE(stage.RunUntil([&] { return !Dead(blue); }, 2.0));
    EXPECT_NEAR(X(blue), 1.0f, 0.01f);
}

// Where the first player starts: a stored point of entry the level has, else the current
// checkpoint when the level asks for it, else where the level put it.
TEST(StickmanLevelManagerSpawn, TheFirstPlayerEntersAtAStoredPointOfEntryOrTheCheckpointWhenAsked) {
    struct Case {
        const char* how;
        int entry;  // stored point of entry of "Level 6", -1 for none
        bool atCheckPoint;
        float x;
    } cases[] = {
        {"where the level puts it", -1, false, -3.0f},
        {"a stored point of entry", 0, false, 6.0f},
        {"a stored point of entry the level lacks", 1, false, -3.0f},
        {"at the checkpoint when asked", -1, true, 1.0f},
        {"the point of entry before the checkpoint", 0, true, 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Stage stage;
        if (c.entry >= 0) Engine::GameManager::StorePointsOfEntry("Level 6", c.entry, FacingDirection::Left);
        ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Level 6"));
        StickmanLevelManager* m = stage.LevelManager();
        Engine::GameObject* entry = stage.world->CreateGameObject("Entry");
        entry->transform().position({6.0f, 1.0f, 0.0f});
        m->pointsOfEntry = {entry};
        m->spawnAtFirstCheckPoint = c.atCheckPoint;
        ASSERT_FALSE(m->Players.empty());
        m->SpawnSingleCharacter();
        EXPECT_NEAR(X(stage.Character("/StickmanBlue")), c.x, 0.01f);
    }
}

// The loading step: every player stops, the fade is waited in scaled time, or in real time
// while the level is paused, and the next scene starts unpaused.
TEST(StickmanLevelManagerLoading, PlayersStopTheFadeRunsInRealTimeWhenPausedAndTheNextSceneIsUnpaused) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        Stage stage;
        stage.Load("Level 6");
        Character* blue = stage.Character("/StickmanBlue");
        if (paused) Engine::EngineEvent::Trigger(Engine::EngineEventType::TogglePause);
        ASSERT_EQ(Engine::Time::timeScale(), paused ? 0.0f : 1.0f);
        int unpaused = 0, nextScene = 0;
        struct Listener : Engine::EngineEventListener {
            int* unpaused;
            int* nextScene;
            void OnEngineEvent(const Engine::EngineEvent& e) override {
                if (e.type == Engine::EngineEventType::UnPause) ++*unpaused;
                if (e.type == Engine::EngineEventType::LoadNextScene) ++*nextScene;
            }
        } listener;
        listener.unpaused = &unpaused;
        listener.nextScene = &nextScene;
        listener.EventStartListening();
        stage.LevelManager()->GotoLevel("Main", true);
        EXPECT_FALSE(blue->isActiveAndEnabled()) << "disabled at once";
        stage.Seconds(stage.LevelManager()->outroFadeDuration - 0.1);
        EXPECT_EQ(stage.ActiveScene(), "Level 6");
        EXPECT_EQ(nextScene, 0);
        stage.Seconds(0.2);
        EXPECT_EQ(nextScene, 1);
        EXPECT_GE(unpaused, 1);
        EXPECT_EQ(stage.ActiveScene(), "Main");
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
        listener.EventStopListening();
    }
}

// A way out that does not happen (a name the build list refuses, or a listed scene whose
// file is missing) leaves the player in the level, uncovered and moving, never under the
// fade with no way to move or pause.
TEST(StickmanLevelManagerLoading, ALoadThatDoesNotHappenLeavesTheLevelPlayable) {
    for (const char* target : {"Level 99", "Level 404"}) {
        SCOPED_TRACE(target);
        Stage stage;
        std::vector<std::string> build = Engine::SceneManager::BuildList();
        build.push_back("Level 404");  // listed, but no file
        Engine::SceneManager::Install(build, Engine::SceneManager::Loader());
        stage.Load("Level 6");
        Character* blue = stage.Character("/StickmanBlue");
        stage.LevelManager()->GotoLevel(target, true);
        stage.Seconds(stage.LevelManager()->outroFadeDuration + 0.1);
        auto faders = stage.world->FindObjectsOfType<Engine::ScreenFader>();
        ASSERT_FALSE(faders.empty());
        stage.Seconds(stage.LevelManager()->introFadeDuration + 0.2);
        EXPECT_EQ(stage.ActiveScene(), "Level 6");
        for (Engine::ScreenFader* f : stage.world->FindObjectsOfType<Engine::ScreenFader>())
            EXPECT_EQ(f->alpha(), 0.0f) << "the fade is lifted";
        EXPECT_TRUE(blue->isActiveAndEnabled()) << "the stickman moves again";
        EXPECT_TRUE(blue->controller()->isActiveAndEnabled());
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    }
}

}  // namespace
