#pragma once
// The daily reward (prefab "DailyRewardPanel"): a calendar of consecutive days read from
// a data file (DailyRewardTable), one claim per local calendar day later than the last
// claim's. Missing days never resets it: the next claim takes the next day. A watched
// video claims an ordinary day twice (one step of the calendar); the prize day, a skin,
// is claimed only through the video, which unlocks the skin and pays its extras halved
// (toward zero), twice. Once every day is claimed the calendar offers nothing: the panel
// closes itself when shown, and the home screen hides its button.
//
// Calendar days are the player's local ones: the day is new when today's local date is
// later than the date of Config::lastDailyRewardTime (dates only, so a claim at 23:59
// makes a new day one minute later). A clock moved back makes today earlier than the
// last claim: nothing is claimable until the clock passes that date again, the calendar
// and the claimed flag are kept, and the countdown shows the whole wait.
//
// Everything a claim pays is written through Config and flushed at once (a kill right
// after keeps it), then flies into the counters (MainPanel's coin and life bursts, from
// the claimed cell to the home counters, over which the panel's WalletUI sits).
//
// Shown by MainPanel (its button, and by itself on arrival: MainPanel::OpenAutomaticPanel
// asks RewardDue()); hides itself (Close) and fades the home screen back in.
#include <optional>
#include <string>
#include <vector>

#include "home/DailyRewardTable.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Text;
}
namespace Utilities::Components {
class SimpleTMPButton;
}
class DailyRewardItem;

class DailyRewardPanel : public Engine::Component {
public:
    using Button = Utilities::Components::SimpleTMPButton;

    // ---- Level data ----------------------------------------------------------------
    Engine::TextAsset dailyRewardsText;  // the calendar (assets/data/<name>.json)
    std::string rewardSpriteCoins = "objects/coin";
    std::string rewardSpriteLives = "level/icon_heart";
    Engine::Ref<Engine::GameObject> rewardGroup;  // the grid the ordinary days go under
    std::string itemReward = "DailyRewardDay";    // prefab of an ordinary day
    int columns = 3;                               // ordinary days per row
    Engine::Vector2 cellStep{294.0f, 324.0f};      // canvas units from one day's centre to the next
    Engine::Ref<DailyRewardItem> finalReward;     // the prize day's block
    Engine::Ref<Button> claimBtn, x2Btn, btnBack1, btnBack2;
    Engine::Ref<Engine::Text> txtX2;        // x2Btn's label: "x2" on an ordinary day, "CLAIM" on a skin day
    Engine::Ref<Engine::Text> countdown;    // time to the next claim
    Engine::Ref<Engine::GameObject> countdownBox;  // shown with the countdown
    Engine::Ref<Engine::GameObject> firework;      // shown when a skin is claimed
    std::string soundClaim = "claim";    // a day is claimed
    std::string soundReward = "reward";  // the prize skin is won

    static constexpr float kFade = 0.35f;

    // ---- State ---------------------------------------------------------------------
    int rewardIndex = 0;  // the day the buttons claim
    std::vector<Engine::Ref<DailyRewardItem>> rewardArray;  // the cells in day order, the prize last

    // The calendar, parsed on first use; nullptr (with the error logged once, naming the
    // file and the field) when the data file is missing or malformed.
    const std::vector<DailyReward>* Days();
    // A claim is possible today: the calendar is usable, not exhausted, and the day is new
    // or today's reward is not claimed yet.
    bool RewardDue();
    // Every day of a usable calendar has been claimed.
    bool Exhausted();

    void Close();
    // Claim (one time) or the video's claim (two times) of day `rewardIndex`.
    void Claim();
    void ClaimX2();

    // ---- The calendar's rules (Config's stored values, the clock) -------------------
    // Today's local date is later than the date of `lastClaim` (Config's local text).
    static bool IsNewDay(const std::string& lastClaim, Engine::Clock::TimePoint now);
    // Wall-clock time from `now` to the local midnight that ends the last claim's day,
    // "HH:MM:SS" (hours may pass 23 when the clock was moved back). At 18:45:10 on the
    // day of the claim: "05:14:49".
    static std::string Countdown(const std::string& lastClaim, Engine::Clock::TimePoint now);
    // Pays day `day` (index into `days`) `times` times through Config, halving the
    // extras of a skin day first when `times` is 2, marks today claimed, steps the stored
    // calendar once (when `day` is its next day) and flushes. False, paying nothing,
    // when `day` is not the stored next day or today is already claimed.
    static bool Grant(const std::vector<DailyReward>& days, int day, int times);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Build();
    void Wire();
    void ShowCalendar();
    void PayEffects(const DailyReward& day);
    Engine::Vector2 EffectPosition() const;
    void PlayOnce(const std::string& clip);

    bool mTried = false;  // the table was read (well or not)
    std::optional<std::vector<DailyReward>> mDays;
    bool mBuilt = false;
    bool mWired = false;
    bool mCloseNow = false;
    bool mClaiming = false;  // a video for x2 is on
    int mShownIndex = -1;
    int mShownDue = -1;
    std::string mShownCountdown;
    Engine::Tween mFade;  // the panel's own fade in (a scaling pop would resample every picture each frame)
};
