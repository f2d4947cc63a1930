/*
 * Runs the daily calendar from stored progress to the screen. Config holds the next day's index,
 * the claimed flag and the last claim's time; the static rules decide from these and the clock
 * whether a claim is due, and Grant is the one place here that pays and steps the calendar.
 * ShowCalendar, called on enable, every Update and after a claim, compares that stored state with
 * what was last drawn and repaints only on a difference. Setting mShownIndex to -1 forces a
 * repaint. A claim runs Grant, then PayEffects, then ShowCalendar, in that order, because the
 * effects still need the old rewardIndex.
 */
#include "home/DailyRewardPanel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/Config.h"
#include "home/DailyRewardItem.h"
#include "home/MainPanel.h"
#include "home/PanelFade.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "ui/SimpleTMPButton.h"

using Engine::Log;

namespace {

// The branch is chosen at compile time because a GameObject is switched directly, while a
// component is switched through the object that owns it. An empty reference is ignored.
template <typename T>
void DailyShow(const Engine::Ref<T>& ref, bool shown) {
    if constexpr (std::is_same_v<T, Engine::GameObject>) {
        if (Engine::GameObject* o = ref.Get()) o->SetActive(shown);
    } else {
        if (T* c = ref.Get()) c->gameObject()->SetActive(shown);
    }
}

// The days since the civil epoch of a local date.
std::chrono::sys_days DailyDate(int year, int month, int day) {
    return std::chrono::sys_days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                                 std::chrono::day{static_cast<unsigned>(day)}};
}

// The date of Config's local date-time text ("YYYY-MM-DD HH:MM:SS"); Config hands out only
// well-formed text, so anything else counts as long ago.
std::chrono::sys_days DailyDateOf(const std::string& text) {
    int y = 0, m = 0, d = 0;
    // Falling back to 1970 makes an unreadable or empty time count as a claim long past, so
    // IsNewDay answers true instead of locking the player out.
    if (text.size() < 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3) return DailyDate(1970, 1, 1);
    return DailyDate(y, m, d);
}

std::chrono::sys_days DailyToday(Engine::Clock::TimePoint now) {
    const std::tm local = Engine::Clock::ToLocal(now);
    // std::tm counts years from 1900 and months from 0, hence the two offsets.
    return DailyDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// Pads to at least two digits but does not cut longer values, so an hour count of 120 stays "120".
std::string DailyTwoDigits(long long v) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", v);
    return text;
}

}  // namespace

// ---- The calendar's rules -------------------------------------------------------------

bool DailyRewardPanel::IsNewDay(const std::string& lastClaim, Engine::Clock::TimePoint now) {
    return DailyToday(now) > DailyDateOf(lastClaim);
}

// The final -1 makes the display run out at 00:00:00 during the last second of the day. With the
// clock moved back one day, at 23:00:00 on the day before the claim, days is 2 and left is 172800
// - 82800 - 1 = 89999, shown as "24:59:59". Past the wait the value is clamped to zero.
std::string DailyRewardPanel::Countdown(const std::string& lastClaim, Engine::Clock::TimePoint now) {
    const std::tm local = Engine::Clock::ToLocal(now);
    // Counted on the wall clock, as the player reads it: whole days to the day after the
    // claim's, less the time of day already gone.
    const long long days = (DailyDateOf(lastClaim) - DailyToday(now)).count() + 1;
    long long left = days * 86400 - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) - 1;
    if (left < 0) left = 0;
    return DailyTwoDigits(left / 3600) + ":" + DailyTwoDigits(left / 60 % 60) + ":" + DailyTwoDigits(left % 60);
}

bool DailyRewardPanel::Grant(const std::vector<DailyReward>& days, int day, int times) {
    const int next = Config::dailyRewardIndex();
    const bool due = IsNewDay(Config::lastDailyRewardTime(), Engine::Clock::Now()) || !Config::dailyRewardClaimed();
    // All checks come before any payment, so a refusal changes nothing. Requiring the stored next
    // day also makes a repeated call for the same day harmless: the first one has already moved
    // the index on.
    if (day != next || day < 0 || day >= static_cast<int>(days.size()) || !due) return false;
    const DailyReward& d = days[static_cast<size_t>(day)];
    const bool skinDay = d.main().reward == RewardType::Skins;
    for (int i = 0; i < times; ++i) {
        if (skinDay) {
            Config::SetUnlockSkin(d.main().amountOrSkinID);
            for (size_t e = 1; e < d.rewards.size(); ++e) {
                const Reward& extra = d.rewards[e];
                // Integer division happens before the two payments, so an extra of 5 pays 2 + 2 =
                // 4 and an extra of 500 pays 250 + 250. An ordinary day skips this branch and pays
                // its full main amount on each pass.
                const int amount = times == 2 ? extra.amountOrSkinID / 2 : extra.amountOrSkinID;
                if (extra.reward == RewardType::Coins) Config::AddCoins(amount);
                if (extra.reward == RewardType::Lives) Config::AddLives(amount);
            }
        } else if (d.main().reward == RewardType::Coins) {
            Config::AddCoins(d.main().amountOrSkinID);
        } else {
            Config::AddLives(d.main().amountOrSkinID);
        }
    }
    // Flag, index and time change together after the payment and are saved with it by the single
    // SaveGame below. The index moves by one however many times the reward was paid.
    Config::dailyRewardClaimed(true);
    Config::dailyRewardIndex(next + 1);
    Config::lastDailyRewardTime(Config::FormatLocalDateTime(Engine::Clock::Now()));
    Config::SaveGame();
    return true;
}

// ---- The table -----------------------------------------------------------------------------

const std::vector<DailyReward>* DailyRewardPanel::Days() {
    if (!mTried) {
        // Set before parsing so that a failed read is not retried, and its error not logged again,
        // on every Update. The table is not replaced afterwards, so the returned pointer stays
        // good as long as the panel lives.
        mTried = true;
        const std::string file = "data/" + (dailyRewardsText.empty() ? std::string("?") : dailyRewardsText.name()) + ".json";
        std::string error;
        if (dailyRewardsText.empty())
            error = "no calendar is set (dailyRewardsText)";
        else
            mDays = DailyRewardTable::Parse(dailyRewardsText.text(), file, error);
        if (!mDays) Log::Error("DailyRewardPanel: the calendar cannot be used: " + error + "; the daily reward is off");
    }
    return mDays ? &*mDays : nullptr;
}

// Needs no prior OnEnable, since Days() parses on demand. The index test comes first: after the
// last day a new date alone must not make a claim due.
bool DailyRewardPanel::RewardDue() {
    const std::vector<DailyReward>* days = Days();
    if (!days || Config::dailyRewardIndex() >= static_cast<int>(days->size())) return false;
    return IsNewDay(Config::lastDailyRewardTime(), Engine::Clock::Now()) || !Config::dailyRewardClaimed();
}

bool DailyRewardPanel::Exhausted() {
    const std::vector<DailyReward>* days = Days();
    return days && Config::dailyRewardIndex() >= static_cast<int>(days->size());
}

// ---- Showing -------------------------------------------------------------------------------

void DailyRewardPanel::OnEnable() {
    const std::vector<DailyReward>* days = Days();
    // Closing is only noted here and carried out by the next Update, so the object is not switched
    // off in the middle of being enabled.
    mCloseNow = !days || Exhausted();
    if (!mWired) Wire();
    if (days && !mBuilt) Build();
    // Neither value can match a real index or a due of 0 or 1, so the ShowCalendar below repaints
    // all cells and buttons even if nothing moved while the panel was hidden.
    mShownIndex = mShownDue = -1;
    mShownCountdown.clear();
    if (days) ShowCalendar();
    PanelFade::Shown(*this, mFade, kFade);
}

void DailyRewardPanel::OnDisable() { PanelFade::Hidden(*this, mFade); }

void DailyRewardPanel::Close() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

// Runs once, guarded by mWired; adding listeners on every enable would stack them and make one
// press act several times.
void DailyRewardPanel::Wire() {
    mWired = true;
    // The buttons are part of the panel: they never outlive `this`.
    auto on = [](const Engine::Ref<Button>& button, std::function<void()> action) {
        if (Button* b = button.Get()) b->AddListener(std::move(action));
    };
    on(claimBtn, [this] { Claim(); });
    on(x2Btn, [this] { ClaimX2(); });
    on(btnBack1, [this] { Close(); });
    on(btnBack2, [this] { Close(); });
}

void DailyRewardPanel::Build() {
    mBuilt = true;
    const std::vector<DailyReward>& days = *Days();
    rewardArray.clear();
    Engine::World& world = *gameObject()->world();
    const Engine::SceneLoader* loader = Engine::SceneManager::Loader();
    Engine::GameObject* group = rewardGroup.Get();
    // Stops one short of the table's end, because the last day goes into finalReward instead of
    // the grid.
    for (size_t i = 0; group && i + 1 < days.size(); ++i) {
        Engine::GameObject* go = nullptr;
        try {
            if (loader) go = loader->InstantiatePrefab(world, itemReward, &group->transform());
        } catch (const Engine::DataError& error) {
            Log::Error(std::string("DailyRewardPanel: the day prefab cannot be made: ") + error.what());
        }
        DailyRewardItem* cell = go ? go->GetComponent<DailyRewardItem>() : nullptr;
        if (!cell) {
            if (go) world.Destroy(go);
            Log::Error("DailyRewardPanel: no DailyRewardItem from the prefab \"" + itemReward + "\"");
            break;
        }
        go->name("Day" + std::to_string(i + 1));
        // Rows of `columns`, centred, from the top of the group (a short last row centred too).
        const int cols = std::max(1, columns);
        const int row = static_cast<int>(i) / cols, col = static_cast<int>(i) % cols;
        // With 8 ordinary days in 3 columns, the day at i = 6 is in row 2, where inRow = min(3, 8
        // - 6) = 2. Its x is (0 - 0.5) * 294 = -147 and its neighbour's is +147, so the pair sits
        // centred. The max above keeps a column count of zero from dividing by zero.
        const int inRow = std::min(cols, static_cast<int>(days.size() - 1) - row * cols);
        // Placement must precede cell->Init: Init goes through SetState, which records the current
        // position as the one to return to after a raise.
        if (auto* rect = go->GetComponent<Engine::RectTransform>()) {
            rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
            rect->pivot = {0.5f, 1.0f};
            rect->anchoredPosition({(static_cast<float>(col) - static_cast<float>(inRow - 1) * 0.5f) * cellStep.x,
                                    -static_cast<float>(row) * cellStep.y});
        }
        const Reward& main = days[i].main();
        const bool skin = main.reward == RewardType::Skins;
        cell->Init(static_cast<int>(i) + 1, main.reward == RewardType::Lives ? rewardSpriteLives : rewardSpriteCoins,
                   skin ? 0 : main.amountOrSkinID, skin ? main.amountOrSkinID : 0, "");
        go->SetActive(true);
        rewardArray.emplace_back(cell);
    }
    if (DailyRewardItem* prize = finalReward.Get()) {
        const DailyReward& last = days.back();
        std::string bonus;
        // Index 0 is the skin itself, so the bonus text starts at 1 and puts each extra on its own
        // line with its own plus sign.
        for (size_t e = 1; e < last.rewards.size(); ++e)
            bonus += (bonus.empty() ? "+" : "\n+") + std::to_string(last.rewards[e].amountOrSkinID) + " " +
                     DailyRewardTable::TypeName(last.rewards[e].reward);
        // The empty sprite and zero amount leave the icon hidden and the amount blank; the block
        // shows the skin model and the bonus text.
        prize->Init(static_cast<int>(days.size()), "", 0, last.main().amountOrSkinID, bonus);
        rewardArray.emplace_back(prize);
    }
}

void DailyRewardPanel::Update() {
    if (mCloseNow) {
        mCloseNow = false;
        Close();
        return;
    }
    if (Days()) ShowCalendar();
}

// The cells and the buttons for the stored calendar and the clock; cheap when nothing moved.
void DailyRewardPanel::ShowCalendar() {
    const std::vector<DailyReward>& days = *Days();
    const int next = Config::dailyRewardIndex();
    // Read before the flag is cleared. Clearing it does not change the answer, as RewardDue also
    // accepts an unclaimed flag.
    const bool due = RewardDue();
    // A new day clears yesterday's claimed flag (it is only ever set by a claim).
    if (due && Config::dailyRewardClaimed()) Config::dailyRewardClaimed(false);
    if (next != mShownIndex || static_cast<int>(due) != mShownDue) {
        mShownIndex = next;
        mShownDue = due ? 1 : 0;
        rewardIndex = next;
        for (size_t i = 0; i < rewardArray.size(); ++i) {
            DailyRewardItem* cell = rewardArray[i].Get();
            if (!cell) continue;
            const int day = static_cast<int>(i);
            cell->SetState(day < next                ? DailyRewardItem::State::Claimed
                           : day == next && due      ? DailyRewardItem::State::Today
                                                     : DailyRewardItem::State::Upcoming);
        }
        // The bounds test matters once everything is claimed, when next equals days.size().
        const bool skinDay = next < static_cast<int>(days.size()) &&
                             days[static_cast<size_t>(next)].main().reward == RewardType::Skins;
        // mClaiming is not part of the repaint test above, so code that changes it must also reset
        // mShownIndex for the buttons to follow. On a skin day only x2Btn appears, relabelled,
        // because the skin is claimed through the video.
        DailyShow(claimBtn, due && !skinDay && !mClaiming);
        DailyShow(x2Btn, due && !mClaiming);
        if (Engine::Text* t = txtX2.Get()) t->text = skinDay ? "CLAIM" : "CLAIM x2";
        DailyShow(countdownBox, !due);
        if (!due) mShownCountdown.clear();
    }
    if (!due) {
        std::string text = "Next reward in " + Countdown(Config::lastDailyRewardTime(), Engine::Clock::Now());
        if (Exhausted()) text = "All rewards claimed!";
        // Update comes here every frame, but the text changes at most about once a second, so the
        // label is written only when the string differs.
        if (text != mShownCountdown) {
            mShownCountdown = text;
            if (Engine::Text* t = countdown.Get()) t->text = text;
        }
    }
}

// ---- Claiming ----------------------------------------------------------------------------------

void DailyRewardPanel::Claim() {
    const std::vector<DailyReward>* days = Days();
    if (!days || mClaiming) return;
    const int day = Config::dailyRewardIndex();
    // A skin day is claimed through the video only.
    if (day < static_cast<int>(days->size()) && (*days)[static_cast<size_t>(day)].main().reward == RewardType::Skins)
        return;
    if (!Grant(*days, day, 1)) return;
    // Grant has moved the stored index, yet rewardIndex still names the claimed day until
    // ShowCalendar updates it. Calling ShowCalendar first would start the bursts from the next
    // day's cell.
    PayEffects((*days)[static_cast<size_t>(day)]);
    mShownIndex = -1;
    ShowCalendar();
}

void DailyRewardPanel::ClaimX2() {
    const std::vector<DailyReward>* days = Days();
    AdsManager* ads = AdsManager::Instance();
    if (!days || !ads || mClaiming || !RewardDue()) return;
    const int day = Config::dailyRewardIndex();
    const std::vector<DailyReward> table = *days;  // the reward may come after the panel is gone
    // The callbacks hold this reference instead of a raw pointer, so each can find out whether the
    // panel still exists when the video ends.
    Engine::Ref<DailyRewardPanel> self(this);
    mClaiming = true;
    ads->ShowRewardAd_CallBack(
        AdsManager::RewardFor::DailyReward,
        [self, table, day](AdsManager::ADS_CALLBACK_STATE state) {
            DailyRewardPanel* panel = self.Get();
            if (panel) panel->mClaiming = false;
            if (state != AdsManager::ADS_CALLBACK_STATE::SUCCESS) {
                if (panel) panel->mShownIndex = -1;
                return;
            }
            // Grant is static and works on the copied table, so the reward is paid even if the
            // panel was closed or destroyed during the video. It also checks the day again, so a
            // second success call for the same day pays nothing.
            if (!Grant(table, day, 2)) return;
            if (panel && panel->isActiveAndEnabled()) {
                panel->PayEffects(table[static_cast<size_t>(day)]);
                panel->mShownIndex = -1;
                panel->ShowCalendar();
            } else if (MainPanel* home = MainPanel::Instance()) {
                home->ShowInfo();
            }
        },
        [self] {
            // Closed without a reward (or unavailable): the buttons come back.
            if (DailyRewardPanel* panel = self.Get()) {
                panel->mClaiming = false;
                panel->mShownIndex = -1;
            }
        });
    // Makes the next Update repaint with mClaiming set, which hides both claim buttons while the
    // video is on.
    mShownIndex = -1;
}

// Only shows what Grant has already paid; no balance changes here. A skin day bursts for its
// extras, an ordinary day for its main reward.
void DailyRewardPanel::PayEffects(const DailyReward& day) {
    MainPanel* home = MainPanel::Instance();
    const Engine::Vector2 pos = EffectPosition();
    PlayOnce(soundClaim);
    auto burst = [home, pos](const Reward& r) {
        if (!home) return;
        if (r.reward == RewardType::Coins) home->PlayCoinFX(pos);
        if (r.reward == RewardType::Lives) home->PlayLiveFX(pos);
    };
    if (day.main().reward == RewardType::Skins) {
        DailyShow(firework, true);
        PlayOnce(soundReward);
        for (size_t e = 1; e < day.rewards.size(); ++e) burst(day.rewards[e]);
    } else {
        burst(day.main());
    }
    if (home) home->ShowInfo();
}

// The claimed cell's centre in the canvas, origin at its centre (where the bursts start).
Engine::Vector2 DailyRewardPanel::EffectPosition() const {
    const int day = rewardIndex;
    // An index outside the array or a cell that no longer exists falls back to the fixed effect
    // position, so a claim still gets its burst.
    if (day < 0 || day >= static_cast<int>(rewardArray.size()) || !rewardArray[static_cast<size_t>(day)])
        return MainPanel::kFxPosition;
    auto* cell = rewardArray[static_cast<size_t>(day)]->GetComponent<Engine::RectTransform>();
    auto* root = GetComponent<Engine::RectTransform>();
    if (!cell || !root) return MainPanel::kFxPosition;
    const Engine::Vector3 c = cell->WorldCenter();
    const Engine::Vector3 o = root->WorldCenter();
    // Subtracting the panel's own centre removes its place in the world: a cell at (200, 700) in a
    // panel centred on (540, 960) gives (-340, -260).
    return {c.x - o.x, c.y - o.y};
}

void DailyRewardPanel::PlayOnce(const std::string& clip) {
    if (clip.empty()) return;
    if (Engine::SoundManager* sound = Engine::SoundManager::Instance()) sound->PlaySound(clip, transform().position());
}

// Lists the level-data fields only; rewardIndex and rewardArray are left out because the panel
// fills them at run time.
STICKDUO_COMPONENT(DailyRewardPanel) {
    type.Field(FIELD(dailyRewardsText))
        .Field(FIELD(rewardSpriteCoins))
        .Field(FIELD(rewardSpriteLives))
        .Field(FIELD(rewardGroup))
        .Field(FIELD(itemReward))
        .Field(FIELD(columns))
        .Field(FIELD(cellStep))
        .Field(FIELD(finalReward))
        .Field(FIELD(claimBtn))
        .Field(FIELD(x2Btn))
        .Field(FIELD(btnBack1))
        .Field(FIELD(btnBack2))
        .Field(FIELD(txtX2))
        .Field(FIELD(countdown))
        .Field(FIELD(countdownBox))
        .Field(FIELD(firework))
        .Field(FIELD(soundClaim))
        .Field(FIELD(soundReward));
}
