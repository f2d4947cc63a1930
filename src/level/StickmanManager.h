#pragma once
// The level controller: one per level scene, reached as StickmanManager::Instance().
// It reads the level number from the scene name and names the next level, dresses every
// character in the chosen skin, keeps the keys, the open exits and the magnet timer,
// feeds the HUD (StickmanHUD: level name, lives, magnet time, key icons and their
// flights), drives the camera zoom, decides the win and the scene after it (its level
// rules: winLeadsToNextLevel, freePickOncePerRun), owns the pause menu, shows the revive
// panel (StickmanRevivePanel: countdown, buttons, tweens) and says where its buttons
// lead, and writes the player's progress through Config whenever the level is left.
//
// Life of a level:
// - Awake: becomes the scene's instance.
// - Start: the kit's current lives := Config::currentLives() (LoadSavedProgress; after
//   every Awake, so the GameManager's own clamp of its data has run); zoom from the
//   camera; pause menu set up (toggles first, then the handlers, so setting them fires
//   nothing) and the revive panel's buttons bound; the level number: with
//   Config::maxLevel() the stored scene's, else the active scene's "Level N" (any other
//   name is reported and the player goes home), shown on the HUD; characters collected;
//   skin; the level start is logged.
// - Every frame: the HUD's lives, magnet countdown (scaled time) and the HUD's magnet
//   plate and label, zoom toward the start size (+4 while the camera button is held).
// - Leaving: a win (all exits open, or the skip button) saves with SaveProgressWin and
//   runs IENextLevel; a win played out (not skipped) also keeps the level's best time
//   and coins (Config::RecordLevelResult); home, restart and the revive panel's buttons save with
//   SaveProgressPause and go through the level manager's GotoLevel. Only the first way
//   out taken counts: later presses and wins in the same scene do nothing, so coins are
//   never added twice.
//
// A replay from the level select (Config::replayLevel() is this level): the level plays
// as ever, but nothing of the player's progress is stored, not the level to play, lives
// or coins; only a better result is kept, and every way out leads home.
//
// Pause: Pause sets the time scale to 0, UnPause to 1. ShowRevivePanel holds it at 0
// while the panel waits (the panel's countdown and closing tweens run in real time); a
// watched video sets it back to 1.
//
// Out of sight (the window loses focus, is minimised or hidden, the phone sends the game
// to the background): in play the pause menu opens as the pause button opens it (time
// scale 0, so the magnet timer and the level stand still) and stays open when the game
// comes back, until the player closes it. A way out already taken (a win on its way)
// opens nothing. On the revive panel its countdown is held instead (the time scale is
// already 0) and runs on once the game is in sight again.
//
// Per-character arrays (hasKeys, openedGates, the HUD's key icons) are indexed by the
// character's order (0 or 1); an index outside them is reported and ignored. Without a
// HUD or a revive panel the level runs and nothing of theirs is shown.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Engine {
class Character;
class GameObject;
class KitCamera;
}  // namespace Engine

class StickmanGhost;
class StickmanHUD;
class StickmanRevivePanel;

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
    // The revive panel and the HUD (their own components; may be empty).
    Engine::Ref<StickmanRevivePanel> revivePanel;
    Engine::Ref<StickmanGhost> ghost;                      // "show me" (hidden without a recorded path)
    Engine::Ref<Utilities::Components::SimpleTMPButton> btnShowMe;
    Engine::Ref<StickmanHUD> hud;
    std::vector<std::string> soundWins;  // clip names; one is played at random on a win

    // Level rules (false in the prefab; the levels that want them set them). ---------
    // A win leads straight on to nextLevelName instead of home (levels 1 and 2).
    bool winLeadsToNextLevel = false;
    // The level's life and magnet pickups are free once per run: once a free one of a
    // kind has been taken here, that kind asks for a video in this level for the rest of
    // the run (memory: FreePickOffers). Only while the level is played as the stored
    // level to play (Config::currentSceneIndex() is its number): a replay of a passed
    // level offers its pickups as their own data says.
    bool freePickOncePerRun = false;

    // State. --------------------------------------------------------------------------
    float delayNextLevel = 1.0f;        // seconds between the win pose and the next scene
    std::string mainLevelName = "Main";  // the home scene
    int level = 0;
    std::string nextLevelName;  // loaded after a win when winLeadsToNextLevel
    std::vector<Engine::Ref<Engine::Character>> characters;  // every character at Start
    float magnetTime = 0.0f;        // seconds left; negative: no magnet
    float startZoom = 0.0f, currentZoom = 0.0f;  // orthographic sizes, world units (startZoom: the camera's rest size now)
    bool isWaitToRevive = false;    // the revive panel waits for a video
    bool movingPlatformPressed = false;  // a moving platform reached its path's end

    // The zoom's speed toward the camera's whole-level size and back (share of the way
    // per second).
    static constexpr float kZoomSpeed = 5.0f;
    static constexpr float kZoomRest = 1e-4f;  // share of the target size under which the zoom ease ends

    // The scene's level controller, or nullptr.
    using Singleton = Engine::SceneSingleton<StickmanManager>;  // lifetime: Singleton.h
    static StickmanManager* Instance() { return Singleton::Instance(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnEngineEvent(const Engine::EngineEvent& e) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    // Keys and exits (index: character order).
    // Marks the key and has the HUD fly icon `index` from the world point `worldPos` to
    // its place.
    void PickedKey(int index, Engine::Vector3 worldPos);
    // The HUD hides icon `index` and flies `key` from under it to the world point `pos`.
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
    // the air they take their win pose and the HUD shows its win banner with the coins,
    // and delayNextLevel later the next scene is asked for: nextLevelName when
    // winLeadsToNextLevel, else mainLevelName, and mainLevelName whenever
    // Config::maxLevel(). Without a level manager the win goes home through the loading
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

    // The once-per-run free pick of `kind` (a pickup's type name, "LiveItem"): whether it
    // has been taken, and taking it. Both do nothing (false) unless freePickOncePerRun
    // holds here (see above).
    bool FreePickTaken(const std::string& kind) const;
    void TakeFreePick(const std::string& kind);

    // Revive panel: shown by the level manager when a death finds no life left; the level
    // waits (isWaitToRevive, time scale 0) until a watched video (time scale 1) or a way
    // out through the panel's buttons.
    void ShowRevivePanel();

    // Handlers (bound at Start; the HUD header and footer ones are not bound).
    void BtnPause_Pressed();
    void BtnHome_Pressed();
    void BtnRestart_Pressed();
    void BtnSkip_Pressed();
    // "SHOW ME": for a watched video the menu closes and the ghost shows the way on.
    void BtnShowMe_Pressed();
    void BtnCloseRevive_Pressed();
    void BtnRevive_Pressed();
    void TogSound_Changed(bool on);
    void TogMusic_Changed(bool on);
    void TogVibration_Changed(bool on);
    void TogHUDHeader_Changed(bool on);
    void TogHUDFooter_Changed(bool on);

    // A way out of the level has been taken (win, home, restart, revive close).
    bool leaving() const { return mLeaving; }
    // This run of the level is the level select's replay: it stores only its best result.
    bool replay() const { return mReplay; }
    // Seconds left on the revive panel's countdown (real time); 0 without a panel.
    float reviveCountdown() const;

    // "Level 7" -> 7; false for any other form ("Level", "Level 7b", "Bonus 3", "Level 0").
    static bool ParseLevelNumber(const std::string& sceneName, int& number, std::string& prefix);

private:
    Engine::Routine IENextLevel();
    void SetUpPauseAndRevive();
    bool ReadLevelName();
    // The name of the scene this controller is in.
    const std::string& SceneName() const;
    bool FreePickRuleHolds() const;
    void UpdateMagnet();
    void UpdateZoom();
    // Goes to `scene` through the level manager (with its fade), or through the loading
    // screen when the scene has none.
    void GoTo(const std::string& scene);
    // Switches the magnet ability of one character on or off (see the .cpp).
    static void SetMagnetAbility(Engine::Character& character, bool on);
    // The stored lives, coins and scenes common to the three ways of saving.
    void SaveCommon();
    int KitLives() const;
    int KitPoints() const;
    std::vector<Engine::Character*> LiveCharacters() const;

    bool mLeaving = false;
    bool mSkipped = false;  // the win came from the skip button: not a result to keep
    bool mReplay = false;   // the level select's replay of a passed level (Config::replayLevel)
    double mStartTime = 0.0;  // game seconds at Start, for the win's time
    bool mBroken = false;  // the scene name could not be read: the level does not run
    bool mUnfocused = false, mInBackground = false;  // from the host
    // Called when either of the above changes: acts on going out of and back into sight.
    void SightChanged(bool wasAway);
};
