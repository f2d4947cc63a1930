#pragma once
// The controller of the home scene "Main": lives and coins, the level just
// played and the next, the skin carousel on two stickman models, the last-win
// bonus, the start button and the buttons that open every child panel. One per
// home scene, reached as MainPanel::Instance() (nullptr outside the home scene:
// callers check).
//
// Arrival (Start): the result of the last visit to a level ("COMPLETED",
// "FAILED" or nothing, from LastScene == CurrentScene and IsLose), a carousel
// skin drawn among the locked ones (or the worn one when every skin is owned),
// the skin offer for a rescue skin of the level just passed (only when a video
// is ready), the last-win bonus on alternate levels (next level / 2 odd), and
// the fader's reveal. IntroFadeDuration seconds later the models celebrate a
// passed level, the buttons come alive (none works before) and at most one of
// the panels of AutomaticPanels() opens by itself, the first that is due: the
// rate prompt (after a passed level, RatePanel::PromptDue), the daily reward
// (once a run, from SHOW_DAILY_REWARD_LEVEL on, while a claim is possible
// today), then the spin wheel (next level == SHOW_SPIN_LEVEL, when a spin is
// free or a video is ready).
//
// Child panels that are not in the scene are skipped: their buttons are hidden
// and the arrival never opens them. Every child panel calls FadeOut() when it
// opens and FadeIn() when it closes; both tween the home screen's own canvas
// group over 0.35 s.
//
// Leaving (GotoLevel): the fader covers the screen over OutroFadeDuration (real
// time) and the stored level loads; once every level of the build list is
// passed, maxLevel is set and one of the last 40 levels is drawn (never the
// splash, the home or past the list). A load the scene manager refuses leaves
// the stored progress and maxLevel as they were, reveals the screen again and
// keeps the home screen usable.
#include <functional>
#include <string>
#include <vector>

#include "home/SkinData.h"
#include "home/SpinData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class SkeletonView;
class Text;
}  // namespace Engine
namespace Utilities::Components {
class MyAlignment;
class SimpleTMPButton;
}  // namespace Utilities::Components
class DailyRewardPanel;
class GetSkinPanel;
class ParticleGold;
class SkinPanel;

class MainPanel : public Engine::Component {
public:
    using Button = Utilities::Components::SimpleTMPButton;

    // ---- Level data
    // ----------------------------------------------------------------
    float IntroFadeDuration = 1.0f;  // seconds of the reveal on arrival, and before the buttons work
    float OutroFadeDuration = 1.0f;  // seconds of the cover before a level loads
    int FaderID = 0;                 // screen-fader channel of this scene
    Engine::Ease FadeTween = Engine::Ease::InOutCubic;

    Engine::Ref<Engine::Text> txtLiveCount, txtCoin, txtLastLevel, txtComplete, txtCurrentLevel, txtLastWinCoin,
        txtCoinByAds;

    // Celebrations after a passed level, index-paired between the two models.
    std::vector<std::string> character1AnimStartNames, character2AnimStartNames;
    // Looping animations after a celebration, or for a skin without its own.
    std::vector<std::string> character1AnimEndNames, character2AnimEndNames;
    std::string characterAnimIdleNames = "idle";
    std::string characterAnimLoseNames = "lose";
    Engine::Ref<Engine::SkeletonView> modelCharacter1, modelCharacter2;

    std::vector<std::string> soundWins;  // sound names, one played after a passed level
    std::string soundCount = "count";    // ticks while the coin counter counts up
    std::string soundPanelOpen = "panel_open";  // a panel opens over the home screen by itself (FadeOut outside a sounded click)
    Engine::Ref<Engine::GameObject> firework;

    Engine::Ref<Button> btnPre, btnNext, btnStart, btnLastWinCoin, btnBuySkin, btnTrySkin, btnSelectSkin, btnSpin,
        btnGifts, btnSkin, btnLiveByAds, btnCoinByAds, btnDailyReward, btnLevels, btnControls;

    Engine::Ref<Engine::GameObject> imgSpinNoti, imgSkinNoti, imgSkinNormal;
    Engine::Ref<Engine::GameObject> imgDailyNoti;  // marker on the daily button: a reward is due today
    // Arranges the row of panel buttons again once the ones without a panel are hidden.
    Engine::Ref<Utilities::Components::MyAlignment> rowButtons;

    Engine::Ref<SkinPanel> skinPanel;
    Engine::Ref<GetSkinPanel> getSkinPanel;
    // The panels of the economy screens, shown by switching their object on; a
    // scene without one leaves the field empty.
    Engine::Ref<Engine::GameObject> giftsPanel, dailyRewardPanel, spinPanel, spinMorePanel, spinBonusPanel, ratePanel,
        coinByAdsPanel;
    Engine::Ref<Engine::GameObject> levelSelectPanel;  // the passed levels, to replay (btnLevels)
    Engine::Ref<Engine::GameObject> controlsPanel;     // the player's own keys and pad buttons (btnControls)

    Engine::Ref<ParticleGold> particleGold, particleLive;
    Engine::TextAsset skinDatasText;  // the skin catalogue
    // The home screen's own opacity (FadeIn / FadeOut); empty: the one on this
    // object.
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    // ---- Constants
    // -----------------------------------------------------------------
    static constexpr int kSkinCount = 28;
    static constexpr int kCoinByAds = 3000;      // coins for one video
    static constexpr int kLiveByAds = 2;         // lives for one video
    static constexpr float kLastWinHold = 3.0f;  // seconds the bonus keeps the start button hidden
    static constexpr int kReplayLevels = 40;     // the random replay draws among this many levels
    static constexpr float kPanelFade = 0.35f;   // seconds of FadeIn / FadeOut
    static constexpr float kFxDepth = 500.0f;
    static constexpr float kCountSeconds = 0.8f;  // the coin counter's count up to a new balance
    static inline const Engine::Vector2 kFxPosition{0.0f, -118.0f};
    static constexpr const char* kCompleted = "<color=#FFDD00FF>COMPLETED</color>";
    static constexpr const char* kFailed = "<color=#808080FF>FAILED</color>";
    // The toast when coins fall short and no coins-for-a-video dialog can help.
    static constexpr const char* kNotEnoughCoins = "Not enough coins";

    // ---- State
    // ---------------------------------------------------------------------
    int currentSkin = 0;              // skin shown in the carousel, 0..27
    std::vector<SkinData> skinDatas;  // the catalogue; entry i has id i

    // The home scene's panel, or nullptr.
    using Singleton = Engine::SceneSingleton<MainPanel>;  // lifetime: Singleton.h
    static MainPanel* Instance() { return Singleton::Instance(); }

    // Lives and coins labels, the spin and skin markers. Once the buttons work, a coin
    // balance that grew counts up to the new value over kCountSeconds, ticking.
    void ShowInfo();
    // Shows skin `selectSkin` in the carousel (ids outside 0..27 are wrapped into
    // it).
    void ChoiceSkin(int selectSkin);
    // The catalogue entries of `type` (-1: any) not owned, in catalogue order.
    std::vector<SkinData> GetSkinDatasNotUnlocked(int type) const;
    // The catalogue entry of `id`, or nullptr.
    const SkinData* SkinDataOf(int id) const;

    void PlayCoinFX();
    void PlayCoinFX(Engine::Vector2 pos);  // home-canvas point, origin at its centre
    void PlayLiveFX();
    void PlayLiveFX(Engine::Vector2 pos);
    void FadeIn();
    void FadeOut();

    void GotoLevel(bool fadeOut);
    // Covers the screen and loads passed level `number` as the level select's replay
    // (Config::replayLevel): it stores only its best result and its win comes home. A
    // level not passed yet is refused; a refused load keeps the home screen usable.
    void ReplayLevel(int number);
    void ShowSkinPanel(int skinType, int selectSkin);
    // Opens the coins-for-a-video dialog; without one in the scene, the toast
    // kNotEnoughCoins says why nothing else happens.
    void ShowCoinByAdsPanel();
    void ShowDailyRewardPanel();
    void ShowSpinPanel();
    // The spin wheel's prize offer, then `showSpinCount` once it has closed.
    void ShowSpinMorePanel(const SpinItem& spinItem, std::function<void()> showSpinCount);
    // The spin bonus of milestone `spinMileStone`, reached at `count` spins of `max`.
    void ShowSpinBonusPanel(int count, int max, const SpinMileStone& spinMileStone);
    // The scene's spin wheel has usable data (false without a wheel). A placeholder panel
    // without the wheel's component counts as usable.
    bool SpinUsable() const;
    void ShowGetSkinPanel(int skinId);

    // This arrival comes from a level just passed (not a loss, a pause or a replay).
    bool arrivedFromAWin() const { return mArrivedFromAWin; }
    // True from step B of the arrival on: the buttons work.
    bool buttonsLive() const { return mButtonsLive; }
    // The build index or name the last GotoLevel asked for ("" before any).
    const std::string& requestedScene() const { return mRequestedScene; }

    // One panel that the arrival may open by itself: when `due` holds for the next level
    // to play, `open` opens it. AutomaticPanels() lists them in order of precedence; at
    // most one opens per arrival (the first that is due). A new one is one more entry.
    struct AutomaticPanel {
        const char* name;
        std::function<bool(MainPanel&, int next)> due;
        std::function<void(MainPanel&)> open;
    };
    static const std::vector<AutomaticPanel>& AutomaticPanels();
    // The daily reward can be claimed today (a scene's stand-in panel without a
    // calendar: not claimed yet, by the stored flag).
    bool DailyRewardDue();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OpenAutomaticPanel(int next);
    DailyRewardPanel* DailyReward() const;
    // The daily button shown while the calendar offers something, its marker while a
    // reward is due.
    void ShowDailyButton();
    Engine::Routine Arrival();
    Engine::Routine ShowStartAfter(float seconds);
    // `scene` empty: the stored level (or the replay of all levels passed).
    Engine::Routine LoadLevelAfter(float seconds, std::string scene);
    void ConnectButtons();
    void ShowStartFull();
    void StepCarousel(int delta);
    void SetModelsLooping(const std::string& animation);
    void ShowCoins(int coins);
    // Each model sets (or queues) its own end animation, drawn apart.
    void ModelsEndAnimation(bool queue);
    void PlayFx(ParticleGold* fx, Engine::Vector2 pos);
    void FadeTo(float from, float to);
    void ShowPanel(const Engine::Ref<Engine::GameObject>& panel);
    void RewardVideo(int rewardFor, std::function<void()> onSuccess);
    Engine::CanvasGroup* Group();

    bool mButtonsLive = false;
    bool mArrivedFromAWin = false;
    bool mLeaving = false;
    std::string mRequestedScene;
    Engine::Tween mFade;
    Engine::Tween mCoinCount;
    int mShownCoins = -1;     // the balance the counter shows (or counts to); -1 before any
    float mCountValue = 0.0f;
    int mCountUpdates = 0;
    static constexpr float kDailyLookInterval = 0.25f;  // real seconds between looks at the calendar
    float mNextDailyLook = 0.0f;
};
