/*
 * Runs the home screen's spin wheel: checks its two data tables, counts down to the free spin,
 * draws and turns to a slot, and passes the prize on. OnEnable must find Usable true before
 * anything reads the tables; the first such opening wires the buttons and takes the clock readings
 * that RemainingSeconds works from. SpinFree and SpinAds both end in StartTurn, which draws the
 * slot and starts IESpin as a coroutine. While mTurning is set, Update only plays ticks, and new
 * spins and Close are refused. When the prize panel closes, ShowSpinCount moves the milestone bar
 * and may open the bonus.
 */
#include "home/SpinPanel.h"

#include <algorithm>
#include <cmath>

#include "core/Config.h"
#include "core/Randomize.h"
#include "core/TimeHelper.h"
#include "home/LockScreen.h"
#include "home/MainPanel.h"
#include "home/SpinTable.h"
#include "home/SpinUIItem.h"
#include "platform/anim/skeleton/SkeletonView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "services/AdsManager.h"
#include "ui/SimpleTMPButton.h"

using Engine::Log;

namespace {

// Shows or hides the object behind a reference and ignores an unset one. A GameObject is switched
// directly, while a component is switched through the object it sits on, so the two cases need
// separate branches at compile time.
template <typename T>
void SpinShow(const Engine::Ref<T>& ref, bool shown) {
    if constexpr (std::is_same_v<T, Engine::GameObject>) {
        if (Engine::GameObject* o = ref.Get()) o->SetActive(shown);
    } else {
        if (T* c = ref.Get()) c->gameObject()->SetActive(shown);
    }
}

void SpinSetText(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* t = label.Get()) t->text = text;
}

// Prize types count from 1 and the list from 0, so type 3 reads byType[2]. A type outside the list
// gives an empty name, held in a static so that the returned reference stays valid.
const std::string& SpinSpriteOf(const std::vector<std::string>& byType, int type) {
    static const std::string none;
    if (type < 1 || type > static_cast<int>(byType.size())) return none;
    return byType[static_cast<size_t>(type - 1)];
}

// Builds the file name used in error messages only; the text itself comes from the asset. An unset
// asset gives "data/?.json".
std::string SpinFileOf(const Engine::TextAsset& asset) {
    return "data/" + (asset.empty() ? std::string("?") : asset.name()) + ".json";
}

}  // namespace

// ---- Rules ----------------------------------------------------------------------------

int SpinPanel::TurnAngle(int n, int cur, int t) {
    // With 8 slots s is -45. From slot 2 to 5 the wheel turns -45 * 3 = -135; from slot 6 to 1 it
    // goes on past slot 0, -45 * (8 + 1 - 6) = -135. The result is never positive, so the wheel
    // does not run backwards. The first test keeps n = 0 out of the division.
    if (n <= 0) return -360;
    const int s = -360 / n;  // truncated toward zero
    if (cur < t) return s * (t - cur);
    if (t < cur) return s * (n + t - cur);
    return -360;
}

// Adds the interval to the last free spin and takes off the clock reading at startTime and the
// whole seconds since. With an interval of 28800, a spin taken 3600 s before the reading leaves
// 25200 at first and 25190 ten seconds later. Anything overdue becomes -1, and the upper bound
// keeps the result within an int. Zero already counts as due: SpinFree only refuses values above
// 0.
int SpinPanel::RemainingSeconds() const {
    const long long passed = static_cast<long long>(std::trunc(Engine::Time::unscaledTime() - mainPanelTime));
    const long long left = static_cast<long long>(lastSpinFree) - startTime - passed + Config::kFreeSpinInterval;
    return static_cast<int>(std::clamp<long long>(left, -1, 1LL << 30));
}

// Tries the tables once and remembers the outcome. In the chain each check runs only if the ones
// before it passed, and the parsers write the reason into error themselves, which is why two
// branches are empty.
bool SpinPanel::Usable() {
    if (mTried) return mUsable;
    mTried = true;
    std::string error;
    const std::string itemsFile = SpinFileOf(spinItemsText), stonesFile = SpinFileOf(spinMileStonesText);
    std::optional<std::vector<SpinItem>> items;
    std::optional<std::vector<SpinMileStone>> stones;
    if (spinItemsText.empty())
        error = "no slots are set (spinItemsText)";
    else if (spinMileStonesText.empty())
        error = "no milestones are set (spinMileStonesText)";
    else if (!(items = SpinTable::ParseItems(spinItemsText.text(), itemsFile, error)))
        ;
    else if (!(stones = SpinTable::ParseMileStones(spinMileStonesText.text(), stonesFile, error)))
        ;
    else if (items->size() != spinUIItems.size())
        error = itemsFile + ": has " + std::to_string(items->size()) + " slots; the wheel shows " +
                std::to_string(spinUIItems.size());
    if (!error.empty()) {
        Log::Error("SpinPanel: the spin wheel cannot be used: " + error + "; the spin wheel is off");
        return false;
    }
    // The tables are stored only after both have parsed and the slot count matches the wheel.
    // Later code relies on this: spinItems and spinUIItems can share an index, and spinMileStones
    // is not empty.
    spinItems = std::move(*items);
    spinMileStones = std::move(*stones);
    mUsable = true;
    return true;
}

// ---- Opening and closing --------------------------------------------------------------

void SpinPanel::OnEnable() {
    mClosing = false;
    if (!Usable()) {
        // Opened without usable data (by a stray call): it closes again on its first frame.
        mCloseNow = true;
        return;
    }
    // Clears the day's counters before anything on the panel reads them.
    Config::ChecNewDay();
    if (auto* g = GetComponent<Engine::CanvasGroup>()) {
        mFade.Kill();
        g->alpha = 0.0f;
        g->blocksRaycasts = true;
        mFade = Engine::Tweens::To(g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 1.0f, kFade)
                    .SetEase(Engine::Ease::Linear);
    }
    if (MainPanel* home = MainPanel::Instance()) home->FadeOut();
    ShowModels();
    if (!mInitialized) FirstOpening();
    // -2 is a value SetCountdown never stores itself, so the direct Update call below redraws the
    // countdown and buttons at once, whatever they showed when the panel was last open.
    mShownRemaining = -2;
    Update();
}

void SpinPanel::OnDisable() {
    mFade.Kill();
    // Hidden mid-turn (a scene going away, a stray call): the lock goes with it.
    if (mLocked) {
        mLocked = false;
        if (LockScreen* lock = LockScreen::Instance()) lock->Hide();
    }
    // A turn cut short is tidied up here because IESpin would otherwise do it at its end.
    // SpinFree, SpinAds and Close all return while mTurning is set, so a flag left on would block
    // them at the next opening, and the stickmen would stay frozen at time scale 0.
    if (mTurning) {
        mTurning = false;
        mTurn.Kill(true);
        for (Engine::SkeletonView* model : {modelCharacter1.Get(), modelCharacter2.Get()})
            if (model) model->timeScale = 1.0f;
    }
    // Close has already faded the home screen in and sets mClosing to say so. An unusable panel
    // never faded it out. Only a panel hidden some other way, and not being destroyed, has to
    // bring it back here.
    if (!mClosing && mUsable && !gameObject()->IsDestroying())
        if (MainPanel* home = MainPanel::Instance()) home->FadeIn();
    mClosing = false;
}

void SpinPanel::ShowModels() {
    // One draw serves both stickmen, so they wear the two halves of the same pair: 7 gives "7_1"
    // and "7_2".
    const int k = Config::EasyRandom(1, MainPanel::kSkinCount);
    const std::pair<Engine::SkeletonView*, const char*> models[] = {{modelCharacter1.Get(), "_1"},
                                                                     {modelCharacter2.Get(), "_2"}};
    for (const auto& [model, suffix] : models) {
        if (!model) continue;
        // Close switches these objects off, so they have to be switched on again at each opening.
        model->gameObject()->SetActive(true);
        model->Initialize();
        model->SetSkin(std::to_string(k) + suffix);
        model->SetToSetupPose();
        model->SetAnimation("idle", true);
    }
}

// Runs once per panel object, since a second run would add the button listeners again.
// lastSpinFree, startTime and mainPanelTime are taken together because RemainingSeconds combines
// all three.
void SpinPanel::FirstOpening() {
    mInitialized = true;
    lastSpinFree = Config::lastSpinFree();
    startTime = Config::Epoch2021Seconds();
    mainPanelTime = Engine::Time::unscaledTime();
    // The buttons are part of the panel: they never outlive `this`.
    auto on = [](const Engine::Ref<Button>& button, std::function<void()> action) {
        if (Button* b = button.Get()) b->AddListener(std::move(action));
    };
    on(btnBack, [this] { Close(); });
    on(btnSpinAds, [this] { SpinAds(); });
    on(btnSpinFree, [this] { SpinFree(); });
    for (size_t i = 0; i < spinItems.size(); ++i)
        if (SpinUIItem* item = spinUIItems[i].Get()) item->Init(spinItems[i]);

    // The milestones sit along the bar where the marker stands at their count.
    const int last = spinMileStones.back().id;
    auto* barRect = imgSpinCountBar ? imgSpinCountBar->GetComponent<Engine::RectTransform>() : nullptr;
    const float w = barRect ? barRect->size().x : 0.0f;
    for (size_t i = 0; i < spinMileStones.size(); ++i) {
        const SpinMileStone& stone = spinMileStones[i];
        // Only the first reward of a milestone is pictured on the bar. The table reader refuses an
        // empty reward list, so front() is valid.
        const RewardInfo& r = stone.rewards.front();
        if (i < imgMileStoneIcons.size())
            if (Engine::UIImage* icon = imgMileStoneIcons[i].Get()) {
                icon->spriteName = SpinSpriteOf(imgMileStoneRewards, r.type);
                if (auto* holder = icon->transform().parent())
                    if (auto* rect = holder->gameObject()->GetComponent<Engine::RectTransform>()) {
                        // The marker stops at kShownSpinCountCap, so a milestone at 25 is placed
                        // at 20. With a bar 380 wide and a last milestone of 20, one step is 380 /
                        // 19 = 20, and milestone 10 sits at x = 200. ShowSpinCount moves the
                        // marker with the same formula; change both together.
                        const int at = std::min(stone.id, kShownSpinCountCap);
                        rect->anchoredPosition({w / static_cast<float>(last - 1) * static_cast<float>(at),
                                                rect->anchoredPosition().y});
                    }
            }
        // An amount of 0 or 1 is left blank, which covers a skin whose value was left out and so
        // reads 0.
        if (i < txtMileStoneValues.size()) SpinSetText(txtMileStoneValues[i], r.value > 1 ? std::to_string(r.value) : "");
        if (i < txtMileStones.size()) SpinSetText(txtMileStones[i], std::to_string(stone.id));
    }
    // A data file with fewer milestones than the bar has places leaves the rest empty.
    for (size_t i = spinMileStones.size(); i < imgMileStoneIcons.size(); ++i)
        if (Engine::UIImage* icon = imgMileStoneIcons[i].Get())
            if (auto* holder = icon->transform().parent()) holder->gameObject()->SetActive(false);
    ShowSpinCount();
}

void SpinPanel::Close() {
    // Refused during a turn, when the prize has not been handed over yet, and during a closing
    // fade, which would otherwise start again from full alpha.
    if (mTurning || mClosing || !gameObject()->activeSelf()) return;
    mClosing = true;
    for (Engine::SkeletonView* model : {modelCharacter1.Get(), modelCharacter2.Get()}) {
        if (!model) continue;
        model->Clear();
        model->gameObject()->SetActive(false);
    }
    if (MainPanel* home = MainPanel::Instance()) home->FadeIn();
    auto* g = GetComponent<Engine::CanvasGroup>();
    // Without a canvas group there is nothing to fade, so the panel goes at once. On both paths it
    // is OnDisable that clears mClosing.
    if (!g) {
        gameObject()->SetActive(false);
        return;
    }
    mFade.Kill();
    g->alpha = 1.0f;
    g->blocksRaycasts = false;  // a press during the fade reaches the home screen
    mFade = Engine::Tweens::To(g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f, kFade)
                .SetEase(Engine::Ease::Linear)
                .OnComplete([this] { gameObject()->SetActive(false); });
}

// ---- Counters --------------------------------------------------------------------------

void SpinPanel::ShowSpinCount() {
    if (!mUsable) return;
    // The true count is kept for matching milestones; only the number, the bar and the marker use
    // the capped one. A count of 25 shows as 20 but can still reach a milestone at 25.
    const int count = Config::spinCount();
    const int c = std::clamp(count, 0, kShownSpinCountCap);
    SpinSetText(txtSpinCount, std::to_string(c));
    const int last = spinMileStones.back().id;
    // The bar is full one step before the last milestone: with a last milestone of 20, count 10
    // fills 10 / 19, about 0.53, and count 19 fills it all. The table reader requires a last id of
    // at least 2, so the divisor is never 0.
    const float fill = std::min(1.0f, static_cast<float>(c) / static_cast<float>(last - 1));
    if (Engine::UIImage* bar = imgSpinCountBar.Get()) {
        auto* barRect = bar->GetComponent<Engine::RectTransform>();
        const float w = barRect ? barRect->size().x : 0.0f;
        mBarFill.Kill();
        mBarFill = Engine::Tweens::To(bar, [bar] { return bar->fillAmount; }, [bar](float f) { bar->fillAmount = f; }, fill, 0.6f)
            .SetEase(Engine::Ease::OutCubic);
        if (Engine::GameObject* marker = imgSpinCount.Get())
            if (auto* rect = marker->GetComponent<Engine::RectTransform>()) {
                const float x = w / static_cast<float>(last - 1) * static_cast<float>(c);
                mMarkerMove.Kill();
                mMarkerMove = Engine::Tweens::To(
                    rect, [rect] { return rect->anchoredPosition().x; },
                    [rect](float v) { rect->anchoredPosition({v, kMarkerY}); }, x, 0.6f)
                    .SetEase(Engine::Ease::OutCubic);
            }
    }
    const int d = Config::spinCountInDay();
    SpinSetText(txtSpinCountInday, std::to_string(d) + "/" + std::to_string(kVideoSpinsPerDay));
    if (Button* ads = btnSpinAds.Get()) ads->SetEnable(d < kVideoSpinsPerDay);

    // IESpin clears this flag after each spin, so a new count can open its bonus. The flag and
    // count live in Config, so a bonus still unclaimed is offered again when FirstOpening calls
    // this method.
    if (Config::claimedSpinBonus()) return;
    for (const SpinMileStone& stone : spinMileStones) {
        if (stone.id != count) continue;
        if (MainPanel* home = MainPanel::Instance()) home->ShowSpinBonusPanel(count, last, stone);
        break;
    }
}

// ---- Spinning --------------------------------------------------------------------------

void SpinPanel::SpinFree() {
    // The running video is checked too, so a free spin cannot start while SpinAds waits for its
    // result.
    if (mTurning || mRequesting || RemainingSeconds() > 0) return;
    Config::lastSpinFree(Config::Epoch2021Seconds());
    Config::SaveGame();  // a spin taken stays taken, even if the game is killed now
    // The copy and both clock readings are renewed together, which restarts the countdown from the
    // full interval. It appears only after the turn, because Update leaves it alone while the
    // wheel moves.
    lastSpinFree = Config::lastSpinFree();
    startTime = Config::Epoch2021Seconds();
    mainPanelTime = Engine::Time::unscaledTime();
    StartTurn();
}

void SpinPanel::SpinAds() {
    if (mTurning || mRequesting || Config::spinCountInDay() >= kVideoSpinsPerDay) return;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // The video may outlast the panel, so the callbacks hold a reference and look the panel up
    // again instead of capturing this.
    Engine::Ref<SpinPanel> self(this);
    mRequesting = true;
    ads->ShowRewardAd_CallBack(
        AdsManager::RewardFor::Spin,
        [self](AdsManager::ADS_CALLBACK_STATE state) {
            SpinPanel* panel = self.Get();
            if (!panel) return;
            panel->mRequesting = false;
            if (state != AdsManager::ADS_CALLBACK_STATE::SUCCESS) return;
            // A panel that was hidden or began a turn in the meantime starts nothing, and the
            // video is then not counted against the day's limit. The count is raised and saved
            // only just before the turn starts.
            if (!panel->isActiveAndEnabled() || panel->mTurning) return;
            Config::spinCountInDay(Config::spinCountInDay() + 1);
            Config::SaveGame();
            panel->StartTurn();
        },
        [self] {
            if (SpinPanel* panel = self.Get()) panel->mRequesting = false;
        });
}

// The rates are listed in slot order, so the index drawn is the slot itself. mTurning is set
// before the coroutine starts, so a second press is refused from here on.
void SpinPanel::StartTurn() {
    std::vector<int> rates;
    rates.reserve(spinItems.size());
    for (const SpinItem& item : spinItems) rates.push_back(item.rate);
    const int t = Utilities::Common::Randomize::GetRandomIndexOfChances(rates);
    mTurning = true;
    mDrawn = t;
    StartCoroutine(IESpin(t));
}

Engine::Routine SpinPanel::IESpin(int t) {
    // A copy, because the prize may be swapped for that of slot t - 1 below. The wheel still stops
    // on t.
    SpinItem prize = spinItems[static_cast<size_t>(t)];
    MainPanel* home = MainPanel::Instance();
    // Every skin owned: the slot before pays (the data never puts a skin first).
    if (prize.type == SpinPrize::kSkin && t > 0 && home && home->GetSkinDatasNotUnlocked(-1).empty())
        prize = spinItems[static_cast<size_t>(t - 1)];

    PlayOnce(spinActive);
    PlayOnce(spinning);
    if (LockScreen* lock = LockScreen::Instance()) {
        // mLocked records that this panel raised the lock, so that only its own lock is lowered,
        // here or in OnDisable.
        lock->Show();
        mLocked = true;
    }
    SpinShow(groupInfoSpin, false);
    // The stickmen hold still, watching, while the wheel turns: a figure moving every frame
    // is resampled every frame, which with the turning wheel would take the frame's draw
    // over its budget (see bench/SpinBench.cpp).
    for (Engine::SkeletonView* model : {modelCharacter1.Get(), modelCharacter2.Get()})
        if (model) model->timeScale = 0.0f;

    const int n = static_cast<int>(spinItems.size());
    // With 8 slots, from slot 2 to 5: -135 - 720 = -855 degrees. Drawing the same slot again gives
    // -360 - 720 = -1080.
    const float turn = static_cast<float>(TurnAngle(n, currentIndexSlot, t)) + kExtraTurns;
    if (Engine::GameObject* wheel = spin.Get()) {
        // Update counts ticks from these two values, so they are set before the tween first moves
        // the wheel.
        mTickSlot = 0;
        mTurnStart = wheel->transform().localRotation();
        // The tween writes after LateUpdate: the slots are set upright after each write.
        mTurn = Engine::TransformTweens::LocalRotate(wheel->transform(), turn, kTurnSeconds, Engine::RotateMode::Add)
                    .OnUpdate([this] {
                        for (const Engine::Ref<SpinUIItem>& item : spinUIItems)
                            if (SpinUIItem* i = item.Get()) i->Straighten();
                    });
    }
    // The wait is longer than the turn, 5 s against 4 s, so the wheel rests for about a second
    // before the prize appears.
    co_await Engine::WaitForSeconds(kPrizeDelay);

    PlayOnce(spinWin);
    const std::pair<Engine::SkeletonView*, const char*> models[] = {{modelCharacter1.Get(), "spin2"},
                                                                     {modelCharacter2.Get(), "spin1"}};
    for (const auto& [model, loop] : models) {
        if (!model) continue;
        model->timeScale = 1.0f;
        model->SetAnimation("victory", false);
        model->AddAnimation(loop, true);
    }
    // The slot drawn is stored, even if the prize came from the one before it, since the next
    // TurnAngle must start from where the wheel really stands.
    currentIndexSlot = t;
    SpinShow(groupInfoSpin, true);
    if (mLocked) {
        mLocked = false;
        if (LockScreen* lock = LockScreen::Instance()) lock->Hide();
    }
    // Must be cleared before the Update call below, which would otherwise return early and leave
    // the countdown and buttons stale.
    mTurning = false;
    // The spin is counted and saved before the prize panel opens, and the bar catches up only when
    // that panel closes and runs ShowSpinCount.
    Config::spinCount(Config::spinCount() + 1);
    Config::claimedSpinBonus(false);
    Config::SaveGame();
    mShownRemaining = -2;
    Update();
    Engine::Ref<SpinPanel> self(this);
    // Looked up again because the home screen may have gone during the wait.
    if ((home = MainPanel::Instance()))
        home->ShowSpinMorePanel(prize, [self] {
            if (SpinPanel* panel = self.Get()) panel->ShowSpinCount();
        });
}

// ---- Every frame -------------------------------------------------------------------------

void SpinPanel::Update() {
    if (mCloseNow) {
        mCloseNow = false;
        gameObject()->SetActive(false);
        return;
    }
    if (!mUsable) return;
    if (mTurning) {
        // A tick each time a slot's edge passes the pointer.
        if (Engine::GameObject* wheel = spin.Get()) {
            const float slot = 360.0f / static_cast<float>(std::max<size_t>(1, spinItems.size()));
            // A clockwise turn lowers the angle, so start minus current grows. Adding 0.5 moves
            // the step to the slot's edge, half a slot from its centre: with 45-degree slots the
            // count becomes 1 at 22.5 degrees and 2 at 67.5. If one frame passes several edges, a
            // single tick plays.
            const int passed = static_cast<int>(std::floor((mTurnStart - wheel->transform().localRotation()) / slot + 0.5f));
            if (passed != mTickSlot) {
                mTickSlot = passed;
                PlayOnce(spinTick);
            }
        }
        return;
    }
    SetCountdown(RemainingSeconds());
}

void SpinPanel::SetCountdown(int remaining) {
    // All values that mean "due" become -1, so this method, called every frame, touches the text
    // and buttons only when the shown second changes or the spin falls due.
    const int shown = remaining > 0 ? remaining : -1;
    if (shown == mShownRemaining) return;
    mShownRemaining = shown;
    Engine::GameObject* holder = nullptr;
    if (Engine::Text* t = txtInfoSpinFree.Get())
        if (auto* p = t->transform().parent()) holder = p->gameObject();
    if (shown > 0) {
        if (holder) holder->SetActive(true);
        SpinSetText(txtInfoSpinFree,
                    kCountdownPrefix + Utilities::Common::TimeHelper::FormatHHMMss(static_cast<double>(shown), true));
        SpinShow(btnSpinAds, true);
        SpinShow(btnSpinFree, false);
    } else {
        if (holder) holder->SetActive(false);
        SpinShow(btnSpinAds, false);
        SpinShow(btnSpinFree, true);
    }
}

void SpinPanel::PlayOnce(const std::string& clip) {
    // An empty clip name in the level data means no sound.
    if (clip.empty()) return;
    if (Engine::SoundManager* sound = Engine::SoundManager::Instance()) sound->PlaySound(clip, transform().position());
}

// Registers the members listed as level data in the header; the constants and run-time state are
// left out. A new level-data member needs its own entry here.
STICKDUO_COMPONENT(SpinPanel) {
    type.Field(FIELD(btnBack))
        .Field(FIELD(btnSpinAds))
        .Field(FIELD(btnSpinFree))
        .Field(FIELD(txtInfoSpinFree))
        .Field(FIELD(groupInfoSpin))
        .Field(FIELD(spin))
        .Field(FIELD(spinActive))
        .Field(FIELD(spinning))
        .Field(FIELD(spinWin))
        .Field(FIELD(spinTick))
        .Field(FIELD(spinItemsText))
        .Field(FIELD(spinMileStonesText))
        .Field(FIELD(spinUIItems))
        .Field(FIELD(imgMileStoneRewards))
        .Field(FIELD(imgMileStoneIcons))
        .Field(FIELD(txtMileStoneValues))
        .Field(FIELD(txtMileStones))
        .Field(FIELD(txtSpinCount))
        .Field(FIELD(txtSpinCountInday))
        .Field(FIELD(imgSpinCount))
        .Field(FIELD(imgSpinCountBar))
        .Field(FIELD(modelCharacter1))
        .Field(FIELD(modelCharacter2));
}
