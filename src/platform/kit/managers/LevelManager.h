#pragma once
// The level's manager: who the players are, where they start and come back, the
// level's bounds, and how the level is left for another scene. One per level, reached
// as LevelManager::Instance(); the game's level manager derives from it.
//
// Start (once, when the level starts):
//   1. Players: the live characters of sceneCharacters, else one instance of each of
//      playerPrefabs (made at this object's position). Only these are players; the
//      other characters of a level (the second stickman) join through the swap.
//   2. Checkpoints: every CheckPoint of the scene, by checkPointOrder (by x position
//      with checkpointsAutoOrder); the first becomes current.
//   3. initialLevelBounds := levelBounds; levelStartTime := now (UTC).
//   4. SpawnSingleCharacter() (replaceable): the first player enters at the stored point
//      of entry of this scene (GameManager::GetPointsOfEntry) when the level has that
//      many pointsOfEntry, else at the current checkpoint when there is one.
//   5. The camera is told to follow the first player; LevelStart is raised.
//
// Death (PlayerDead, the kit's own damage; the game's hazards use their own): after
// respawnDelay seconds of game time a life is spent (GameManager, when it counts
// lives); with none left GameOver is raised and the player stays dead, else the player
// respawns at the current checkpoint (or where it started) and Respawn is raised.
//
// Leaving (GotoLevel): LevelEnd is raised, then GameEvent "Save", then, with fadeOut, the
// screen is covered over outroFadeDuration seconds (a ScreenFader on faderChannel, made
// when the scene has none), and the loading step GotoLevelCo runs as a routine of this
// component. The kit's step waits for the fade (real time while the time scale is 0)
// and loads the scene (through the loading screen with useLoadingScreen).
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/kit/character/CharacterTypes.h"
#include "platform/render/RectF.h"

namespace Engine {

class Character;
class CheckPoint;
class Transform;

class LevelManager : public Component {
public:
    // Level data.
    std::vector<std::string> playerPrefabs;     // prefab names, made at start when sceneCharacters is empty
    std::vector<Ref<Character>> sceneCharacters;
    std::vector<Ref<GameObject>> pointsOfEntry;  // their positions are where players enter
    float respawnDelay = 2.0f;                   // seconds of game time
    float outroFadeDuration = 1.0f;              // seconds
    float introFadeDuration = 0.0f;              // seconds; above 0 the level starts covered and fades in
    RectF levelBounds{0, 0, 0, 0};               // world units; an empty rect: no bounds
    bool checkpointsAutoOrder = false;
    int faderChannel = 0;
    bool useLoadingScreen = false;

    // State.
    std::vector<Character*> Players;  // the players; destroyed ones are dropped every frame
    CheckPoint* currentCheckPoint = nullptr;
    RectF initialLevelBounds{0, 0, 0, 0};
    Clock::TimePoint levelStartTime{};
    // What the camera is asked to show on a FocusThenBack event (a platform far away that
    // a switch just set off); empty until something asks.
    Ref<GameObject> targetToFocus;

    // The level's manager (registered in Awake, else one found in the world), or nullptr.
    using Singleton = SceneSingleton<LevelManager>;  // lifetime: Singleton.h
    static LevelManager* Instance() { return Singleton::Instance(); }

    void Awake() override;
    void Start() override;
    void Update() override;

    // Places the first player at the level's start (see the header).
    virtual void SpawnSingleCharacter();
    // The kit's death of a player character (see the header).
    virtual void PlayerDead(Character* player);
    void GotoLevel(std::string levelName, bool fadeOut = true);
    // The loading step; inputs by value (it outlives the call).
    virtual Routine GotoLevelCo(std::string levelName, bool fadeOut);

    void ResetLevelBoundsToOriginalBounds() { levelBounds = initialLevelBounds; }
    bool HasLevelBounds() const { return levelBounds.width() > 0.0f && levelBounds.height() > 0.0f; }
    void FreezeCharacters();
    void UnFreezeCharacters();
    void SetCurrentCheckpoint(CheckPoint* checkPoint);
    // The checkpoints of the level in their order.
    const std::vector<CheckPoint*>& checkPoints();
    bool IsPlayer(const Character* character) const;
    // The current checkpoint while it lives (currentCheckPoint is cleared when it goes).
    CheckPoint* LiveCheckPoint();

protected:
    // Builds Players (step 1); the game may call it again after changing sceneCharacters.
    void BuildPlayerList();
    // The kit's respawn routine of PlayerDead.
    Routine PlayerDeadCo(Ref<Character> player);
    // Waits `seconds`, in real time while the time scale is 0.
    static Routine WaitFade(float seconds);
    // Covers the screen on faderChannel over `seconds`.
    void CoverScreen(float seconds);
    // Run after asking for a scene: a scene that switches ends this routine with this
    // manager. When the level is still here a few frames later, the load was refused or
    // its scene failed to build, and the level goes on under the player: the fader
    // reveals it, the players move again and the game is unpaused. A player is never
    // left under a cover with no way to move or pause.
    Routine ResumeIfStillHere(std::string levelName);

private:
    void StartLevel();
    void CollectCheckPoints();
    void PrunePlayers();

    struct StartPoint {
        Ref<Character> character;
        Ref<GameObject> point;  // a child of the manager where the character started
        FacingDirection facing = FacingDirection::Right;
    };
    std::vector<Ref<Character>> mKnown;  // handles of the characters met in Players
    std::vector<Ref<CheckPoint>> mCheckPoints;
    std::vector<CheckPoint*> mCheckPointList;
    Ref<CheckPoint> mCurrentCheckPoint;
    std::vector<StartPoint> mStartPoints;
    bool mSpawnPending = false;
};

}  // namespace Engine
