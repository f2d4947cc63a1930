/*
 * Takes a stickman from a hazard death to its respawn, picks where the first player starts, and
 * runs the last steps before another scene loads. KillPlayer starts SoloModeRestart, which waits,
 * settles the lives with GameManager and Config, and ends in Respawn. The routine holds its
 * objects as Refs, because they can be destroyed during its waits.
 */
#include "level/StickmanLevelManager.h"

#include "core/Config.h"
#include "level/StickmanManager.h"
#include "level/StickmanSwapManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/Health.h"
#include "platform/kit/managers/CameraEvent.h"
#include "platform/kit/managers/CheckPoint.h"
#include "platform/kit/managers/GameManager.h"
#include "platform/kit/managers/PointsEvent.h"

using namespace Engine;

StickmanLevelManager* StickmanLevelManager::FindSceneInstance(World&) {
    // The lookup goes through the kit's own instance, so a StickmanLevelManager on another object
    // is not found.
    LevelManager* kit = LevelManager::Instance();
    return kit ? kit->gameObject()->GetComponent<StickmanLevelManager>() : nullptr;
}

void StickmanLevelManager::KillPlayer(Character* player, GameObject* respawnPoint, FacingDirection facingDirection) {
    if (!player) return;
    Health* health = player->health();
    // A stickman already dead (two hazards in one step, a body falling through spikes)
    // is not killed again: one death, one life.
    if (!health || health->isDead()) return;
    // The kill comes before the event, so listeners to PlayerDeath see a character whose health
    // has already been told to die.
    health->Kill();
    EngineEvent::Trigger(EngineEventType::PlayerDeath, player->gameObject());
    // With two players in play a death waits for the pause menu's restart. (A swap hands
    // the one place in Players to the stickman taking control.)
    if (Players.size() <= 1 && isActiveAndEnabled())
        StartCoroutine(SoloModeRestart(Ref<Character>(player), Ref<GameObject>(respawnPoint), facingDirection));
}

Routine StickmanLevelManager::SoloModeRestart(Ref<Character> player, Ref<GameObject> respawnPoint, FacingDirection facingDirection) {
    // Checked before the camera and the swapping are touched, so a level without prefabs or scene
    // characters is left as it was.
    if (playerPrefabs.empty() && sceneCharacters.empty()) co_return;
    CameraEvent::Trigger(CameraEventTypes::StopFollowing);
    StickmanSwapManager::DisableSwap();
    co_await WaitForSeconds(respawnDelay);
    // Swapping comes back right after the delay, before the lives are settled, so it is already on
    // again while the revive panel waits.
    StickmanSwapManager::EnableSwap();

    GameManager* game = GameManager::Instance();
    if (game && game->maximumLives > 0) {
        // The count before the loss tells the last life from none: going from 1 to 0 still
        // respawns at once, while the next death reads 0 before and 0 after and opens the revive
        // panel.
        const int before = game->currentLives;
        game->LoseLife();
        // A replay from the level select costs the stored lives nothing.
        const StickmanManager* controller = StickmanManager::Instance();
        if (!controller || !controller->replay()) Config::currentLives(game->currentLives);
        const int after = game->currentLives;
        // The kit never goes below 0, so "no life left" is a death that found none.
        if (Config::currentSceneIndex() > Config::UNLIMIT_LIVE_LEVEL && (after < 0 || (before == 0 && after == 0))) {
            if (StickmanManager* level = StickmanManager::Instance()) {
                level->ShowRevivePanel();
                // The wait also ends when the manager is destroyed, since the condition tests the
                // Ref before it reads the flag.
                const Ref<StickmanManager> waiting(level);
                // A named awaiter: g++ 12 destroys a temporary one with captures twice.
                const WaitUntil revived([waiting] { return !waiting || !waiting->isWaitToRevive; });
                co_await revived;
                co_await NextFrame();
            }
        }
    }

    // The character is looked up again because it may have been destroyed during the delay or the
    // revive wait.
    Character* c = player.Get();
    if (!c) co_return;
    Respawn(*c, respawnPoint.Get(), facingDirection);
}

void StickmanLevelManager::Respawn(Character& player, GameObject* respawnPoint, FacingDirection facingDirection) {
    CameraEvent::Trigger(CameraEventTypes::StartFollowing);
    if (respawnPoint) {
        player.RespawnAt(&respawnPoint->transform(), facingDirection);
    } else if (CheckPoint* checkPoint = LiveCheckPoint()) {
        checkPoint->SpawnPlayer(&player);
    } else {
        player.RespawnAt(&player.transform(), facingDirection);
    }
    levelStartTime = Clock::Now();
    // The coins of this attempt are lost.
    PointsEvent::Trigger(PointsMethods::Set, 0);
    ResetLevelBoundsToOriginalBounds();
    EngineEvent::Trigger(EngineEventType::Respawn, player.gameObject());
}

void StickmanLevelManager::SpawnSingleCharacter() {
    if (Players.empty()) return;
    Character* first = Players.front();
    int index = 0;
    FacingDirection facing = FacingDirection::Right;
    const std::string& scene = gameObject()->world()->activeScene().name();
    // An index of 2 needs at least three points of entry. An index out of range or an empty slot
    // falls through to the checkpoint choice below.
    if (GameManager::GetPointsOfEntry(scene, index, facing) && index >= 0 &&
        static_cast<int>(pointsOfEntry.size()) >= index + 1) {
        if (GameObject* entry = pointsOfEntry[static_cast<size_t>(index)].Get()) {
            first->RespawnAt(&entry->transform(), facing);
            return;
        }
    }
    if (spawnAtFirstCheckPoint)
        if (CheckPoint* checkPoint = LiveCheckPoint()) checkPoint->SpawnPlayer(first);
}

Routine StickmanLevelManager::GotoLevelCo(std::string levelName, bool fadeOut) {
    for (Character* c : Players) c->Disable();
    if (fadeOut) co_await WaitFade(outroFadeDuration);
    // StickmanManager answers UnPause by setting the time scale to 1, so leaving from the pause
    // menu does not carry a stopped clock into the next scene.
    EngineEvent::Trigger(EngineEventType::UnPause, gameObject());
    EngineEvent::Trigger(EngineEventType::LoadNextScene, gameObject());
    // The scene is requested while levelName still holds its text; the next line moves it away.
    SceneManager::LoadScene(levelName);
    co_await ResumeIfStillHere(std::move(levelName));
}

STICKDUO_COMPONENT(StickmanLevelManager, "LevelManager") { type.Field(FIELD(spawnAtFirstCheckPoint)); }
