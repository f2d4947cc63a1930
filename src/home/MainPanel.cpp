/*
 * Runs the home screen: it reads from Config how the last level went, dresses the screen for it
 * and leads on to a level or to another panel. Awake loads the skin catalogue; Start hides buttons
 * that lead nowhere and launches Arrival, which picks the skin on show, reveals the screen and
 * only after the fade connects the buttons and may open one panel by itself. Video rewards of
 * coins or lives change Config, save, redraw through ShowInfo and then play an effect. Leaving is
 * guarded by mLeaving, which is cleared again when a load is refused.
 */
#include "home/MainPanel.h"

#include <algorithm>
#include <utility>

#include "core/Config.h"
#include "core/JsonHelper.h"
#include "home/DailyRewardPanel.h"
#include "home/GetSkinPanel.h"
#include "home/GiftsPanel.h"
#include "home/ParticleGold.h"
#include "home/SkinCatalogue.h"
#include "home/SkinPanel.h"
#include "home/SpinBonusPanel.h"
#include "home/SpinMorePanel.h"
#include "home/SpinPanel.h"
#include "home/Toast.h"
#include "platform/anim/skeleton/SkeletonView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScreenFader.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "retention/RatePanel.h"
#include "services/AdsManager.h"
#include "ui/MyAlignment.h"
#include "ui/SimpleTMPButton.h"

using namespace Engine;

namespace {

// These helpers accept unset references, so the code below can name an object that a scene may
// lack without testing for it first.
void SetActive(const Ref<GameObject>& object, bool value) {
    if (GameObject* o = object.Get()) o->SetActive(value);
}

// For a reference to a component: the whole object that carries it is switched. A Ref<GameObject>
// still goes to the overload above, because a plain function is preferred to an equally good
// template.
template <typename T>
void SetActive(const Ref<T>& component, bool value) {
    if (T* c = component.Get()) c->gameObject()->SetActive(value);
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->text = text;
}

// A random entry of `names`, or `fallback` for an empty list.
const std::string& Pick(const std::vector<std::string>& names, const std::string& fallback) {
    // The result is a reference into one of the arguments, so a temporary must not be passed if
    // the result is kept.
    if (names.empty()) return fallback;
    // The size is given as the upper bound and the result is used as an index, so these calls
    // count on EasyRandom leaving the upper bound out.
    return names[static_cast<size_t>(Config::EasyRandom(0, static_cast<int>(names.size())))];
}

// Searching backwards from position 0 can only match at the start, so this is a prefix test:
// "Level 12" passes, "My Level 1" does not.
bool IsLevelName(const std::string& name) { return name.rfind("Level ", 0) == 0; }

}  // namespace

// ---- Creation ------------------------------------------------------------------------

void MainPanel::Awake() {
    // Claimed ahead of the early returns below, so Instance() finds the home screen even when the
    // catalogue cannot be used.
    Singleton::Claim(this);
    // The home screen is never paused; a level left from its pause menu may have
    // left the time scale at 0.
    Time::timeScale(1.0f);

    skinDatas.clear();
    if (skinDatasText.empty()) {
        Log::Error("MainPanel: no skin catalogue (skinDatasText) is set; skins cannot be chosen");
        return;
    }
    const std::string file = "data/" + skinDatasText.name() + ".json";
    std::string fault;
    // On a fault skinDatas stays empty: Start then hides btnSkin, SkinDataOf answers null for any
    // id, and the rest of the home screen goes on working.
    std::optional<std::vector<SkinData>> list = SkinCatalogue::Read(skinDatasText.text(), kSkinCount, fault);
    if (!list) {
        Log::Error("MainPanel: the skin catalogue " + file + " is not usable: " + fault + "; skins cannot be chosen");
        return;
    }
    skinDatas = std::move(*list);
}

void MainPanel::OnDestroy() {
    if (Config::onSkinUnlocked) Config::onSkinUnlocked = nullptr;
}

void MainPanel::Start() {
    // A skin unlocked anywhere on the home screen refreshes the counters and
    // markers.
    Ref<MainPanel> self(this);
    // The hook is static and can outlast this panel, so it holds a Ref and not `this`; OnDestroy
    // clears it.
    Config::onSkinUnlocked = [self] {
        if (MainPanel* panel = self.Get()) panel->ShowInfo();
    };
    // Panels that are not in this scene: their buttons would lead nowhere.
    if (!SpinUsable()) SetActive(btnSpin, false);
    if (!giftsPanel) SetActive(btnGifts, false);
    if (!levelSelectPanel) SetActive(btnLevels, false);
    if (!controlsPanel) SetActive(btnControls, false);
    ShowDailyButton();
    if (!skinPanel || skinDatas.empty()) SetActive(btnSkin, false);
    // Comes after the buttons above have been hidden. When ShowDailyButton later changes the row,
    // it aligns it again itself.
    if (Utilities::Components::MyAlignment* row = rowButtons.Get()) row->Align();
    StartCoroutine(Arrival());
}

// ---- Arrival ---------------------------------------------------------------------------

Routine MainPanel::Arrival() {
    // Step A.
    const std::string lastScene = Config::lastScene();
    const std::string currentScene = Config::currentScene();
    const int next = Config::currentSceneIndex();
    // Back from the level select's replay: nothing new was passed or lost.
    const bool fromReplay = Config::replayLevel() > 0;
    // Read above and cleared at once, so the mark serves a single arrival; left in place, the next
    // arrival would pass for a replay as well.
    Config::replayLevel(0);
    // The last scene being also the current one means that progress did not move. A replay is
    // counted with that case, so it gets no "completed" text, win sound or firework.
    const bool notPassLevel = fromReplay || lastScene == currentScene;
    mArrivedFromAWin = !notPassLevel;

    // -1 stands for skins of any type. The list is empty when all skins are owned or there is no
    // catalogue, and the player's own skin is then shown; otherwise a random locked one is put on
    // show.
    const std::vector<SkinData> locked = GetSkinDatasNotUnlocked(-1);
    if (locked.empty()) {
        ChoiceSkin(Config::currentSkin());
    } else {
        ChoiceSkin(locked[static_cast<size_t>(Config::EasyRandom(0, static_cast<int>(locked.size())))].id);
        for (const SkinData& e : locked) {
            // next - 1 is the last level passed: with level 8 to play, a locked skin of level 7 is
            // offered. Level 0 is ruled out, as it would match when next is 1. The first match
            // ends the search, so one skin at most is offered per arrival.
            if (!fromReplay && e.level != 0 && e.level == next - 1) {
                ShowGetSkinPanel(e.id);
                break;
            }
        }
    }

    // Which video reward is offered: lives while they run low, coins otherwise.
    const bool livesLow = Config::currentLives() < 3;
    // One of the two video buttons shows at a time: 2 lives offer lives, 3 lives offer coins.
    SetActive(btnLiveByAds, livesLow);
    SetActive(btnCoinByAds, !livesLow);

    ShowInfo();
    SetText(txtLastLevel, lastScene);

    // next / 2 is odd for levels 2, 3, 6, 7, 10, 11 and so on, so the offer can appear on two
    // levels out of every four, and then only while the coins of a win are stored and not yet
    // marked as taken.
    if ((next / 2) % 2 == 1 && Config::lastWinCoin() > 0 && !Config::getLastWinCoin()) {
        // The start button comes back in its plain look, but still names the level it
        // starts (the scene's label would otherwise read its placeholder).
        SetText(txtCurrentLevel, currentScene);
        SetActive(btnStart, false);
        SetText(txtLastWinCoin, std::to_string(Config::lastWinCoin()));
        SetActive(btnLastWinCoin, true);
        // Runs beside this coroutine: the reveal below does not wait for the start button to
        // return.
        StartCoroutine(ShowStartAfter(kLastWinHold));
    } else {
        ShowStartFull();
        SetActive(btnLastWinCoin, false);
    }

    // Three cases: lost, back without passing, and passed. A replay skips the first whatever
    // isLose() still holds, and lands in the second.
    if (notPassLevel && Config::isLose() && !fromReplay) {
        SetText(txtComplete, kFailed);
        SetModelsLooping(characterAnimLoseNames);
    } else if (notPassLevel) {
        SetText(txtComplete, "");
        SetModelsLooping(characterAnimIdleNames);
    } else {
        // The models are not animated here: they keep what ChoiceSkin gave them until the screen
        // is revealed, and step B then starts the win animation.
        SetText(txtComplete, kCompleted);
        if (!soundWins.empty())
            if (SoundManager* sound = SoundManager::Instance())
                sound->PlaySound(Pick(soundWins, soundWins.front()), gameObject()->transform().position());
        SetActive(firework, true);
    }

    ScreenFader::RevealChannel(FaderID, IntroFadeDuration, FadeTween);
    // This wait runs in scaled time, so it would never end at time scale 0; Awake has put the
    // scale back to 1.
    co_await WaitForSeconds(IntroFadeDuration);

    // Step B.
    if (!notPassLevel && !character1AnimStartNames.empty()) {
        // One index serves both lists, so that the two models play a matching pair. If the second
        // list is too short for it, the second model keeps its current animation.
        const size_t k = static_cast<size_t>(Config::EasyRandom(0, static_cast<int>(character1AnimStartNames.size())));
        SkeletonView* m1 = modelCharacter1.Get();
        SkeletonView* m2 = modelCharacter2.Get();
        if (m1) m1->SetAnimation(character1AnimStartNames[k], false);
        if (m2 && k < character2AnimStartNames.size()) m2->SetAnimation(character2AnimStartNames[k], false);
        const SkinData* e = SkinDataOf(currentSkin);
        if (!e || e->anim.empty()) {
            // Queued behind the start animation, which plays once; replacing it here would cut it
            // off before it was seen.
            ModelsEndAnimation(true);
        } else {
            if (m1) m1->AddAnimation(e->anim, true);
            if (m2) m2->AddAnimation(e->anim, true);
        }
    }

    // Left until after the fade, so presses during the reveal do nothing. It also sets
    // mButtonsLive, on which the counting up of coins and the regular look at the daily button
    // depend.
    ConnectButtons();
    SetText(txtCoinByAds, "+" + std::to_string(kCoinByAds));

    OpenAutomaticPanel(next);
}

// ---- Panels that open by themselves ----------------------------------------------------

const std::vector<MainPanel::AutomaticPanel>& MainPanel::AutomaticPanels() {
    // In order of precedence; the first whose condition holds opens, and no other.
    static const std::vector<AutomaticPanel> panels = {
        // First: its chance is this one arrival after a passed level, while the daily
        // reward waits for the next arrival of the run (it is due on every one until it
        // has opened once).
        {"rate prompt",
         [](MainPanel& home, int next) {
             return home.ratePanel && RatePanel::PromptDue(next, home.arrivedFromAWin());
         },
         [](MainPanel& home) {
             // A panel object without the RatePanel component is simply switched on instead.
             if (RatePanel* rate = home.ratePanel->GetComponent<RatePanel>()) {
                 rate->ShowPopup();
             } else {
                 home.ShowPanel(home.ratePanel);
             }
         }},
        {"daily reward",
         [](MainPanel& home, int next) {
             return home.dailyRewardPanel && !Config::dailyRewardOpened() && next >= Config::SHOW_DAILY_REWARD_LEVEL &&
                    home.DailyRewardDue();
         },
         [](MainPanel& home) {
             // Set on opening and not on claiming: a player who closes the panel without taking
             // the reward does not have it open by itself again in this run.
             Config::dailyRewardOpened(true);  // once per run
             home.ShowDailyRewardPanel();
         }},
        {"spin wheel",
         [](MainPanel& home, int next) {
             // An exact match, so the wheel opens by itself only while that one level is the next
             // to play; at other times it is opened by its button.
             if (!home.SpinUsable() || next != Config::SHOW_SPIN_LEVEL) return false;
             AdsManager* ads = AdsManager::Instance();
             // Without a free spin or a loaded video there would be no spin to offer on opening.
             return Config::IsSpinFree() || (ads && ads->IsRewardAd_Loaded());
         },
         [](MainPanel& home) { home.ShowSpinPanel(); }},
    };
    return panels;
}

void MainPanel::OpenAutomaticPanel(int next) {
    for (const AutomaticPanel& panel : AutomaticPanels()) {
        if (!panel.due(*this, next)) continue;
        Log::Debug(std::string("MainPanel: opening the ") + panel.name + " by itself");
        panel.open(*this);
        return;
    }
}

// Null has two meanings, no panel at all or a panel without the calendar component; callers tell
// them apart by looking at dailyRewardPanel itself.
DailyRewardPanel* MainPanel::DailyReward() const {
    GameObject* panel = dailyRewardPanel.Get();
    return panel ? panel->GetComponent<DailyRewardPanel>() : nullptr;
}

bool MainPanel::DailyRewardDue() {
    // A stand-in panel without the calendar goes by the stored flag alone.
    if (DailyRewardPanel* daily = DailyReward()) return daily->RewardDue();
    return !Config::dailyRewardClaimed();
}

void MainPanel::ShowDailyButton() {
    DailyRewardPanel* daily = DailyReward();
    // No calendar, or every day of it claimed: the button would open nothing.
    const bool offers = dailyRewardPanel && (!daily || (daily->Days() && !daily->Exhausted()));
    Button* button = btnDailyReward.Get();
    // Noted before the change, so that the row is laid out again when the button comes or goes.
    // This matters because Update calls here over and over.
    const bool was = button && button->gameObject()->activeSelf();
    SetActive(btnDailyReward, offers);
    SetActive(imgDailyNoti, offers && DailyRewardDue());
    if (was != offers)
        if (Utilities::Components::MyAlignment* row = rowButtons.Get()) row->Align();
}

Routine MainPanel::ShowStartAfter(float seconds) {
    co_await WaitForSeconds(seconds);
    SetActive(btnStart, true);
}

void MainPanel::ShowStartFull() {
    SetText(txtCurrentLevel, Config::currentScene());
    if (Button* start = btnStart.Get()) {
        if (UIImage* background = start->gameObject()->GetComponentInParent<UIImage>()) background->enabled(true);
        // The child is found by its place, so the object to switch on has to stay the first child
        // of the start button.
        const auto& children = start->gameObject()->transform().children();
        if (!children.empty()) children.front()->gameObject()->SetActive(true);
        start->gameObject()->SetActive(true);
    }
}

// ---- Counters and markers ----------------------------------------------------------------

void MainPanel::ShowInfo() {
    // The values are read from Config at each call, so callers change Config first and call this
    // afterwards; it is also what runs when a skin is unlocked.
    SetText(txtLiveCount, std::to_string(Config::currentLives()));
    ShowCoins(Config::currentCoins());
    SetActive(imgSpinNoti, SpinUsable() && Config::IsSpinFree());

    const int coins = Config::currentCoins();
    // The price rises by the same step each time: with unlockSkinCount() at 3 it is
    // UNLOCK_SKIN_COST plus three times UNLOCK_SKIN_COST_MORE.
    const int price = Config::UNLOCK_SKIN_COST + Config::UNLOCK_SKIN_COST_MORE * Config::unlockSkinCount();
    const int next = Config::currentSceneIndex();
    bool noti = false;
    for (const SkinData& e : skinDatas) {
        if (Config::GetUnlockSkin(e.id)) continue;
        // One locked skin within reach is enough: type 3 by the coins held, type 2 by having
        // passed its level. With level 8 to play, a type 2 skin of level 7 lights the marker and
        // one of level 8 does not. Other types do not light it.
        if ((e.type == 3 && coins > price) || (e.type == 2 && e.level < next)) {
            noti = true;
            break;
        }
    }
    SetActive(imgSkinNoti, noti);
    SetActive(imgSkinNormal, !noti);
    ShowDailyButton();
}

void MainPanel::ShowCoins(int coins) {
    Text* label = txtCoin.Get();
    if (!label) return;
    // Only a gain seen after the arrival is counted up. A loss, an unchanged amount and the
    // amounts set while the screen is still being revealed are written at once.
    const bool countUp = mButtonsLive && mShownCoins >= 0 && coins > mShownCoins;
    // Stopped in both cases, or a count still running would write its old amounts over the new
    // one.
    mCoinCount.Kill();
    if (!countUp) {
        mShownCoins = coins;
        label->text = Config::ToKKKString(coins);
        return;
    }
    // mShownCoins jumps to the goal at once while mCountValue follows the number on screen. A
    // second gain during a count therefore starts from the first goal: going from 100 to 150 and
    // then getting 180 midway, the label goes on from 150.
    mCountValue = static_cast<float>(mShownCoins);
    mShownCoins = coins;
    mCountUpdates = 0;
    mCoinCount = Tweens::To(
                     label, [this] { return mCountValue; },
                     [this, label](float v) {
                         // The value is cut to a whole number at each step, and a float is exact
                         // for whole numbers only up to 16777216, so OnComplete writes the amount
                         // once more from the integer.
                         mCountValue = v;
                         label->text = Config::ToKKKString(static_cast<int>(v));
                         // About twenty ticks a second, not one a frame.
                         if (mCountUpdates++ % 3 == 0 && !soundCount.empty())
                             if (SoundManager* sound = SoundManager::Instance())
                                 sound->PlaySound(soundCount, gameObject()->transform().position(), false, 0.6f);
                     },
                     static_cast<float>(coins), kCountSeconds)
                     .SetEase(Ease::OutQuad)
                     .OnComplete([this, label, coins] { label->text = Config::ToKKKString(coins); });
}

std::vector<SkinData> MainPanel::GetSkinDatasNotUnlocked(int type) const {
    // Holds copies, so callers are not affected if skinDatas changes later.
    std::vector<SkinData> out;
    for (const SkinData& e : skinDatas)
        if ((type == -1 || e.type == type) && !Config::GetUnlockSkin(e.id)) out.push_back(e);
    return out;
}

const SkinData* MainPanel::SkinDataOf(int id) const {
    // The id doubles as the position in the list, so the catalogue has to be in id order without
    // gaps. The test also covers an empty catalogue.
    if (id < 0 || id >= static_cast<int>(skinDatas.size())) return nullptr;
    return &skinDatas[static_cast<size_t>(id)];
}

// ---- Carousel --------------------------------------------------------------------------

void MainPanel::ChoiceSkin(int selectSkin) {
    // Wraps at both ends. In C++ % keeps the sign, so one modulo is not enough for a step back
    // from 0: if kSkinCount were 20, -1 would stay -1, then become 19 after the addition, while 20
    // becomes 0.
    currentSkin = ((selectSkin % kSkinCount) + kSkinCount) % kSkinCount;
    const SkinData* e = SkinDataOf(currentSkin);
    // Type 1 skins can be used without being unlocked. With no catalogue entry, only the stored
    // unlock counts.
    const bool usable = Config::GetUnlockSkin(currentSkin) || (e && e->type == 1);
    if (usable) {
        SetActive(btnTrySkin, false);
        SetActive(btnBuySkin, false);
        // Nothing to select when the skin on show is the one already in use.
        SetActive(btnSelectSkin, currentSkin != Config::currentSkin());
    } else {
        SetActive(btnTrySkin, true);
        // The collection is where a locked skin is got; without it there is no way.
        SetActive(btnBuySkin, skinPanel && e);
        SetActive(btnSelectSkin, false);
    }
    const std::string id = std::to_string(currentSkin);
    if (SkeletonView* m = modelCharacter1.Get()) {
        // Skin names are made from the id and the model's number: id 7 is "7_1" on the first model
        // and "7_2" on the second.
        m->SetSkin(id + "_1");
        // The pose is reset after the skin is changed and before an animation is set further down,
        // so the animation starts from the new skin's setup pose.
        m->SetToSetupPose();
    }
    if (SkeletonView* m = modelCharacter2.Get()) {
        m->SetSkin(id + "_2");
        m->SetToSetupPose();
    }
    if (!e || e->anim.empty())
        ModelsEndAnimation(false);
    else
        SetModelsLooping(e->anim);
}

void MainPanel::StepCarousel(int delta) { ChoiceSkin(currentSkin + delta); }

void MainPanel::SetModelsLooping(const std::string& animation) {
    if (SkeletonView* m = modelCharacter1.Get()) m->SetAnimation(animation, true);
    if (SkeletonView* m = modelCharacter2.Get()) m->SetAnimation(animation, true);
}

void MainPanel::ModelsEndAnimation(bool queue) {
    const std::pair<SkeletonView*, const std::vector<std::string>*> models[] = {
        {modelCharacter1.Get(), &character1AnimEndNames}, {modelCharacter2.Get(), &character2AnimEndNames}};
    for (const auto& [model, names] : models) {
        if (!model) continue;
        // characterAnimIdleNames is a single name in spite of its plural; it stands in when a
        // model's list is empty. Each model draws for itself, so the two may end on different
        // animations.
        const std::string& name = Pick(*names, characterAnimIdleNames);
        if (queue)
            model->AddAnimation(name, true);
        else
            model->SetAnimation(name, true);
    }
}

// ---- Buttons -----------------------------------------------------------------------------

void MainPanel::RewardVideo(int rewardFor, std::function<void()> onSuccess) {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    Ref<MainPanel> self(this);
    ads->ShowRewardAd_CallBack(static_cast<AdsManager::RewardFor>(rewardFor),
                               [self, onSuccess = std::move(onSuccess)](AdsManager::ADS_CALLBACK_STATE state) {
                                   // The video may end after the home screen is gone, and the
                                   // reward functions passed in capture the panel as `this`.
                                   // Testing `self` first keeps them from running on a destroyed
                                   // panel. Any state other than SUCCESS gives nothing and shows
                                   // nothing here.
                                   if (state == AdsManager::ADS_CALLBACK_STATE::SUCCESS && self) onSuccess();
                               },
                               {});
}

void MainPanel::ConnectButtons() {
    // Listeners add up, so a second pass would make one press step the carousel twice or ask for
    // two videos.
    if (mButtonsLive) return;
    mButtonsLive = true;
    Log::Debug("MainPanel: buttons live");
    using RF = AdsManager::RewardFor;
    auto on = [](const Ref<Button>& button, std::function<void()> action) {
        if (Button* b = button.Get()) b->AddListener(std::move(action));
    };
    on(btnPre, [this] { StepCarousel(-1); });
    on(btnNext, [this] { StepCarousel(+1); });
    on(btnStart, [this] { GotoLevel(true); });
    on(btnLastWinCoin, [this] {
        RewardVideo(static_cast<int>(RF::AddLastWinCoin), [this] {
            ShowStartFull();
            SetActive(btnLastWinCoin, false);
            // The order counts: the coins are added before the stored amount is set to 0, and the
            // save follows once the amount is cleared and marked as taken, so the saved state
            // cannot offer the same coins again.
            Config::AddCoins(Config::lastWinCoin());
            Config::lastWinCoin(0);
            Config::getLastWinCoin(true);
            Config::SaveGame();
            ShowInfo();
            PlayCoinFX();
        });
    });
    on(btnSelectSkin, [this] {
        // The member currentSkin is the skin on show in the carousel, the one in Config is the
        // skin in use; this is where the first becomes the second.
        Config::currentSkin(currentSkin);
        Config::SaveGame();
        SetActive(btnSelectSkin, false);
    });
    on(btnTrySkin, [this] {
        RewardVideo(static_cast<int>(RF::TrySkin), [this] {
            // The trial is noted under an index of its own, apart from the skin in use, and
            // nothing is unlocked here. The level then starts as with the play button.
            Config::skinTryIndex(currentSkin);
            GotoLevel(true);
        });
    });
    on(btnBuySkin, [this] {
        const SkinData* e = SkinDataOf(currentSkin);
        // The type chooses the part of the collection to open on. ChoiceSkin hides this button for
        // a skin without an entry, so the 1 is a fallback.
        ShowSkinPanel(e ? e->type : 1, currentSkin);
    });
    on(btnSpin, [this] { ShowSpinPanel(); });
    on(btnGifts, [this] {
        // Switched on first, filled second: the panels here that have an Init or a Refresh are
        // opened in this order.
        ShowPanel(giftsPanel);
        if (GameObject* panel = giftsPanel.Get())
            if (GiftsPanel* gifts = panel->GetComponent<GiftsPanel>()) gifts->Init();
    });
    on(btnSkin, [this] {
        if (SkinPanel* panel = skinPanel.Get()) {
            panel->gameObject()->SetActive(true);
            panel->Refresh();
        }
    });
    on(btnDailyReward, [this] { ShowDailyRewardPanel(); });
    on(btnLevels, [this] { ShowPanel(levelSelectPanel); });
    on(btnControls, [this] { ShowPanel(controlsPanel); });
    on(btnLiveByAds, [this] {
        RewardVideo(static_cast<int>(RF::AddLive), [this] {
            // The coin video takes the place of the lives video, however many lives there are now;
            // the next arrival chooses between them afresh.
            SetActive(btnLiveByAds, false);
            SetActive(btnCoinByAds, true);
            Config::AddLives(kLiveByAds);
            Config::SaveGame();
            ShowInfo();
            PlayLiveFX();
        });
    });
    on(btnCoinByAds, [this] {
        RewardVideo(static_cast<int>(RF::AddCoin), [this] {
            // No other offer follows, so this reward can be had once per visit.
            SetActive(btnCoinByAds, false);
            Config::AddCoins(kCoinByAds);
            Config::SaveGame();
            ShowInfo();
            PlayCoinFX();
        });
    });
}

// ---- Effects and fades -------------------------------------------------------------------

void MainPanel::PlayCoinFX() { PlayCoinFX(kFxPosition); }
void MainPanel::PlayCoinFX(Vector2 pos) { PlayFx(particleGold.Get(), pos); }
void MainPanel::PlayLiveFX() { PlayLiveFX(kFxPosition); }
void MainPanel::PlayLiveFX(Vector2 pos) { PlayFx(particleLive.Get(), pos); }

void MainPanel::PlayFx(ParticleGold* fx, Vector2 pos) {
    if (!fx) return;
    // Callers give only x and y; the depth is the same for both effects. The position is local, so
    // it is relative to the effect's parent.
    fx->gameObject()->transform().localPosition(Vector3{pos.x, pos.y, kFxDepth});
    fx->gameObject()->SetActive(true);
    fx->Play();
}

CanvasGroup* MainPanel::Group() {
    // The reference set in the data comes first; a CanvasGroup on the panel's own object is the
    // fallback.
    if (CanvasGroup* g = canvasGroup.Get()) return g;
    return gameObject()->GetComponent<CanvasGroup>();
}

void MainPanel::FadeIn() { FadeTo(0.0f, 1.0f); }

void MainPanel::FadeOut() {
    // A panel opened by a button press is heard by that press's click; the opening sound
    // is for a panel that opens by itself (on arrival, after a spin).
    if (!soundPanelOpen.empty() && !Utilities::Components::JustButton::InSoundedClick())
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySound(soundPanelOpen, gameObject()->transform().position());
    FadeTo(1.0f, 0.0f);
}

void MainPanel::FadeTo(float from, float to) {
    CanvasGroup* g = Group();
    if (!g) return;
    // Two fades running at once would both write the alpha. The new one starts at `from` and not
    // at the current alpha, so interrupting a fade makes the screen jump to that value.
    mFade.Kill();
    g->alpha = from;
    // A faded-out home screen takes no pointers: only the panel over it does.
    g->blocksRaycasts = to > 0.0f;
    // Input is switched at the start of the fade: a screen fading in can be pressed at once, one
    // fading out no longer.
    g->interactable = to > 0.0f;
    mFade = Tweens::To(
                g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, kPanelFade)
                .SetEase(Ease::Linear);
}

// ---- Panels ------------------------------------------------------------------------------

void MainPanel::ShowPanel(const Ref<GameObject>& panel) {
    if (GameObject* p = panel.Get()) p->SetActive(true);
}

void MainPanel::ShowSkinPanel(int skinType, int selectSkin) {
    SkinPanel* panel = skinPanel.Get();
    if (!panel) return;
    panel->gameObject()->SetActive(true);
    panel->Refresh(skinType, selectSkin);
}

void MainPanel::ShowCoinByAdsPanel() {
    if (coinByAdsPanel) ShowPanel(coinByAdsPanel);
    else if (Toast* toast = Toast::Instance()) toast->ShowInfo(kNotEnoughCoins);
}
void MainPanel::ShowDailyRewardPanel() { ShowPanel(dailyRewardPanel); }

void MainPanel::Update() {
    // The daily button and its marker follow the calendar (a claim, midnight passing);
    // a few looks a second are plenty.
    if (!mButtonsLive || Time::unscaledTime() < mNextDailyLook) return;
    // Counted in unscaled time, so the looks go on even when the time scale is 0.
    mNextDailyLook = Time::unscaledTime() + kDailyLookInterval;
    ShowDailyButton();
}

bool MainPanel::SpinUsable() const {
    GameObject* panel = spinPanel.Get();
    if (!panel) return false;
    SpinPanel* wheel = panel->GetComponent<SpinPanel>();
    // A panel without the wheel component counts as usable; with one, the wheel decides.
    return !wheel || wheel->Usable();
}

void MainPanel::ShowSpinMorePanel(const SpinItem& spinItem, std::function<void()> showSpinCount) {
    GameObject* panel = spinMorePanel.Get();
    SpinMorePanel* more = panel ? panel->GetComponent<SpinMorePanel>() : nullptr;
    if (!more) {
        // No prize offer in the scene: the prize is not lost, it is paid once.
        if (spinItem.type == 1) Config::AddCoins(spinItem.value);
        if (spinItem.type == 2) Config::AddLives(spinItem.value);
        Config::SaveGame();
        ShowInfo();
        // No panel takes the callback over on this path, so it is called here, after the payment
        // is saved and drawn.
        if (showSpinCount) showSpinCount();
        return;
    }
    panel->SetActive(true);
    more->Init(spinItem, std::move(showSpinCount));
}

void MainPanel::ShowSpinBonusPanel(int count, int max, const SpinMileStone& spinMileStone) {
    GameObject* panel = spinBonusPanel.Get();
    SpinBonusPanel* bonus = panel ? panel->GetComponent<SpinBonusPanel>() : nullptr;
    if (!bonus) return;
    panel->SetActive(true);
    bonus->Init(count, max, spinMileStone);
}

void MainPanel::ShowSpinPanel() {
    if (!SpinUsable()) return;
    // Put out as soon as the wheel opens; the next ShowInfo lights it again if a spin is still
    // free.
    SetActive(imgSpinNoti, false);
    ShowPanel(spinPanel);
}

void MainPanel::ShowGetSkinPanel(int skinId) {
    GetSkinPanel* panel = getSkinPanel.Get();
    AdsManager* ads = AdsManager::Instance();
    // The offer is made only when a video is ready to be watched, and is otherwise left out
    // without a message.
    if (!panel || !ads || !ads->IsRewardAd_Loaded()) return;
    panel->gameObject()->SetActive(true);
    panel->Init(skinId);
}

// ---- Leaving -------------------------------------------------------------------------------

void MainPanel::GotoLevel(bool fadeOut) {
    // A second press during the fade would start a second load. The flag stays set until the scene
    // is gone or the load is refused.
    if (mLeaving) return;
    mLeaving = true;
    if (fadeOut) ScreenFader::CoverChannel(FaderID, OutroFadeDuration, FadeTween);
    // The wait is as long as the fade, so the load begins on a covered screen. Without the fade
    // the same time passes. The empty name asks for the level to play.
    StartCoroutine(LoadLevelAfter(OutroFadeDuration, ""));
}

void MainPanel::ReplayLevel(int number) {
    // Only passed levels can be replayed: with level 8 to play, 1 to 7 are accepted.
    if (mLeaving || number < 1 || number >= Config::currentSceneIndex()) return;
    mLeaving = true;
    // Noted before the scene changes, so that the next arrival knows it comes from a replay.
    // LoadLevelAfter takes it back if the load is refused.
    Config::replayLevel(number);
    ScreenFader::CoverChannel(FaderID, OutroFadeDuration, FadeTween);
    StartCoroutine(LoadLevelAfter(OutroFadeDuration, "Level " + std::to_string(number)));
}

Routine MainPanel::LoadLevelAfter(float seconds, std::string scene) {
    // A scaled wait would never end at time scale 0, so that case waits in real time.
    if (Time::timeScale() > 0.0f)
        co_await WaitForSeconds(seconds);
    else
        co_await WaitForSecondsRealtime(seconds);

    if (!scene.empty()) {
        mRequestedScene = scene;
        if (SceneManager::LoadScene(scene)) {
            Log::Debug("MainPanel: replaying \"" + scene + "\"");
            co_return;
        }
        Config::replayLevel(0);
        Log::Error("MainPanel: the level \"" + scene + "\" cannot be loaded; staying home");
        ScreenFader::RevealChannel(FaderID, IntroFadeDuration, FadeTween);
        mLeaving = false;
        co_return;
    }

    const int index = Config::currentSceneIndex();
    const int count = SceneManager::sceneCountInBuildSettings();
    bool loaded = false;
    // With 42 scenes in the build list, index 40 still goes to the current scene by name and 41
    // comes here.
    if (index > count - 2) {
        // Every level is passed: replay one of the last levels. Only build indexes
        // that hold a level are drawn, so a short build list never lands on the
        // splash, the home screen or past its end.
        std::vector<int> levels;
        const std::vector<std::string>& build = SceneManager::BuildList();
        // If kReplayLevels were 10, index 41 would look at build indexes 31 to 40. The max keeps
        // the start off negative indexes, and `i < count` keeps an index beyond the list from
        // reading past its end.
        for (int i = std::max(0, index - kReplayLevels); i < index && i < count; ++i)
            if (IsLevelName(build[static_cast<size_t>(i)])) levels.push_back(i);
        // When that stretch holds no level, the whole list is searched. If there is none there
        // either, nothing is loaded and the refusal below brings the home screen back.
        if (levels.empty())
            for (int i = 0; i < count; ++i)
                if (IsLevelName(build[static_cast<size_t>(i)])) levels.push_back(i);
        if (!levels.empty()) {
            const int pick = levels[static_cast<size_t>(Config::EasyRandom(0, static_cast<int>(levels.size())))];
            mRequestedScene = build[static_cast<size_t>(pick)];
            loaded = SceneManager::LoadScene(pick);
            // Set only once a level is on its way: a refused load changes nothing
            // stored.
            if (loaded) Config::maxLevel(true);
        }
    } else {
        mRequestedScene = Config::currentScene();
        loaded = SceneManager::LoadScene(mRequestedScene);
    }
    if (loaded) Log::Debug("MainPanel: going to \"" + mRequestedScene + "\"");
    // Undoes the leaving: the screen is uncovered again and mLeaving cleared, so the player can
    // press once more.
    if (!loaded) {
        Log::Error("MainPanel: the level \"" + mRequestedScene + "\" cannot be loaded; staying home");
        ScreenFader::RevealChannel(FaderID, IntroFadeDuration, FadeTween);
        mLeaving = false;
    }
}

STICKDUO_COMPONENT(MainPanel) {
    type.Field(FIELD(IntroFadeDuration))
        .Field(FIELD(OutroFadeDuration))
        .Field(FIELD(FaderID))
        .Field(FIELD(FadeTween))
        .Field(FIELD(txtLiveCount))
        .Field(FIELD(txtCoin))
        .Field(FIELD(txtLastLevel))
        .Field(FIELD(txtComplete))
        .Field(FIELD(txtCurrentLevel))
        .Field(FIELD(txtLastWinCoin))
        .Field(FIELD(txtCoinByAds))
        .Field(FIELD(character1AnimStartNames))
        .Field(FIELD(character2AnimStartNames))
        .Field(FIELD(character1AnimEndNames))
        .Field(FIELD(character2AnimEndNames))
        .Field(FIELD(characterAnimIdleNames))
        .Field(FIELD(characterAnimLoseNames))
        .Field(FIELD(modelCharacter1))
        .Field(FIELD(modelCharacter2))
        .Field(FIELD(soundWins))
        .Field(FIELD(soundCount))
        .Field(FIELD(soundPanelOpen))
        .Field(FIELD(firework))
        .Field(FIELD(btnPre))
        .Field(FIELD(btnNext))
        .Field(FIELD(btnStart))
        .Field(FIELD(btnLastWinCoin))
        .Field(FIELD(btnBuySkin))
        .Field(FIELD(btnTrySkin))
        .Field(FIELD(btnSelectSkin))
        .Field(FIELD(btnSpin))
        .Field(FIELD(btnGifts))
        .Field(FIELD(btnSkin))
        .Field(FIELD(btnLiveByAds))
        .Field(FIELD(btnCoinByAds))
        .Field(FIELD(btnDailyReward))
        .Field(FIELD(imgSpinNoti))
        .Field(FIELD(imgDailyNoti))
        .Field(FIELD(imgSkinNoti))
        .Field(FIELD(imgSkinNormal))
        .Field(FIELD(rowButtons))
        .Field(FIELD(skinPanel))
        .Field(FIELD(getSkinPanel))
        .Field(FIELD(giftsPanel))
        .Field(FIELD(dailyRewardPanel))
        .Field(FIELD(spinPanel))
        .Field(FIELD(spinMorePanel))
        .Field(FIELD(spinBonusPanel))
        .Field(FIELD(ratePanel))
        .Field(FIELD(coinByAdsPanel))
        .Field(FIELD(levelSelectPanel))
        .Field(FIELD(btnLevels))
        .Field(FIELD(controlsPanel))
        .Field(FIELD(btnControls))
        .Field(FIELD(particleGold))
        .Field(FIELD(particleLive))
        .Field(FIELD(skinDatasText))
        .Field(FIELD(canvasGroup));
}
