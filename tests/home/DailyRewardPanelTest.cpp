// The daily reward: the local-calendar rule (east and west of UTC, across midnight and
// daylight-saving changes, with the clock moved back), the calendar data file and its
// errors, and the panel on the shipped home screen: a claim, the video's double claim,
// the prize day, an exhausted calendar and the arrival that opens it by itself.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "core/Config.h"
#include "home/DailyRewardItem.h"
#include "home/DailyRewardPanel.h"
#include "home/DailyRewardTable.h"
#include "home/HomeStage.h"
#include "home/LocalClock.h"
#include "platform/store/PreferenceStore.h"

namespace {

using namespace HomeTest;
using namespace std::chrono;
using Outcome = Engine::LocalAdService::ShowOutcome;

// In these POSIX zone strings the number is what must be added to local time to reach UTC, so the
// sign is reversed: JST-9 is nine hours ahead.
constexpr const char* kEast = "JST-9";                         // UTC+9, no daylight saving
// M3.2.0 is the second Sunday of March and M11.1.0 the first Sunday of November, in 2027 the 14th
// and the 7th. With no hour given, the change comes at 02:00 local time.
constexpr const char* kWest = "PST8PDT,M3.2.0,M11.1.0";        // UTC-8, daylight saving from March 14, 2027
constexpr const char* kEurope = "CET-1CEST,M3.5.0,M10.5.0/3";  // UTC+1

// The countdown runs to 23:59:59 of the claim's date, not to midnight: from 18:45:10 that leaves
// 05:14:49. A day is new only when the local date is later than the claim's, however few seconds
// or many days lie between.
TEST(DailyRewardCalendar, ADayIsNewOnTheNextLocalDateAndTheCountdownRunsToTheEndOfTheClaimsDay) {
    struct Case {
        const char* what;
        const char* tz;
        const char* lastClaim;
        // A function and not a time point, because the local times can be worked out only once the
        // row's zone is in force.
        Engine::Clock::TimePoint (*now)();
        bool isNew;
        const char* countdown;  // only while not new
    } cases[] = {
        {"west, same evening", kWest, "2027-01-02 10:00:00", [] { return LocalClock::At(2027, 1, 2, 18, 45, 10); }, false,
         "05:14:49"},
        {"east, 30 s before midnight", kEast, "2027-01-02 23:59:30", [] { return LocalClock::At(2027, 1, 2, 23, 59, 50); },
         false, "00:00:09"},
        {"east, 10 s after midnight", kEast, "2027-01-02 23:59:30", [] { return LocalClock::At(2027, 1, 3, 0, 0, 10); }, true,
         ""},
        {"europe, across new year", kEurope, "2026-12-31 23:00:00", [] { return LocalClock::At(2027, 1, 1, 0, 30, 0); }, true,
         ""},
        {"three days missed", kWest, "2027-01-02 10:00:00", [] { return LocalClock::At(2027, 1, 5, 9, 0, 0); }, true, ""},
        // One UTC instant, 2027-01-02 23:30 UTC: already the 3rd in Tokyo, still the 2nd in California.
        {"the player's date, east", kEast, "2027-01-02 10:00:00",
         [] { return Engine::Clock::TimePoint{sys_days{year{2027} / 1 / 2} + hours(23) + minutes(30)}; }, true, ""},
        {"the player's date, west", kWest, "2027-01-02 10:00:00",
         [] { return Engine::Clock::TimePoint{sys_days{year{2027} / 1 / 2} + hours(23) + minutes(30)}; }, false,
         "08:29:59"},
        // 2027-03-14 02:00 does not exist in the west: an hour of real time is two on the wall.
        {"spring forward, same day", kWest, "2027-03-14 01:30:00",
         [] { return LocalClock::At(2027, 3, 14, 1, 30, 0) + hours(1); }, false, "20:29:59"},
        {"spring forward, next day", kWest, "2027-03-14 01:30:00", [] { return LocalClock::At(2027, 3, 15, 0, 0, 1); }, true,
         ""},
        // 2027-11-07 01:00 to 02:00 happens twice: the second 01:30 is still the same day.
        {"fall back, the repeated hour", kWest, "2027-11-07 01:30:00",
         [] { return LocalClock::At(2027, 11, 7, 1, 30, 0) + hours(1); }, false, "22:29:59"},
        // The clock moved back a day: no new day until the claim's date has passed again.
        {"clock moved back a day", kWest, "2027-01-03 10:00:00", [] { return LocalClock::At(2027, 1, 2, 10, 0, 0); }, false,
         "37:59:59"},
        {"clock moved back, then forward to the claim's day", kWest, "2027-01-03 10:00:00",
         [] { return LocalClock::At(2027, 1, 3, 23, 0, 0); }, false, "00:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before c.now(), which reads its wall-clock values in this zone. The object
        // stays alive until the row's checks are done.
        LocalClock clock(c.tz);
        const Engine::Clock::TimePoint now = c.now();
        EXPECT_EQ(DailyRewardPanel::IsNewDay(c.lastClaim, now), c.isNew);
        if (!c.isNew) {
            EXPECT_EQ(DailyRewardPanel::Countdown(c.lastClaim, now), c.countdown);
        }
    }
}

TEST(DailyRewardTable, TheShippedCalendarIsAWeekEndingOnASkin) {
    std::string error;
    // Parse takes text, so the file is read and written out again as a string; the path passed
    // beside it is only the name that errors begin with.
    auto days = DailyRewardTable::Parse(HomeTest::ReadJson(fs::path(STICKDUO_ASSET_DIR) / "data" / "daily_rewards.json").dump(),
                                        "data/daily_rewards.json", error);
    ASSERT_TRUE(days) << error;
    ASSERT_EQ(days->size(), 7u);
    // Stops before the last day, which alone may have a skin as its main reward. Adding to i
    // instead of subtracting from size() avoids unsigned wrap-around.
    for (size_t i = 0; i + 1 < days->size(); ++i) EXPECT_NE((*days)[i].main().reward, RewardType::Skins) << i;
    EXPECT_EQ(days->back().main().reward, RewardType::Skins);
    EXPECT_GT(days->back().rewards.size(), 1u) << "the prize carries extras";
}

TEST(DailyRewardTable, AMalformedCalendarNamesTheFileAndTheField) {
    const std::string coins = R"({"reward": "Coins", "amountOrSkinID": 100})";
    const std::string skin = R"({"reward": "Skins", "amountOrSkinID": 21})";
    // Puts the day under test between a valid coin day and a valid prize day. It is therefore
    // always days[1] in the expected messages, and a reported error can come only from it.
    auto week = [&](const std::string& day2) { return R"({"days": [{"rewards": [)" + coins + "]}, " + day2 + R"(, {"rewards": [)" + skin + "]}]}"; };
    struct Case {
        std::string text;
        // A fragment of the message, enough to pin down the field and the kind of error without
        // fixing the full wording.
        const char* field;
    } cases[] = {
        {"{ not json", "not valid JSON"},
        {R"({"weeks": []})", "weeks: unknown field"},
        {R"({"days": [{"rewards": [)" + skin + "]}]}", "days: has 1 days"},
        {week(R"({"rewards": []})"), "days[1].rewards: missing or empty"},
        {week(R"({"rewards": [{"reward": "Gems", "amountOrSkinID": 5}]})"), "days[1].rewards[0].reward: is \"Gems\""},
        {week(R"({"rewards": [{"reward": "Coins", "amountOrSkinID": "lots"}]})"), "days[1].rewards[0].amountOrSkinID: is \"lots\""},
        {week(R"({"rewards": [{"reward": "Lives", "amountOrSkinID": 0}]})"), "days[1].rewards[0].amountOrSkinID: is 0"},
        {week(R"({"rewards": [{"reward": "Skins", "amountOrSkinID": 28}]})"), "days[1].rewards[0].amountOrSkinID: is 28"},
        {week(R"({"rewards": [)" + skin + R"(, {"reward": "Skins", "amountOrSkinID": 3}]})"), "days[1].rewards[1].reward: an extra"},
        {week(R"({"rewards": [)" + coins + R"(], "bonus": 1})"), "days[1].bonus: unknown field"},
        {R"({"days": [{"rewards": [)" + coins + R"(]}, {"rewards": [)" + coins + "]}]}",
         "days[1].rewards[0].reward: the last day is the prize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(DailyRewardTable::Parse(c.text, "data/daily_rewards.json", error));
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with the file name.
        EXPECT_EQ(error.rfind("data/daily_rewards.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
    std::string error;
    // The same frame with a valid middle day is accepted, which shows that the errors above come
    // from the inserted day and not from the frame.
    EXPECT_TRUE(DailyRewardTable::Parse(week(R"({"rewards": [)" + coins + "]}"), "x.json", error)) << error;
}

// ---- The panel on the shipped home screen ----------------------------------------------

constexpr const char* kPanel = "/DailyRewardPanel";
// On a coin or lives day both claim buttons show, on a skin day only ClaimX2. After a claim both
// give way to the countdown.
constexpr const char* kClaim = "/DailyRewardPanel/Card/Claim";
constexpr const char* kClaimX2 = "/DailyRewardPanel/Card/ClaimX2";
constexpr const char* kCountdown = "/DailyRewardPanel/Card/Countdown";
constexpr const char* kClose = "/DailyRewardPanel/Card/Header/Close";
constexpr const char* kDailyButton = "/Canvas/Home/Bottom/Row/Daily";
constexpr const char* kDailyNoti = "/Canvas/Home/Bottom/Row/Daily/Noti";

// Home at level 4 (below the level where the calendar opens by itself), western time.
struct DailyStage : HomeStage {
    // Time and level are set before the home screen is reached. A test that needs another level or
    // a stored claim writes it to Config after constructing the stage and before Arrive or Open.
    explicit DailyStage(const Patch& patch = nullptr) : HomeStage(patch), clock(kWest) {
        clock.Set(2027, 1, 2, 18, 45, 10);
        Config::currentScene("Level 4");
        Config::lastScene("Level 4");
    }
    DailyRewardPanel* Daily() const { return Get<DailyRewardPanel>(kPanel); }
    // Goes in through the home button, so it needs a calendar that still has a reward to offer;
    // the button is hidden once the calendar is exhausted.
    void Open() {
        Arrive();
        Click(kDailyButton);
        Frames(2);
        ASSERT_TRUE(Active(kPanel));
    }
    // Counts from zero like Config::dailyRewardIndex, so Cell(0) is day 1 and Cell(6) the prize.
    // The index is not range-checked.
    DailyRewardItem::State Cell(int day) const { return Daily()->rewardArray[static_cast<size_t>(day)]->state(); }
    // A sound of that name is playing now (the panels' sounds last longer than a frame).
    bool Playing(const std::string& clip) const {
        // A playing handle may have no clip, so that is tested before its name is read.
        for (const auto& h : sound.Playing())
            if (h.clip() && h.clip()->name() == clip) return true;
        return false;
    }
    // Lets a test move the local time while the panel is open, by calling Set and then running
    // frames.
    LocalClock clock;
};

// Follows one panel through three dates without closing it: a claim on the 2nd, another just after
// midnight, then the clock set back to the 2nd. The stored index only moves forward with claims
// and is never wound back.
TEST(DailyRewardPanel, AFreshInstallClaimsDayOneOnceAndTheNextOnTheNextLocalDay) {
    DailyStage s;
    s.Open();
    EXPECT_TRUE(s.Active(kDailyNoti)) << "the home button's marker: a reward is due";
    ASSERT_EQ(s.Daily()->rewardArray.size(), 7u);
    EXPECT_EQ(s.Cell(0), DailyRewardItem::State::Today);
    EXPECT_EQ(s.Cell(1), DailyRewardItem::State::Upcoming);
    EXPECT_TRUE(s.Active(kClaim));
    EXPECT_TRUE(s.Active(kClaimX2));
    EXPECT_EQ(s.TextAt("/DailyRewardPanel/Card/ClaimX2/Label"), "CLAIM x2");
    EXPECT_EQ(s.TextAt("/DailyRewardPanel/Card/Days/Day1/Amount"), "+500");

    s.Click(kClaim);
    EXPECT_TRUE(s.Playing("claim"));
    s.Frame();
    EXPECT_EQ(Config::currentCoins(), 500);
    // The index names the next day to claim, so after day 1 it is 1 while Cell(0) turns to
    // Claimed.
    EXPECT_EQ(Config::dailyRewardIndex(), 1);
    EXPECT_TRUE(Config::dailyRewardClaimed());
    EXPECT_EQ(Config::lastDailyRewardTime(), "2027-01-02 18:45:10");
    // Flushed at once: what a kill right now would leave on disk.
    {
        // A second store opened on the same file sees only what has been written out, not the
        // values Config holds in memory. The default of -1 tells a missing key from a stored 0.
        Engine::PreferenceStore disk;
        ASSERT_TRUE(disk.Open(s.dir.Path() / "prefs.db"));
        EXPECT_EQ(disk.GetInt("Coin", -1), 500);
        EXPECT_EQ(disk.GetInt("DailyRewardIndex", -1), 1);
        // The key says X2, but the plain claim sets it too.
        EXPECT_EQ(disk.GetInt("DailyRewardClaimedX2", -1), 1);
    }
    EXPECT_EQ(s.Cell(0), DailyRewardItem::State::Claimed);
    EXPECT_FALSE(s.Active(kClaim));
    EXPECT_FALSE(s.Active(kClaimX2));
    EXPECT_TRUE(s.Active(kCountdown));
    EXPECT_EQ(s.TextAt("/DailyRewardPanel/Card/Countdown/Text"), "Next reward in 05:14:49");
    EXPECT_TRUE(s.Active("/Fx/ParticleGold")) << "the coins fly to the counter";
    EXPECT_FALSE(s.Active(kDailyNoti));
    // Called directly because the button is hidden by now; the refusal has to come from Claim
    // itself.
    s.Daily()->Claim();  // a second claim the same day (a stray call) pays nothing
    EXPECT_EQ(Config::currentCoins(), 500);

    // Midnight passes while the panel is open: day 2 becomes claimable.
    s.clock.Set(2027, 1, 3, 0, 0, 5);
    // The open panel notices the new date while frames run, so the flag and the cells are read
    // only afterwards.
    s.Frames(2);
    EXPECT_FALSE(Config::dailyRewardClaimed()) << "a new day clears the flag when the panel is shown";
    EXPECT_EQ(s.Cell(1), DailyRewardItem::State::Today);
    s.Click(kClaim);
    EXPECT_EQ(Config::currentLives(), 5);
    EXPECT_EQ(Config::dailyRewardIndex(), 2);

    // The clock moved back a day: nothing to claim, the calendar kept.
    s.clock.Set(2027, 1, 2, 0, 0, 5);
    s.Frames(2);
    EXPECT_FALSE(s.Active(kClaim));
    EXPECT_FALSE(s.Active(kClaimX2));
    // The last claim was on the 3rd, so the wait runs to the end of that day: from 00:00:05 on the
    // 2nd that is 24 hours plus 23:59:54.
    EXPECT_EQ(s.TextAt("/DailyRewardPanel/Card/Countdown/Text"), "Next reward in 47:59:54");
    EXPECT_EQ(Config::dailyRewardIndex(), 2);
    s.Click(kClose);
    EXPECT_FALSE(s.Active(kPanel));
}

// Day 1 is worth 500 coins, so a watched video brings 1000 and one closed early brings nothing.
TEST(DailyRewardPanel, TheVideoClaimsTheDayTwiceAndOnlyWhenWatched) {
    struct Case {
        const char* how;
        Outcome outcome;
        int coins;
    } cases[] = {{"watched", Outcome::Watched, 1000}, {"closed early", Outcome::ClosedEarly, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        DailyStage s;
        s.Open();
        ASSERT_TRUE(s.WaitForVideo());
        // The outcome is queued before the click, since the video that the click starts will use
        // it.
        s.services->ads().QueueShowOutcome(c.outcome);
        s.Click(kClaimX2);
        s.Frame();
        EXPECT_FALSE(s.Active(kClaimX2)) << "no second request while the video shows";
        // Either ending stops the wait: the button returns after a video closed early, and the
        // countdown appears after a paid claim.
        ASSERT_TRUE(s.RunUntil([&] { return s.Active(kClaimX2) || s.Active(kCountdown); }, 12.0));
        // Leaves time for a late callback to show up in the totals before they are compared.
        s.Seconds(1.0);
        EXPECT_EQ(Config::currentCoins(), c.coins);
        // Two payments still use up only one day; otherwise the video would cost the player the
        // next day's reward.
        EXPECT_EQ(Config::dailyRewardIndex(), c.coins > 0 ? 1 : 0) << "one step of the calendar";
        EXPECT_EQ(s.Active(kClaim), c.coins == 0) << "a video closed early leaves the buttons";
        EXPECT_TRUE(s.Active(kPanel));
    }
}

TEST(DailyRewardPanel, ThePrizeDayIsClaimedThroughTheVideoAndThenTheCalendarIsDone) {
    DailyStage s;
    // Six is the last of the seven days counted from zero. It is stored before Open so that the
    // panel comes up on the prize day.
    Config::dailyRewardIndex(6);
    // Starting from 3 shows that the extras are added to what the player has: two claims of 2
    // lives each bring it to 7.
    Config::currentLives(3);
    s.Open();
    EXPECT_FALSE(s.Active(kClaim)) << "a skin day has one button";
    EXPECT_TRUE(s.Active(kClaimX2));
    EXPECT_EQ(s.TextAt("/DailyRewardPanel/Card/ClaimX2/Label"), "CLAIM");
    EXPECT_EQ(s.TextAt("/DailyRewardPanel/Card/Prize/Bonus"), "+4000 Coins\n+4 Lives");
    EXPECT_EQ(s.Cell(5), DailyRewardItem::State::Claimed);
    EXPECT_EQ(s.Cell(6), DailyRewardItem::State::Today);
    ASSERT_TRUE(s.WaitForVideo());
    s.services->ads().QueueShowOutcome(Outcome::Watched);
    s.Click(kClaimX2);
    // Seven is one past the last day, the value that marks the calendar as finished.
    ASSERT_TRUE(s.RunUntil([] { return Config::dailyRewardIndex() == 7; }, 12.0));
    EXPECT_TRUE(Config::GetUnlockSkin(21));
    EXPECT_EQ(Config::currentSkin(), 0) << "the prize is not worn by itself";
    EXPECT_EQ(Config::currentCoins(), 4000) << "extras halved, twice";
    EXPECT_EQ(Config::currentLives(), 7);
    EXPECT_TRUE(s.Active("/DailyRewardPanel/Firework"));
    EXPECT_TRUE(s.Playing("reward"));
    s.Seconds(1.5);
    EXPECT_FALSE(s.Active(kDailyButton)) << "an exhausted calendar offers nothing";
    s.Daily()->Close();
    s.Frame();
    // With the home button hidden, the panel is asked for directly to show that it refuses on its
    // own account.
    s.Panel()->ShowDailyRewardPanel();
    s.Frames(2);
    EXPECT_FALSE(s.Active(kPanel)) << "shown again, it closes at once";
}

// The table changes one condition at a time: level 9 is enough and level 8 is not, and the last
// two rows use level 12 so that the level cannot be what keeps the panel shut.
TEST(DailyRewardPanel, ArrivalOpensItOncePerRunFromItsLevelWhileARewardIsDue) {
    struct Case {
        const char* what;
        int next;
        bool claimedToday;
        bool openedThisRun;
        bool opens;
    } cases[] = {
        {"level 9, due", 9, false, false, true},
        {"level 8", 8, false, false, false},
        {"claimed today", 12, true, false, false},
        {"already opened this run", 12, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DailyStage s;
        Config::currentScene("Level " + std::to_string(c.next));
        Config::lastScene("Level " + std::to_string(c.next));
        if (c.claimedToday) {
            Config::dailyRewardIndex(1);
            Config::dailyRewardClaimed(true);
            // The same local date as the stage's clock, 2027-01-02, so the claim still counts as
            // today's.
            Config::lastDailyRewardTime("2027-01-02 08:00:00");
        }
        Config::dailyRewardOpened(c.openedThisRun);
        s.Arrive();
        s.Frame();
        EXPECT_EQ(s.Active(kPanel), c.opens);
    }
    // Claimed yesterday (the stored flag still set): a new day is due again.
    DailyStage s;
    Config::currentScene("Level 10");
    Config::lastScene("Level 10");
    Config::dailyRewardIndex(1);
    Config::dailyRewardClaimed(true);
    // Only 21 hours and 45 minutes before the stage's clock, yet on an earlier date: the calendar
    // goes by local dates, not by 24-hour periods.
    Config::lastDailyRewardTime("2027-01-01 21:00:00");
    s.Arrive();
    s.Frame();
    EXPECT_TRUE(s.Active(kPanel));
    EXPECT_EQ(s.Cell(1), DailyRewardItem::State::Today);
}

TEST(DailyRewardPanel, AMalformedCalendarIsReportedAndTheHomeScreenOpensWithoutIt) {
    DailyStage s;
    // Written before Arrive so that the home screen loads the broken file. The temporary stream
    // closes at the end of the statement, which puts the text on disk in time.
    std::ofstream(s.game / "data" / "daily_rewards.json") << R"({"days": [{"rewards": [{"reward": "Coins"}]}, {"rewards": []}]})";
    // At this level a due reward would open the panel by itself, so its absence below is down to
    // the broken calendar and not to the level.
    Config::currentScene("Level 9");
    Config::lastScene("Level 9");
    s.Arrive();
    s.Frame();
    // The second day is faulty as well, but the message looked for is the one about the first day,
    // whose reward has no amount.
    EXPECT_TRUE(s.log.HasFragment("data/daily_rewards.json: days[0].rewards[0].amountOrSkinID: missing"));
    EXPECT_FALSE(s.Active(kPanel)) << "nothing opens by itself";
    EXPECT_FALSE(s.Active(kDailyButton));
    // The start and gift buttons stand for the rest of the home screen, which has to work without
    // a calendar.
    EXPECT_TRUE(s.Active(kStart));
    EXPECT_TRUE(s.Active("/Canvas/Home/Bottom/Row/Gifts"));
}

}  // namespace
