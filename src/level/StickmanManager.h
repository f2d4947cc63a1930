#pragma once
// The level controller: one per level scene, reached as StickmanManager::Instance().
// It reads the level number from the scene name and names the next level, dresses every
// character in the chosen skin, keeps the keys, the open exits and the magnet timer,
// drives the HUD (level name, lives, magnet time, key icons) and the camera zoom,
// decides the win and the scene after it, owns the pause menu and the revive panel, and
// writes the player's progress through Config whenever the level is left.
//
// Life of a level:
// - Awake: becomes the scene's instance.
// - Start: the kit's current lives := Config::currentLives() (LoadSavedProgress; after
//   every Awake, so the GameManager's own clamp of its data has run); zoom from the
//   camera; pause menu and revive panel set up (toggles first, then the handlers, so
//   setting them fires nothing); the level number: with Config::maxLevel the stored
//   scene's, else the active scene's "Level N" (any other name is reported and the
//   player goes home); characters collected; skin; key icons' resting places; the level
//   start is logged.
// - Every frame: lives label, magnet countdown (scaled time), zoom toward the start size
//   (+4 while the camera button is held).
// - Leaving: a win (all exits open, or the skip button) saves with SaveProgressWin and
//   runs IENextLevel; home, restart and the revive panel's buttons save with
//   SaveProgressPause and go through the level manager's GotoLevel. Only the first way
//   out taken counts: later presses and wins in the same scene do nothing, so coins are
//   never added twice.
//
// Pause: Pause sets the time scale to 0, UnPause to 1. The revive panel holds it at 0
// while it waits; its countdown and closing tweens run in real time.
//
// Per-character arrays (hasKeys, openedGates, imgKeys) are indexed by the character's
// order (0 or 1); an index outside them is reported and ignored.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Character;
class GameObject;
class KitCamera;
class RectTransform;
class Text;
class UIImage;
}  // namespace Engine

namespace Utilities::Components {
class CustomToggleSlider;
class SimpleTMPButton;
}  // namespace Utilities::Components

class StickmanManager : public Engine::Component, public Engine::EngineEventListener {
public:
    // Level data. ---------------------------------------------------------------------
    // One entry per character order. openedGates left empty is sized to the number of
    // characters at Start (at least 1), so a one-stickman level wins with its one exit.
    std::vector<bool> hasKeys{false, false};
    std::vector<bool> openedGates;
    // The level's exits (read by the tutorials); may be empty.
    std::vector<Engine::Ref<Engine::GameObject>> gates;
    Engine::Ref<Engine::GameObject> cage;
    // The follow camera; its orthographic size is the zoom.
    Engine::Ref<Engine::KitCamera> virtualCamera;

    // Pause menu.
    Engine::Ref<Utilities::Components::CustomToggleSlider> togSound, togMusic, togVibration, togHUDHeader, togHUDFooter;
    Engine::Ref<Utilities::Components::SimpleTMPButton> btnPause, btnClosePauseBlack, btnClosePause;
    Engine::Ref<Utilities::Components::SimpleTMPButton> btnHome, btnRestart, btnSkip;
    // Revive panel.
    Engine::Ref<Engine::GameObject> revivePanel;
    Engine::Ref<Utilities::Components::SimpleTMPButton> btnCloseRevive, btnRestartRevive, btnRevive;
    Engine::Ref<Engine::Text> txtCountDownRevive;
    Engine::Ref<Engine::Text> txtReviveLabel;
    Engine::Ref<Engine::UIImage> imgCountDownRevive;  // its parent object moves as a whole

    // HUD. Key icons are anchored at the top centre of rectUI (canvas units).
    Engine::Ref<Engine::RectTransform> rectUI;
    std::vector<Engine::Ref<Engine::RectTransform>> imgKeys;
    Engine::Ref<Engine::Text> txtLevelName, txtLiveCount, txtMagnetTime;
    Engine::Ref<Engine::GameObject> objMagnet;
    std::vector<std::string> soundWins;  // clip names; one is played at random on a win

    // State. --------------------------------------------------------------------------
    float delayNextLevel = 1.0f;        // seconds between the win pose and the next scene
    std::string mainLevelName = "Main";  // the home scene
    int level = 0;
    std::string nextLevelName;  // loaded after a win of levels 1 and 2
    std::vector<Engine::Ref<Engine::Character>> characters;  // every character at Start
    Engine::Vector2 keyPos[2];      // resting anchored positions of the key icons
    Engine::Tween keyTween[2];      // x and y parts of the key icon flight under way
    float magnetTime = 0.0f;        // seconds left; negative: no magnet
    float startZoom = 0.0f, currentZoom = 0.0f;  // orthographic sizes, world units
    bool isWaitToRevive = false;    // the revive panel waits for a video
    bool movingPlatformPressed = false;  // a moving platform reached its path's end

    // World units added to the camera's size while the camera button is held, and the
    // zoom's speed (share of the way per second).
    static constexpr float kCameraZoomOut = 4.0f;
    static constexpr float kZoomSpeed = 5.0f;
    static constexpr float kKeyFlightSeconds = 0.7f;
    static constexpr float kReviveSeconds = 5.0f;

    // The scene's level controller, or nullptr.
    using Singleton = Engine::SceneSingleton<StickmanManager>;  // lifetime: Singleton.h
    static StickmanManager* Instance() { return Singleton::Instance(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnEngineEvent(const Engine::EngineEvent& e) override;

    // Keys and exits (index: character order).
    // Marks the key and flies icon `index` from the world point `worldPos` to its place.
    void PickedKey(int index, Engine::Vector3 worldPos);
    // Hides icon `index` and flies `key` from under it to the world point `pos`.
    void GiveKey(int index, Engine::GameObject* key, Engine::Vector3 pos);
    bool HasKey(int index) const;
    // Opens exit `index`; when every exit is then open the level is won.
    void OpenedGate(int index);
    void ClosedGate(int index);

    // Magnet: `time` seconds of every character's magnet ability (restarts a running one).
    void PickedMagnet(float time);
    void CloseMagnet();
    void PickedSkin(int skinId, bool playFeedback);
    // Hands every character back from player control.
    void SetAllPlayerDisable();
    // True when some character is not on the ground; false without characters.
    bool CheckHasPlayerNotGrounded() const;
    // A win clip at this object's position and every character's win pose.
    void SetAllPlayerWin();

    // The win (all exits open, or skip): LevelEnd, SaveProgressWin, IENextLevel. Then
    // after 0.15 s (scaled) both stickmen are handed back, after 0.4 s more when one is in
    // the air they take their win pose, and delayNextLevel later the next scene is asked
    // for: nextLevelName after levels 1 and 2, mainLevelName from level 3 on and whenever
    // Config::maxLevel. Without a level manager the win goes home through the loading
    // screen at once.
    void LevelEndWin();
    virtual void SaveProgressWin();
    virtual void SaveProgressLose();
    virtual void SaveProgressPause();
    // Stores `scene` as the level to play next, unless the stored one is further on.
    void StoreLevelToPlay(const std::string& scene);
    // The kit's current lives := the stored lives, as they are (its maximum is raised to
    // hold them; with no maximum they are not clamped).
    virtual void LoadSavedProgress();
    // For the level's UI to bind: SaveProgressLose, then home.
    void LoseToMain();

    // Revive panel: shown by the level manager when a death finds no life left.
    void ShowRevivePanel();

    // Handlers (bound at Start; the HUD header and footer ones are not bound).
    void BtnPause_Pressed();
    void BtnHome_Pressed();
    void BtnRestart_Pressed();
    void BtnSkip_Pressed();
    void BtnCloseRevive_Pressed();
    void BtnRevive_Pressed();
    void TogSound_Changed(bool on);
    void TogMusic_Changed(bool on);
    void TogVibration_Changed(bool on);
    void TogHUDHeader_Changed(bool on);
    void TogHUDFooter_Changed(bool on);

    // A way out of the level has been taken (win, home, restart, revive close).
    bool leaving() const { return mLeaving; }
    // Seconds left on the revive countdown (real time).
    float reviveCountdown() const { return mReviveT; }

    // "Level 7" -> 7; false for any other form ("Level", "Level 7b", "Bonus 3", "Level 0").
    static bool ParseLevelNumber(const std::string& sceneName, int& number, std::string& prefix);

private:
    Engine::Routine IENextLevel();
    Engine::Routine IECountDownRevive();
    void SetUpPauseAndRevive();
    bool ReadLevelName();
    void UpdateMagnet();
    void UpdateZoom();
    void ShowReviveTime(float t);
    // Goes to `scene` through the level manager (with its fade), or through the loading
    // screen when the scene has none.
    void GoTo(const std::string& scene);
    // Switches the magnet ability of one character on or off (see the .cpp).
    static void SetMagnetAbility(Engine::Character& character, bool on);
    // The stored lives, coins and scenes common to the three ways of saving.
    void SaveCommon();
    int KitLives() const;
    int KitPoints() const;
    Engine::Vector2 HudSize() const;
    std::vector<Engine::Character*> LiveCharacters() const;

    Engine::RoutineHandle mCountdown;
    Engine::Tween mReviveTweens[2];
    float mReviveT = 0.0f;
    bool mLeaving = false;
    bool mBroken = false;  // the scene name could not be read: the level does not run
};
