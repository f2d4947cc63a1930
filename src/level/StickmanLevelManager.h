#pragma once
// The game's level manager: the kit's, with three steps of its own.
//
// - Spawn at level start (SpawnSingleCharacter): the first player enters at the stored
//   point of entry of the active scene when the level has that many points of entry;
//   otherwise, with spawnAtFirstCheckPoint, at the current checkpoint; otherwise it
//   stays where the level places it.
// - Death at the game's hazards (KillPlayer): the character's health kills it and
//   PlayerDeath is raised. With at most one player in control among Players (a swap
//   leaves the stickman it hands back in that list as an AI, which does not count),
//   SoloModeRestart brings it back; with more it stays dead (the level is restarted from
//   the pause menu).
//   SoloModeRestart: the camera stops following and swapping is held off for
//   respawnDelay seconds of game time; then, when the kit counts lives (maximumLives >
//   0), a life is spent and Config::currentLives written at once (not flushed), and
//   above Config::UNLIMIT_LIVE_LEVEL a death that found no life left opens the revive
//   panel and waits until a revive succeeds (one more frame after it); then the
//   character respawns at the hazard's respawn point, the level's start time is now,
//   the attempt's points go to 0, the level bounds are reset and Respawn is raised.
//   The routine ends quietly when the character is destroyed meanwhile, and is
//   abandoned with the scene when the revive panel's restart or close reloads it.
// - The loading step of GotoLevel (GotoLevelCo): every player is disabled, the outro
//   fade is waited (real time while the time scale is 0: the pause menu's way out),
//   UnPause then LoadNextScene are raised, and the scene is loaded directly.
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Singleton.h"
#include "platform/kit/character/CharacterTypes.h"
#include "platform/kit/managers/LevelManager.h"

namespace Engine {
class Character;
class GameObject;
}  // namespace Engine

class StickmanLevelManager : public Engine::LevelManager {
public:
    // Level data.
    bool spawnAtFirstCheckPoint = false;

    // The StickmanLevelManager on the object of the kit's level manager (cached while it
    // lives), or nullptr.
    using Singleton = Engine::SceneSingleton<StickmanLevelManager>;  // lifetime: Singleton.h
    static StickmanLevelManager* Instance() { return Singleton::Instance(); }
    static StickmanLevelManager* FindSceneInstance(Engine::World& world);

    // Kills `player` and brings it back at `respawnPoint` (its x and y) facing
    // `facingDirection` (see above). A character without health, or already dead, is
    // ignored. Without a respawn point it comes back at the current checkpoint, else where
    // it died.
    void KillPlayer(Engine::Character* player, Engine::GameObject* respawnPoint, Engine::FacingDirection facingDirection);

    void SpawnSingleCharacter() override;
    Engine::Routine GotoLevelCo(std::string levelName, bool fadeOut) override;

private:
    Engine::Routine SoloModeRestart(Engine::Ref<Engine::Character> player, Engine::Ref<Engine::GameObject> respawnPoint,
                                    Engine::FacingDirection facingDirection);
    void Respawn(Engine::Character& player, Engine::GameObject* respawnPoint, Engine::FacingDirection facingDirection);

};
