#pragma once
// The level's game state: lives (with the HUD's life containers), points and pause.
// One per scene, reached as GameManager::Instance().
//
// Lives: currentLives stays within 0..maximumLives; maximumLives 0 means the level
// does not count lives. Each of `lifeContainers` shows a full life when its index is
// below currentLives and an empty one otherwise (its sprite becomes lifeFullSprite or
// lifeEmptySprite when they are set, else it is shown or hidden).
//
// Points: the coins of this attempt. PointsEvent (Add, Set) changes them; AddPoints and
// SetPoints change them and raise the PointsEvent for everyone else (the manager does
// not apply its own event twice).
//
// Pause: on TogglePause the manager pauses when it is not paused (paused = true, the
// GUIManager shows its pause screen, then Pause is raised) and resumes otherwise
// (paused = false, the screen hidden, UnPause raised). A Pause or UnPause raised by
// someone else keeps `paused` in step (UnPause also hides the screen). The "Pause"
// input action (Escape, P, the pad's start) raises TogglePause while
// pauseWithPauseAction is on. The time scale is the game's business, not the manager's.
//
// Points of entry (where a player arrives in a scene it enters through a door) are
// kept process-wide, so they survive the load of the scene they are for, and a new
// world (the game restarted in place) still finds them; ClearPointsOfEntry forgets them.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Object.h"
#include "platform/engine/Singleton.h"
#include "platform/kit/character/CharacterTypes.h"
#include "platform/kit/managers/PointsEvent.h"

namespace Engine {

class UIImage;

class GameManager : public Component, public EngineEventListener,
                    public PointsEventListener {
public:
    // Level data.
    int maximumLives = 0;
    int currentLives = 0;
    std::vector<Ref<UIImage>> lifeContainers;
    std::string lifeFullSprite;
    std::string lifeEmptySprite;
    bool pauseWithPauseAction = true;

    // State.
    int points = 0;
    bool paused = false;

    // The scene's manager (the one registered, else one found in the world); nullptr
    // when the world has none.
    using Singleton = SceneSingleton<GameManager>;  // lifetime: Singleton.h
    static GameManager* Instance() { return Singleton::Instance(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // One life fewer, never below 0.
    void LoseLife();
    // `lives` more, never above maximumLives.
    void GainLives(int lives);
    // Raises maximumLives by `lives`, and currentLives too with increaseCurrent.
    void AddLives(int lives, bool increaseCurrent);
    // Sets currentLives within 0..maximumLives (and the containers).
    void SetLives(int lives);

    void AddPoints(int value);
    void SetPoints(int value);

    void Pause();
    void UnPause();

    // Remembers that the player should enter `scene` at its point of entry `entryIndex`
    // facing `facing` (replacing an earlier one for that scene).
    static void StorePointsOfEntry(const std::string& scene, int entryIndex, FacingDirection facing);
    // The stored entry of `scene`; false when there is none.
    static bool GetPointsOfEntry(const std::string& scene, int& entryIndex, FacingDirection& facing);
    static void ClearPointsOfEntry();

    void OnEngineEvent(const EngineEvent& e) override;
    void OnKitEvent(const PointsEvent& e) override;

    // Shows the lives on the containers (done by every change of the lives).
    void RefreshLifeContainers();

private:
    void ApplyPoints(PointsMethods method, int value);
    void RaisePoints(PointsMethods method, int value);
    void RaisePause(bool pause);

    struct PointOfEntry {
        std::string scene;
        int index = 0;
        FacingDirection facing = FacingDirection::Right;
    };
    static std::vector<PointOfEntry>& Entries();

    bool mRaising = false;  // delivering its own event
    int mShownLives = -1;   // what the containers show
};

}  // namespace Engine
