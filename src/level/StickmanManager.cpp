/*
 * Runs a level from its start to the way out: it loads the stored lives and skin, tracks keys,
 * gates and the magnet, and outside a replay stores progress before another scene is loaded. Start
 * reads the level name first, because the replay check depends on it, then collects the characters
 * that the magnet, skin and win steps walk through. mLeaving is shared by the ways out, so the
 * first one taken shuts out the rest. isWaitToRevive links the revive panel to the level manager's
 * respawn routine.
 */
#include "level/StickmanManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/Config.h"
#include "level/FreePickOffers.h"
#include "level/StickmanGhost.h"
#include "level/StickmanHUD.h"
#include "level/StickmanRevivePanel.h"
#include "level/StickmanMagneticEnabler.h"
#include "level/StickmanSkin.h"
#include "level/StickmanSwap.h"
#include "level/StickmanWaveHand.h"
#include "level/VibrationSetting.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/character/InputManager.h"
#include "platform/kit/gui/GUIManager.h"
#include "platform/kit/managers/GameManager.h"
#include "platform/kit/managers/KitCamera.h"
#include "platform/kit/managers/LevelManager.h"
#include "platform/kit/managers/LoadingSceneManager.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIImage.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"
#include "ui/CustomToggleSlider.h"
#include "ui/SimpleTMPButton.h"

using namespace Engine;
using Utilities::Components::CustomToggleSlider;
using Utilities::Components::SimpleTMPButton;

namespace {

// The win routine's waits (scaled seconds).
constexpr float kWinPoseDelay = 0.15f;
// Added to the pose delay when a stickman is still in the air: 0.15 + 0.4 = 0.55 seconds before
// the win pose.
constexpr float kAirborneWinDelay = 0.4f;

}  // namespace

void StickmanManager::Awake() {
    Singleton::Claim(this);
}

void StickmanManager::OnEnable() { EventStartListening(); }

void StickmanManager::OnDisable() { EventStopListening(); }

void StickmanManager::OnEngineEvent(const EngineEvent& e) {
    switch (e.type) {
        case EngineEventType::Pause: Time::timeScale(0.0f); break;
        case EngineEventType::UnPause: Time::timeScale(1.0f); break;
        case EngineEventType::SwtichPressed: movingPlatformPressed = true; break;
        default: break;
    }
}

void StickmanManager::OnApplicationFocus(bool focused) {
    // Losing focus and going to the background can both be reported for one departure. The state
    // is read before the flag changes, so SightChanged can tell a real change from a second
    // report.
    const bool wasAway = mUnfocused || mInBackground;
    mUnfocused = !focused;
    SightChanged(wasAway);
}

void StickmanManager::OnApplicationPause(bool paused) {
    const bool wasAway = mUnfocused || mInBackground;
    mInBackground = paused;
    SightChanged(wasAway);
}

void StickmanManager::SightChanged(bool wasAway) {
    const bool away = mUnfocused || mInBackground;
    // Focus lost and then the app paused: the second call has wasAway true and away true, and
    // nothing happens twice. On the way back, both flags must clear before the player counts as
    // present.
    if (away == wasAway) return;
    StickmanRevivePanel* panel = revivePanel.Get();
    if (!away) {
        // Back in sight: the pause menu stays for the player to close; the revive
        // countdown goes on.
        if (panel) panel->HoldCountdown(false);
        return;
    }
    // On the way out, or in a scene whose name could not be read, no pause menu is opened.
    if (mLeaving || mBroken) return;
    // The revive panel has already stopped the time, so its countdown is held instead of opening
    // the pause menu over it.
    if (isWaitToRevive) {
        if (panel) panel->HoldCountdown(true);
        return;
    }
    // BtnPause_Pressed toggles, so without the paused check, going away with the menu open would
    // close it and let the game run.
    if (GameManager* game = GameManager::Instance(); game && !game->paused) BtnPause_Pressed();
}

// ---- Start and every frame ---------------------------------------------------------

void StickmanManager::Start() {
    // After every Awake of the scene, so the GameManager's own clamp of its data has run.
    LoadSavedProgress();
    // Both sizes begin at the camera's own, so the first UpdateZoom eases from what is on screen
    // and does not jump.
    if (KitCamera* cam = virtualCamera.Get()) startZoom = currentZoom = cam->orthographicSize();
    SetUpPauseAndRevive();
    if (!ReadLevelName()) {
        // mBroken keeps Update and LevelEndWin idle while the home scene is being loaded.
        mBroken = true;
        LoadingSceneManager::LoadScene(mainLevelName);
        return;
    }
    // Compares with `level`, which ReadLevelName has just set, so this must stay below that call.
    mReplay = Config::replayLevel() > 0 && Config::replayLevel() == level;
    mStartTime = Time::timeAsDouble();
    characters.clear();
    for (Character* c : gameObject()->world()->FindObjectsOfType<Character>()) characters.emplace_back(c);
    // Without gate data, each character found gets one closed gate, and there is at least one: two
    // stickmen give {false, false}. Gates listed in level data are kept as they are.
    if (openedGates.empty()) openedGates.assign(std::max<size_t>(1, characters.size()), false);
    // A tried skin lasts for one level start: its index goes to -1 once applied, and the next
    // start puts the current skin back on. PickedSkin walks `characters`, so the list has to be
    // filled first.
    if (Config::skinTryIndex() > 0) {
        Log::Debug("StickmanManager: the stickmen try skin " + std::to_string(Config::skinTryIndex()));
        PickedSkin(Config::skinTryIndex(), false);
        Config::skinTryIndex(-1);
    } else {
        Log::Debug("StickmanManager: the stickmen wear skin " + std::to_string(Config::currentSkin()));
        PickedSkin(Config::currentSkin(), false);
    }
    if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->LogLevelStart(level);
}

// Accepts text, exactly one space and a whole number from 1 up: "Level 12" gives 12 and "Level",
// while "Level", " 3", "Level 0" and "Level 1 b" are refused. Both results are written on success
// alone, so a caller's values survive a failure.
bool StickmanManager::ParseLevelNumber(const std::string& sceneName, int& number, std::string& prefix) {
    const size_t space = sceneName.find(' ');
    if (space == std::string::npos || space == 0 || sceneName.find(' ', space + 1) != std::string::npos) return false;
    const char* first = sceneName.data() + space + 1;
    const char* last = sceneName.data() + sceneName.size();
    int value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // from_chars stops at the first character it cannot use, so "3a" leaves `end` short of `last`.
    // A number too large for int is reported through `ec`.
    if (ec != std::errc() || end != last || first == last || *first == '+' || *first == '-' || value < 1) return false;
    number = value;
    prefix = sceneName.substr(0, space);
    return true;
}

// Tries the scene being replayed, then the stored scene once every level is passed, then the
// active scene's own name. Each success sets both `level` and nextLevelName; false comes back when
// the last of the three does not parse.
bool StickmanManager::ReadLevelName() {
    // A replay from the level select names its own scene, even once every level is passed.
    int replayed = 0;
    std::string replayPrefix;
    if (Config::replayLevel() > 0 && ParseLevelNumber(gameObject()->world()->activeScene().name(), replayed, replayPrefix) &&
        replayed == Config::replayLevel()) {
        if (StickmanHUD* h = hud.Get()) h->ShowLevelName(gameObject()->world()->activeScene().name());
        level = replayed;
        nextLevelName = replayPrefix + " " + std::to_string(level + 1);
        return true;
    }
    if (Config::maxLevel()) {
        if (StickmanHUD* h = hud.Get()) h->ShowLevelName(Config::currentScene());
        level = Config::currentSceneIndex();
        // With every level passed there is none to move on to, so the stored scene stands as its
        // own next level and a win stores the same name again.
        nextLevelName = Config::currentScene();
        return true;
    }
    const std::string& scene = gameObject()->world()->activeScene().name();
    if (StickmanHUD* h = hud.Get()) h->ShowLevelName(scene);
    std::string prefix;
    if (!ParseLevelNumber(scene, level, prefix)) {
        Log::Error("StickmanManager: the scene \"" + scene + "\" is not named \"Level <number>\"; going to \"" +
                   mainLevelName + "\"");
        return false;
    }
    // "Level 7" gives "Level 8" whether or not that scene exists; IENextLevel looks it up in the
    // build list before going there.
    nextLevelName = prefix + " " + std::to_string(level + 1);
    return true;
}

void StickmanManager::Update() {
    if (mBroken) return;
    if (StickmanHUD* h = hud.Get()) {
        // A negative count is not shown, and the HUD keeps the number it had.
        if (KitLives() >= 0) h->ShowLives(KitLives());
        h->ShowCoins(KitPoints());
    }
    UpdateMagnet();
    UpdateZoom();
}

void StickmanManager::UpdateMagnet() {
    StickmanHUD* h = hud.Get();
    // A negative magnetTime means no magnet is running. The time is shown before it is reduced,
    // and the frame that takes it below 0 ends the magnet once: 0.01 s left and a frame of 0.016 s
    // give -0.006, so the icon is hidden and CloseMagnet runs.
    if (magnetTime >= 0.0f) {
        if (h) {
            h->ShowMagnetTime(magnetTime);
            h->ShowMagnet(true);
        }
        magnetTime -= Time::deltaTime();
        if (magnetTime < 0.0f) {
            if (h) h->ShowMagnet(false);
            CloseMagnet();
        }
    } else if (h) {
        h->ShowMagnet(false);
    }
}

void StickmanManager::UpdateZoom() {
    KitCamera* cam = virtualCamera.Get();
    if (!cam) return;
    InputManager* input = InputManager::ForPlayer("Player1");
    // The rest size follows the screen (a turned phone, a resized window); held, the
    // camera button shows the level's bounds whole (4 units more of half height in a
    // level without bounds).
    startZoom = cam->RestSize();
    // Two players: wide enough for both (PairSize is the rest size while they are close).
    const float framed = cam->partner() ? cam->PairSize() : startZoom;
    // Taking the larger size means that holding the camera button never narrows the view, even
    // when two distant players already need more than the whole level.
    const float target = input && input->cameraHeld() ? std::max(framed, cam->WholeLevelSize()) : framed;
    // t is the share of the remaining distance covered in this frame: at 0.1, a size of 5 heading
    // for 7 becomes 5.2. The upper limit of 1 keeps a long frame from overshooting the target.
    const float t = std::clamp(Time::deltaTime() * kZoomSpeed, 0.0f, 1.0f);
    currentZoom += (target - currentZoom) * t;
    // The ease comes to rest once what is left is a fifth of a pixel on a 1920-pixel
    // screen: otherwise the view would change by ever smaller amounts for seconds, and
    // every picture of the level would be resampled again each of those frames.
    if (std::fabs(target - currentZoom) <= target * kZoomRest) currentZoom = target;
    cam->orthographicSize(currentZoom);
}

// ---- Keys, exits, magnet, skins ----------------------------------------------------

void StickmanManager::PickedKey(int index, Vector3 worldPos) {
    if (index < 0 || index >= static_cast<int>(hasKeys.size())) {
        Log::Warning("StickmanManager::PickedKey: no key " + std::to_string(index));
        return;
    }
    // The key is recorded before the HUD is asked for, so it counts even in a level without one.
    hasKeys[static_cast<size_t>(index)] = true;
    if (StickmanHUD* h = hud.Get()) h->FlyKeyIn(index, worldPos);
}

// Works through the HUD alone and leaves hasKeys as it is, so HasKey still answers true for a key
// that has been given.
void StickmanManager::GiveKey(int index, GameObject* key, Vector3 pos) {
    StickmanHUD* h = hud.Get();
    if (!h || !h->HasKeyIcon(index)) {
        Log::Warning("StickmanManager::GiveKey: no key icon " + std::to_string(index));
        return;
    }
    h->FlyKeyOut(index, key, pos);
}

// An index outside the list answers false, so a door asking for an unknown key stays an ordinary
// "no".
bool StickmanManager::HasKey(int index) const {
    return index >= 0 && index < static_cast<int>(hasKeys.size()) && hasKeys[static_cast<size_t>(index)];
}

void StickmanManager::OpenedGate(int index) {
    if (index < 0 || index >= static_cast<int>(openedGates.size())) {
        Log::Warning("StickmanManager::OpenedGate: no exit " + std::to_string(index));
        return;
    }
    openedGates[static_cast<size_t>(index)] = true;
    // The level is won when the last closed gate opens: from {true, false}, opening gate 1 wins,
    // but if ClosedGate(0) comes first, both must open again. Repeated calls after the win end at
    // the mLeaving check.
    if (std::all_of(openedGates.begin(), openedGates.end(), [](bool open) { return open; })) LevelEndWin();
}

void StickmanManager::ClosedGate(int index) {
    if (index < 0 || index >= static_cast<int>(openedGates.size())) {
        Log::Warning("StickmanManager::ClosedGate: no exit " + std::to_string(index));
        return;
    }
    openedGates[static_cast<size_t>(index)] = false;
}

// Leaves out characters destroyed since Start. The result holds plain pointers, so callers ask for
// a new list each time and do not keep one across a wait.
std::vector<Character*> StickmanManager::LiveCharacters() const {
    std::vector<Character*> out;
    for (const Ref<Character>& c : characters)
        if (Character* ch = c.Get()) out.push_back(ch);
    return out;
}

// The magnet ability is the StickmanMagneticEnabler on the stickman or one of its children,
// switched by its enabled flag; a stickman without one has no magnet.
void StickmanManager::SetMagnetAbility(Character& character, bool on) {
    // The ability is normally disabled when it is looked for, and its own OnEnable and OnDisable
    // start and end the pull.
    if (auto* magnet = character.gameObject()->GetComponentInChildren<StickmanMagneticEnabler>(true)) magnet->enabled(on);
}

void StickmanManager::PickedMagnet(float time) {
    std::vector<Character*> live = LiveCharacters();
    if (live.empty()) return;
    // A new pickup replaces the time left and does not add to it: with 3 s remaining, a pickup of
    // 10 s gives 10, not 13.
    magnetTime = time;
    if (StickmanHUD* h = hud.Get()) h->ShowMagnetTime(time);
    for (Character* c : live) SetMagnetAbility(*c, true);
}

void StickmanManager::CloseMagnet() {
    for (Character* c : LiveCharacters()) SetMagnetAbility(*c, false);
}

void StickmanManager::PickedSkin(int skinId, bool playFeedback) {
    for (Character* c : LiveCharacters())
        if (StickmanSkin* skin = c->gameObject()->GetComponentInChildren<StickmanSkin>(true)) skin->SetSkin(skinId, playFeedback);
}

// Acts on the swap ability alone, by resetting it on each living stickman that has one.
void StickmanManager::SetAllPlayerDisable() {
    for (Character* c : LiveCharacters())
        if (CharacterSwap* swap = c->FindAbility<CharacterSwap>()) swap->ResetCharacterSwap();
}

// A character without a controller counts as being in the air, which costs the caller the longer
// wait. With no living characters the answer is false.
bool StickmanManager::CheckHasPlayerNotGrounded() const {
    for (Character* c : LiveCharacters()) {
        const CharacterController* controller = c->controller();
        if (!controller || !controller->State().IsGrounded) return true;
    }
    return false;
}

void StickmanManager::SetAllPlayerWin() {
    if (!soundWins.empty()) {
        // One clip is drawn for the whole team. The check for an empty list comes first, because
        // the draw needs at least one entry.
        const std::string& clip = soundWins[static_cast<size_t>(Random::Range(0, static_cast<int>(soundWins.size())))];
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(clip, transform().position());
    }
    for (Character* c : LiveCharacters())
        if (StickmanWaveHand* wave = c->FindAbility<StickmanWaveHand>()) wave->Win();
}

// ---- Winning and leaving -------------------------------------------------------------

void StickmanManager::LevelEndWin() {
    if (mLeaving || mBroken) return;
    // The last gate and the skip button both arrive here. Setting the flag before anything else
    // lets one of them through, so the coins of the level are not stored twice.
    mLeaving = true;
    EngineEvent::Trigger(EngineEventType::LevelEnd, gameObject());
    if (!mSkipped) {
        const double seconds = std::max(0.0, Time::timeAsDouble() - mStartTime);
        // Seconds become whole milliseconds by rounding: 12.3456 s is recorded as 12346. A skipped
        // level does not reach this point, so it cannot set a best result.
        if (Config::RecordLevelResult(level, static_cast<int>(std::lround(seconds * 1000.0)), KitPoints()))
            Log::Debug("StickmanManager: a new best result for level " + std::to_string(level));
    }
    // A replay still writes its best result out, but the stored lives, coins and furthest level
    // stay untouched.
    if (mReplay) Config::SaveGame();
    else SaveProgressWin();
    StartCoroutine(IENextLevel());
}

Routine StickmanManager::IENextLevel() {
    if (GUIManager* gui = GUIManager::Instance()) {
        SetObjectActive(gui->arrows, false);
        SetObjectActive(gui->joystick, false);
        SetObjectActive(gui->buttons, false);
    }
    // Without a level manager there is no win scene to play out, so home is loaded at once.
    if (!LevelManager::Instance()) {
        LoadingSceneManager::LoadScene(mainLevelName);
        co_return;
    }
    co_await WaitForSeconds(kWinPoseDelay);
    // The swap reset comes before the grounded check and the win pose. Stickmen still in the air
    // get the extra delay, so that they have time to land before they wave.
    SetAllPlayerDisable();
    if (CheckHasPlayerNotGrounded()) co_await WaitForSeconds(kAirborneWinDelay);
    SetAllPlayerWin();
    if (StickmanHUD* h = hud.Get()) h->ShowWinBanner(KitPoints());
    co_await WaitForSeconds(delayNextLevel);
    // Whenever every level has been passed (the stored scenes no longer move) a win
    // returns home, whatever the level's rule.
    // A next level the build list does not hold (the last level's) is no way on: home.
    const bool straightOn = !Config::maxLevel() && !mReplay && winLeadsToNextLevel &&
                            SceneManager::GetBuildIndex(nextLevelName) >= 0;
    GoTo(straightOn ? nextLevelName : mainLevelName);
}

// The scene this object belongs to is preferred, and it need not be the active one; the active
// scene's name is the fallback for an object without a scene.
const std::string& StickmanManager::SceneName() const {
    if (const Scene* scene = gameObject()->scene()) return scene->name();
    return gameObject()->world()->activeScene().name();
}

// The rule holds on the stored level and nowhere else: with 9 stored, "Level 9" is under it, while
// a return to "Level 4" is not. A scene name that does not parse is outside the rule too.
bool StickmanManager::FreePickRuleHolds() const {
    if (!freePickOncePerRun) return false;
    int number = 0;
    std::string prefix;
    return ParseLevelNumber(SceneName(), number, prefix) && number == Config::currentSceneIndex();
}

bool StickmanManager::FreePickTaken(const std::string& kind) const {
    return FreePickRuleHolds() && FreePickOffers::Taken(SceneName(), kind);
}

void StickmanManager::TakeFreePick(const std::string& kind) {
    // Outside the rule nothing is remembered, which matches FreePickTaken answering false there,
    // so the offer can be taken again.
    if (FreePickRuleHolds()) FreePickOffers::Take(SceneName(), kind);
}

void StickmanManager::GoTo(const std::string& scene) {
    // The level manager's way plays the outro fade and raises the leaving events; the loading
    // scene is the fallback where no manager exists.
    if (LevelManager* manager = LevelManager::Instance()) manager->GotoLevel(scene, true);
    else LoadingSceneManager::LoadScene(scene);
}

int StickmanManager::KitLives() const {
    const GameManager* game = GameManager::Instance();
    // Without a GameManager the stored count is returned, so SaveCommon writes back the number
    // that was already there.
    return game ? game->currentLives : Config::currentLives();
}

int StickmanManager::KitPoints() const {
    const GameManager* game = GameManager::Instance();
    return game ? game->points : 0;
}

void StickmanManager::SaveCommon() {
    Config::currentLives(KitLives());
    // Adds to the stored total, so a second run would pay out the same points again. The ways out
    // set mLeaving before they save, which keeps this to one run per visit.
    Config::AddCoins(KitPoints());
}

void StickmanManager::SaveProgressWin() {
    SaveCommon();
    Config::lastWinCoin(KitPoints());
    Config::getLastWinCoin(false);
    Config::lastScene(gameObject()->world()->activeScene().name());
    // Winning moves the stored level on by one: with "Level 7" stored and won, "Level 8" is what
    // the player finds next time.
    StoreLevelToPlay(nextLevelName);
    Config::isLose(true);
    Config::SaveGame();
    if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->LogLevelWin(level);
}

void StickmanManager::SaveProgressLose() {
    SaveCommon();
    Config::lastScene(gameObject()->world()->activeScene().name());
    // The scene just stored is the one to play again, so losing on the furthest level keeps the
    // player there.
    StoreLevelToPlay(Config::lastScene());
    Config::isLose(true);
    Config::SaveGame();
    if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->LogLevelLose(level);
}

void StickmanManager::SaveProgressPause() {
    SaveCommon();
    Config::lastScene(gameObject()->world()->activeScene().name());
    StoreLevelToPlay(Config::lastScene());
    Config::isLose(false);
    Config::SaveGame();
}

// With level 9 stored, "Level 5" is turned down, while "Level 9" and "Level 10" are stored. A name
// that does not parse has no number to compare and is stored as it is.
void StickmanManager::StoreLevelToPlay(const std::string& scene) {
    int number = 0;
    std::string prefix;
    // A level played out of order (a start-up fallback, a replay) never takes the
    // player's furthest level away.
    if (ParseLevelNumber(scene, number, prefix) && number < Config::currentSceneIndex()) {
        Log::Warning("StickmanManager: \"" + scene + "\" is behind the stored \"" + Config::currentScene() +
                     "\"; the stored level stays");
        return;
    }
    Config::currentScene(scene);
}

void StickmanManager::LoadSavedProgress() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    // With a maximum of 3 and 5 stored lives, the maximum is raised to 5. A maximum of 0 stays 0,
    // which keeps lives uncounted.
    const int lives = Config::currentLives();
    // The kit keeps its lives within its maximum; lives bought at home may be more.
    if (game->maximumLives > 0 && lives > game->maximumLives) game->maximumLives = lives;
    // Set as a field: with no maximum (the level does not count lives) the stored lives
    // are kept as they are, not clamped to 0.
    game->currentLives = lives;
    // Both fields may have been changed directly above, so the life display is refreshed once they
    // hold their final values.
    game->RefreshLifeContainers();
}

void StickmanManager::LoseToMain() {
    if (mLeaving) return;
    mLeaving = true;
    // In a replay nothing is stored on losing: the points of the attempt are dropped and the
    // furthest level stays.
    if (!mReplay) SaveProgressLose();
    GoTo(mainLevelName);
}

// ---- Pause menu ------------------------------------------------------------------------

void StickmanManager::SetUpPauseAndRevive() {
    // Values first, handlers after: setting a toggle fires only the listeners it has.
    SoundManager* sound = SoundManager::Instance();
    if (CustomToggleSlider* t = togSound.Get(); t && sound) t->isOn(sound->SfxOn());
    if (CustomToggleSlider* t = togMusic.Get(); t && sound) t->isOn(sound->MusicOn());
    VibrationSetting* vibration = VibrationSetting::Instance();
    if (CustomToggleSlider* t = togVibration.Get(); t && vibration) t->isOn(vibration->vibrationOn());

    // The listeners hold a Ref and not `this`, so a button that outlives the manager finds it
    // empty and does nothing.
    const Ref<StickmanManager> self(this);
    auto bind = [&self](const Ref<SimpleTMPButton>& button, void (StickmanManager::*handler)()) {
        if (SimpleTMPButton* b = button.Get())
            b->AddListener([self, handler] {
                if (StickmanManager* m = self.Get()) (m->*handler)();
            });
    };
    // Opening and both ways of closing share one handler, because the event it raises is a toggle.
    bind(btnPause, &StickmanManager::BtnPause_Pressed);
    bind(btnClosePauseBlack, &StickmanManager::BtnPause_Pressed);
    bind(btnClosePause, &StickmanManager::BtnPause_Pressed);
    bind(btnHome, &StickmanManager::BtnHome_Pressed);
    bind(btnRestart, &StickmanManager::BtnRestart_Pressed);
    bind(btnSkip, &StickmanManager::BtnSkip_Pressed);
    bind(btnShowMe, &StickmanManager::BtnShowMe_Pressed);
    // The button is shown when there is a ghost with a recorded trace, so an ad is not offered for
    // a replay that cannot be played.
    if (SimpleTMPButton* b = btnShowMe.Get()) {
        StickmanGhost* g = ghost.Get();
        b->gameObject()->SetActive(g && g->HasTrace());
    }
    if (StickmanRevivePanel* panel = revivePanel.Get()) {
        // The first handler serves the panel's restart, the second a revive that succeeded.
        panel->Bind(
            [self] {
                if (StickmanManager* m = self.Get()) m->BtnRestart_Pressed();
            },
            [self] {
                StickmanManager* m = self.Get();
                if (!m) return;
                // Undoes the stopped time from ShowRevivePanel. Clearing the flag on the next line
                // ends the wait in StickmanLevelManager::SoloModeRestart, which then respawns the
                // stickman; both are needed to go on playing.
                Time::timeScale(1.0f);
                m->isWaitToRevive = false;
            });
    }

    auto bindToggle = [&self](const Ref<CustomToggleSlider>& toggle, void (StickmanManager::*handler)(bool)) {
        if (CustomToggleSlider* t = toggle.Get())
            t->onValueChanged.push_back([self, handler](bool on) {
                if (StickmanManager* m = self.Get()) (m->*handler)(on);
            });
    };
    // The header and footer toggles are not connected here; their handlers are registered by name
    // at the end for use from level data.
    bindToggle(togSound, &StickmanManager::TogSound_Changed);
    bindToggle(togMusic, &StickmanManager::TogMusic_Changed);
    bindToggle(togVibration, &StickmanManager::TogVibration_Changed);
}

// The time scale is not touched here: OnEngineEvent changes it when Pause or UnPause is raised.
void StickmanManager::BtnPause_Pressed() { EngineEvent::Trigger(EngineEventType::TogglePause, gameObject()); }

void StickmanManager::BtnHome_Pressed() {
    if (mLeaving) return;
    mLeaving = true;
    if (!mReplay) SaveProgressPause();
    GoTo(mainLevelName);
}

void StickmanManager::BtnRestart_Pressed() {
    if (mLeaving) return;
    mLeaving = true;
    // The lives and points so far are kept when a level is restarted or left for home, except in a
    // replay.
    if (!mReplay) SaveProgressPause();
    // From the revive panel the time scale is still 0 at this point; the UnPause raised by
    // StickmanLevelManager::GotoLevelCo sets it back to 1.
    GoTo(gameObject()->world()->activeScene().name());
}

void StickmanManager::BtnSkip_Pressed() {
    if (mLeaving) return;
    // Closes the menu; a skip made while not paused (bound elsewhere) must not pause.
    if (GameManager* game = GameManager::Instance(); game && game->paused)
        EngineEvent::Trigger(EngineEventType::TogglePause, gameObject());
    // Must be set before LevelEndWin, which reads it to leave out the best result. The rest of the
    // win is stored as usual, so outside a replay a skip still moves the player on.
    mSkipped = true;
    LevelEndWin();
}

void StickmanManager::BtnShowMe_Pressed() {
    if (mLeaving || !ghost) return;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    const Ref<StickmanManager> self(this);
    ads->ShowRewardAd_CallBack(
        FirebaseManager::RewardFor::ShowMe,
        [self](AdsManager::ADS_CALLBACK_STATE state) {
            StickmanManager* m = self.Get();
            // The answer arrives some time after the press, so the manager may be gone or the
            // level already being left. Any state but SUCCESS earns nothing.
            if (!m || m->mLeaving || state != AdsManager::ADS_CALLBACK_STATE::SUCCESS) return;
            if (GameManager* game = GameManager::Instance(); game && game->paused)
                EngineEvent::Trigger(EngineEventType::TogglePause, m->gameObject());
            // The menu is closed before the ghost plays, and the ghost is looked up again because
            // it may have been destroyed while the ad ran.
            if (StickmanGhost* g = m->ghost.Get()) g->Play();
        },
        nullptr);
}

void StickmanManager::TogSound_Changed(bool on) {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetSfx(on);
}

void StickmanManager::TogMusic_Changed(bool on) {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetMusic(on);
}

void StickmanManager::TogVibration_Changed(bool on) {
    if (VibrationSetting* vibration = VibrationSetting::Instance()) vibration->VibrationOn(on);
}

void StickmanManager::TogHUDHeader_Changed(bool on) {
    Config::showHUDHeader(on);
    if (SimpleTMPButton* pause = btnPause.Get()) {
        // The button is made transparent and its object stays active; just its first child, if it
        // has one, is switched off.
        if (UIImage* image = pause->GetComponent<UIImage>()) image->color = on ? Color::White() : Color{1.0f, 1.0f, 1.0f, 0.0f};
        if (pause->transform().childCount() > 0) pause->transform().GetChild(0)->gameObject()->SetActive(on);
    }
    if (StickmanHUD* h = hud.Get()) h->ShowHeader(on);
}

void StickmanManager::TogHUDFooter_Changed(bool on) {
    Config::showHUDFooter(on);
    if (GUIManager* gui = GUIManager::Instance()) {
        // The touch controls are hidden through their opacity, so the objects themselves stay
        // switched on.
        gui->SetArrowsOpacity(on ? 1.0f : 0.0f);
        gui->SetButtonsOpacity(on ? 1.0f : 0.0f);
    }
}

// ---- Revive panel ------------------------------------------------------------------------

void StickmanManager::ShowRevivePanel() {
    // The flag does two jobs: the respawn routine waits on it, and SightChanged reads it to hold
    // the countdown instead of opening the pause menu.
    isWaitToRevive = true;
    if (StickmanRevivePanel* panel = revivePanel.Get()) panel->Show();
    // The respawn routine waits on a condition and not on scaled seconds, so it can still go on
    // after a revive although the time stands still.
    Time::timeScale(0.0f);
}

float StickmanManager::reviveCountdown() const {
    const StickmanRevivePanel* panel = revivePanel.Get();
    return panel ? panel->countdown() : 0.0f;
}

void StickmanManager::BtnRevive_Pressed() {
    if (StickmanRevivePanel* panel = revivePanel.Get()) panel->BtnRevive_Pressed();
}

// Turning the revive down restarts the level, with the same saving and the same guard against
// leaving twice.
void StickmanManager::BtnCloseRevive_Pressed() { BtnRestart_Pressed(); }

namespace {

// A list of true/false values (std::vector<bool> has no element references to read into).
void ReadBools(std::vector<bool>& out, const nlohmann::json& j, Engine::LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of true and false, got " + Engine::JsonTypeName(j));
    // The values from level data replace the list and are not added to it.
    out.clear();
    for (const auto& v : j) {
        if (!v.is_boolean()) ctx.Fail("expected a list of true and false, got an element " + Engine::JsonTypeName(v));
        out.push_back(v.get<bool>());
    }
}

}  // namespace

STICKDUO_COMPONENT(StickmanManager) {
    using Context = Engine::LoadContext;
    // The length of hasKeys decides how many keys the level knows: with two entries, PickedKey
    // accepts 0 and 1 and refuses 2. openedGates may be left out, as Start then sizes it by the
    // characters.
    type.Custom("hasKeys", [](StickmanManager& m, const nlohmann::json& j, Context& ctx) { ReadBools(m.hasKeys, j, ctx); })
        .Custom("openedGates",
                [](StickmanManager& m, const nlohmann::json& j, Context& ctx) { ReadBools(m.openedGates, j, ctx); })
        .Field(FIELD(gates))
        .Field(FIELD(cage))
        .Field(FIELD(virtualCamera))
        .Field(FIELD(togSound))
        .Field(FIELD(togMusic))
        .Field(FIELD(togVibration))
        .Field(FIELD(togHUDHeader))
        .Field(FIELD(togHUDFooter))
        .Field(FIELD(btnPause))
        .Field(FIELD(btnClosePauseBlack))
        .Field(FIELD(btnClosePause))
        .Field(FIELD(btnHome))
        .Field(FIELD(btnRestart))
        .Field(FIELD(btnSkip))
        .Field(FIELD(revivePanel))
        .Field(FIELD(ghost))
        .Field(FIELD(btnShowMe))
        .Field(FIELD(hud))
        .Field(FIELD(soundWins))
        .Field(FIELD(delayNextLevel))
        .Field(FIELD(winLeadsToNextLevel))
        .Field(FIELD(freePickOncePerRun))
        // For buttons and events written in data.
        .Method("LoseToMain", &StickmanManager::LoseToMain)
        .Method("BtnPause_Pressed", &StickmanManager::BtnPause_Pressed)
        .Method("BtnHome_Pressed", &StickmanManager::BtnHome_Pressed)
        .Method("BtnRestart_Pressed", &StickmanManager::BtnRestart_Pressed)
        .Method("BtnSkip_Pressed", &StickmanManager::BtnSkip_Pressed)
        .Method("PickedMagnet", &StickmanManager::PickedMagnet)
        .Method("CloseMagnet", &StickmanManager::CloseMagnet)
        .Method("OpenedGate", &StickmanManager::OpenedGate)
        .Method("ClosedGate", &StickmanManager::ClosedGate)
        .Method("TogHUDHeader_Changed", &StickmanManager::TogHUDHeader_Changed)
        .Method("TogHUDFooter_Changed", &StickmanManager::TogHUDFooter_Changed);
}
