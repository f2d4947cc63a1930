/*
 * Checks the static Config functions against a real preference store: a test goes in through an
 * accessor and looks at the raw key, or plants a raw value and looks at what the accessor returns.
 * The fixture opens the shared store on its own file, so the store is the state that links one
 * call to the next within a test. Time-dependent rules run on a clock set by the test, and
 * durability is checked by opening a second store on the same path. Damaged values are expected to
 * come back as defaults, with the warning text captured from the log.
 */
#include "core/Config.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <ctime>
#include <set>

#include "platform/engine/Clock.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/RandomSource.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/PreferenceStoreTestSupport.h"

namespace {

using Engine::Clock;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::PreferenceStore;

// A local wall-clock time in the process's time zone.
Clock::TimePoint LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so 2024-03-10 is passed on as 124, 2 and
    // 10.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date. Leaving
    // it at 0 would move summer times by an hour in zones that have it.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// Config on the shared store, opened on a file of its own; constants, clock and the
// skin hook are put back afterwards.
class ConfigTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no accessor runs on a store
    // that did not open.
    void SetUp() override { ASSERT_TRUE(Store().Open(dir / "prefs.db")); }
    // Runs before the fixture's members are destroyed, so the store lets go of its file while dir
    // still exists. The clock is restored because a time set by one test would otherwise stay in
    // force for later tests in the same process.
    void TearDown() override {
        Store().Close();
        Clock::UseSystemClock();
    }
    static PreferenceStore& Store() { return PreferenceStore::Shared(); }
    // What a later launch would read from the file.
    int IntOnDisk(const std::string& key) {
        // A second store on the same path sees only what was written to the file, not values the
        // shared store still holds in memory. A result of -999 means the key is not on disk.
        PreferenceStore other;
        EXPECT_TRUE(other.Open(Store().Path()));
        return other.GetInt(key, -999);
    }

    StoreTest::TempDir dir;
};

TEST_F(ConfigTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(Config::currentCoins(), 0);
    EXPECT_EQ(Config::currentLives(), 3);
    EXPECT_EQ(Config::currentScene(), "Level 1");
    EXPECT_EQ(Config::currentSceneIndex(), 1);
    EXPECT_EQ(Config::lastScene(), "");
    EXPECT_FALSE(Config::isLose());
    EXPECT_EQ(Config::currentSkin(), 0);
    // Skin 0 counts as unlocked without any key, while skin 1 needs a stored unlock.
    EXPECT_TRUE(Config::GetUnlockSkin(0));
    EXPECT_FALSE(Config::GetUnlockSkin(1));
    EXPECT_EQ(Config::GetGiftsSkin(), std::vector<int>(5, 0));
    EXPECT_EQ(Config::GetGiftsAdsCount(), std::vector<int>(5, 0));
    EXPECT_EQ(Config::GetGiftsGet(), std::vector<int>(5, 0));
    // With nothing stored the last free spin reads as 0, the start of 2021, which is far more than
    // eight hours ago.
    EXPECT_TRUE(Config::IsSpinFree());
    // The next two names are close but separate: lastWinCoin is an amount, getLastWinCoin is a
    // flag stored under a key of its own.
    EXPECT_EQ(Config::lastWinCoin(), 0);
    EXPECT_FALSE(Config::getLastWinCoin());
    EXPECT_FALSE(Config::claimedSpinBonus());
    EXPECT_FALSE(Config::dailyRewardClaimed());
    EXPECT_FALSE(Config::Rated());
    // The default here is true, so an absent key and a stored 0 give different answers for this
    // setting.
    EXPECT_TRUE(Config::vibrationEnabled());
    EXPECT_FALSE(Config::batterySaver());
    // Reading defaults writes nothing.
    EXPECT_TRUE(Store().Keys().empty());
}

TEST_F(ConfigTest, ConstantsStartAtTheirInitialValuesAndReset) {
    // Each value set here differs from the one expected after the reset, so a constant that
    // ResetConstants forgot would show up below.
    Config::COIN_ITEM = 1;
    Config::ADD_COINS_LAST_WIN = 1;
    Config::UNLIMIT_LIVE_LEVEL = 1;
    Config::skinTryIndex(1);
    Config::maxLevel(true);
    Config::UNLOCK_SKIN_COST = 1;
    Config::UNLOCK_SKIN_COST_MORE = 1;
    Config::SHOW_SPIN_LEVEL = 1;
    Config::SHOW_DAILY_REWARD_LEVEL = 1;
    Config::dailyRewardOpened(true);
    Config::RATE_REWARD = 1;
    Config::SHOW_RATE_LEVEL_UNIT = 1;
    Config::SKIN_PREMIUM_ADS_COUNT = 1;
    Config::SKIN_COIN_ADS_COUNT = 1;
    Config::ResetConstants();

    EXPECT_EQ(Config::COIN_ITEM, 50);
    EXPECT_EQ(Config::ADD_COINS_LAST_WIN, 500);
    EXPECT_EQ(Config::UNLIMIT_LIVE_LEVEL, 5);
    // The reset value is -1 and not 0, because 0 is itself the number of a skin.
    EXPECT_EQ(Config::skinTryIndex(), -1);
    EXPECT_FALSE(Config::maxLevel());
    EXPECT_EQ(Config::UNLOCK_SKIN_COST, 20000);
    EXPECT_EQ(Config::UNLOCK_SKIN_COST_MORE, 5000);
    EXPECT_EQ(Config::SHOW_SPIN_LEVEL, 6);
    EXPECT_EQ(Config::SHOW_DAILY_REWARD_LEVEL, 9);
    EXPECT_FALSE(Config::dailyRewardOpened());
    EXPECT_EQ(Config::RATE_REWARD, 1000);
    EXPECT_EQ(Config::SHOW_RATE_LEVEL_UNIT, 16);
    EXPECT_EQ(Config::SKIN_PREMIUM_ADS_COUNT, 5);
    EXPECT_EQ(Config::SKIN_COIN_ADS_COUNT, 4);
}

// The remote configuration is set up with these keys, and a missing one stops the update
// at its place: both the texts and their order are fixed. The other constants are never
// taken from it.
TEST_F(ConfigTest, RemoteKeysAreTheShippedOnesInTheirOrder) {
    // The remote keys go into a vector because their order is compared too; the local names go
    // into a set because their order does not matter.
    std::vector<std::string> remote;
    std::set<std::string> local;
    for (const Config::Tunable& tunable : Config::Tunables()) {
        // A null remoteKey marks a constant that has no remote counterpart. Both comparisons below
        // are exact, so a newly added tunable fails this test until it is listed on one side.
        if (tunable.remoteKey) {
            remote.push_back(tunable.remoteKey);
        } else {
            local.insert(tunable.name);
        }
    }
    EXPECT_EQ(remote, (std::vector<std::string>{"COIN_ITEM", "ADD_COINS_LAST_WIN", "RATE_REWARD",
                                                "SHOW_DAILY_REWARD_LEVEL", "SHOW_RATE_LEVEL_UNIT", "SHOW_SPIN_LEVEL",
                                                "UNLIMIT_LIVE_LEVEL", "SKIN_COIN_ADS_COUNT",
                                                "SKIN_PREMIUM_ADS_COUNT"}));
    EXPECT_EQ(local, (std::set<std::string>{"UNLOCK_SKIN_COST", "UNLOCK_SKIN_COST_MORE"}));
}

// The key strings are the save format: a typo would lose every player's progress.
TEST_F(ConfigTest, IntegerAccessorsUseTheirKeys) {
    // Getter and setter share one overloaded name; the type of each function pointer member picks
    // the right overload in the table below.
    struct Case {
        const char* key;
        int (*get)();
        void (*set)(int);
        int absent;
    };
    const Case cases[] = {
        {"Coin", Config::currentCoins, Config::currentCoins, 0},
        {"Live", Config::currentLives, Config::currentLives, 3},
        {"LastSpinFree", Config::lastSpinFree, Config::lastSpinFree, 0},
        {"SpinCount", Config::spinCount, Config::spinCount, 0},
        {"SpinCountInDay", Config::spinCountInDay, Config::spinCountInDay, 0},
        {"DailyRewardIndex", Config::dailyRewardIndex, Config::dailyRewardIndex, 0},
        {"unlockSkinCount", Config::unlockSkinCount, Config::unlockSkinCount, 0},
        {"currentSkin", Config::currentSkin, Config::currentSkin, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Must come before the writes: this is the only moment in the loop when the key is still
        // absent.
        EXPECT_EQ(c.get(), c.absent);
        // The setter stores a negative number unchanged, even for Coin and Live. The result is
        // checked in the store itself because the getters of those two replace a negative value
        // with their default.
        c.set(-41);
        EXPECT_EQ(Store().GetInt(c.key, 0), -41);
        // Writing past the setter proves that the getter reads this very key. A getter and setter
        // sharing the same misspelled key would pass a plain round trip.
        Store().SetInt(c.key, 1234);
        EXPECT_EQ(c.get(), 1234);
    }
    // One key per case and no more: an accessor that wrote a second key on the side would raise
    // this count.
    EXPECT_EQ(Store().Keys().size(), std::size(cases));
}

TEST_F(ConfigTest, SceneAccessorsUseTheirKeysAndIgnoreWritesWhileMaxLevel) {
    Config::currentScene("Level 4");
    Config::lastScene("Level 3");
    EXPECT_EQ(Store().GetString("CurrentScene"), "Level 4");
    EXPECT_EQ(Store().GetString("LastScene"), "Level 3");
    // The index has no key of its own; it is taken from the number in the stored scene name.
    EXPECT_EQ(Config::currentSceneIndex(), 4);

    // While maxLevel is on, both scene setters do nothing, so the names stored above have to
    // survive the next two calls.
    Config::maxLevel(true);
    Config::currentScene("Level 9");
    Config::lastScene("Level 8");
    EXPECT_EQ(Config::currentScene(), "Level 4");
    EXPECT_EQ(Config::lastScene(), "Level 3");
}

TEST_F(ConfigTest, BooleansReadTrueOnlyForOne) {
    struct Case {
        const char* key;
        bool (*get)();
        void (*set)(bool);
    };
    // The flags are stored as integers, 1 for true and 0 for false. The two HUD rows have no
    // getter in the table, so only their writes are checked.
    const Case cases[] = {
        {"IsLose", Config::isLose, Config::isLose},
        {"ClaimedSpinBonus", Config::claimedSpinBonus, Config::claimedSpinBonus},
        {"DailyRewardClaimedX2", Config::dailyRewardClaimed, Config::dailyRewardClaimed},
        {"Rated", Config::Rated, Config::Rated},
        {"getLastWinCoin", Config::getLastWinCoin, Config::getLastWinCoin},
        {"showHUDHeader", nullptr, Config::showHUDHeader},
        {"showHUDFooter", nullptr, Config::showHUDFooter},
        {"VibrationEnable", Config::vibrationEnabled, Config::vibrationEnabled},
        {"BatterySaver", Config::batterySaver, Config::batterySaver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.set(true);
        EXPECT_EQ(Store().GetInt(c.key, -1), 1);
        c.set(false);
        // The fallback of -1 tells a stored 0 from a missing key, so this also proves that false
        // is written and not left out.
        EXPECT_EQ(Store().GetInt(c.key, -1), 0);
        if (!c.get) continue;
        // A value other than 1 reads as false, even for VibrationEnable, whose default is true
        // when the key is absent.
        for (int stored : {2, -1, 0}) {
            Store().SetInt(c.key, stored);
            EXPECT_FALSE(c.get()) << "stored " << stored;
        }
        Store().SetInt(c.key, 1);
        EXPECT_TRUE(c.get());
    }
}

TEST_F(ConfigTest, LastWinCoinAddsTheBonusToPositiveValuesOnly) {
    struct Case {
        int stored;
        int bonus;
        int read;
    };
    // The bonus is added on reading and the sum stops at INT_MAX: 120 with a bonus of 80 reads as
    // 200, while 0 and -5 both read as 0 with no bonus.
    const Case cases[] = {
        {0, 500, 0}, {120, 500, 620}, {-5, 500, 0}, {1, 500, 501}, {120, 80, 200}, {INT_MAX - 10, 500, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", bonus " << c.bonus);
        Config::ADD_COINS_LAST_WIN = c.bonus;
        Config::lastWinCoin(c.stored);
        // The store keeps the bare amount. If the setter added the bonus as well, it would be
        // counted twice on reading.
        EXPECT_EQ(Store().GetInt("lastWinCoin"), c.stored);
        EXPECT_EQ(Config::lastWinCoin(), c.read);
    }
}

TEST_F(ConfigTest, ChecNewDayClearsTodaysSpinsOnlyOnANewDay) {
    Clock::SetNow(LocalTime(2024, 3, 10, 9, 0, 0));  // day 70 of a leap year
    Config::spinCountInDay(4);
    Config::ChecNewDay();  // first call ever: the stored day defaults to yesterday
    EXPECT_EQ(Config::spinCountInDay(), 0);
    // January has 31 days and February 29 in 2024, so March 10 is day 31 + 29 + 10 = 70, counted
    // from 1.
    EXPECT_EQ(Store().GetInt("lastDay"), 70);

    Config::spinCountInDay(2);
    Clock::Advance(std::chrono::hours(14));  // 23:00, same day
    Config::ChecNewDay();
    EXPECT_EQ(Config::spinCountInDay(), 2);

    Clock::Advance(std::chrono::hours(2));  // 01:00 the next day
    Config::ChecNewDay();
    EXPECT_EQ(Config::spinCountInDay(), 0);
    EXPECT_EQ(Store().GetInt("lastDay"), 71);

    // Only the day of the year is kept: a year later on the same day number is "today".
    Config::spinCountInDay(3);
    Clock::SetNow(LocalTime(2025, 3, 12, 12, 0, 0));  // day 71 of a common year
    Config::ChecNewDay();
    // 31 + 28 + 12 is again 71, the stored number, so the count of 3 is kept although a year has
    // passed.
    EXPECT_EQ(Config::spinCountInDay(), 3);
}

TEST_F(ConfigTest, ChecNewDayOnNewYearsDayComparesWithTheLastDayOfTheYear) {
    // Day 1 follows day 366, so the check has to treat a different number as a new day; looking
    // for a larger one would miss every New Year.
    Clock::SetNow(LocalTime(2025, 1, 1, 0, 30, 0));
    Store().SetInt("lastDay", 366);  // 2024-12-31
    Config::spinCountInDay(5);
    Config::ChecNewDay();
    EXPECT_EQ(Config::spinCountInDay(), 0);
    EXPECT_EQ(Store().GetInt("lastDay"), 1);
}

TEST_F(ConfigTest, FreeSpinReturnsEightHoursAfterTheLastOne) {
    Clock::SetNow(LocalTime(2024, 5, 1, 10, 0, 0));
    // The time of the last free spin is stored as whole seconds since the start of 2021, so the
    // wait is a difference of two such counts.
    Config::lastSpinFree(Config::Epoch2021Seconds());
    EXPECT_FALSE(Config::IsSpinFree());
    // Eight hours are 28800 seconds: at 28799 the spin is still locked, at exactly 28800 it is
    // free, so the limit itself counts as reached.
    Clock::Advance(std::chrono::hours(8) - std::chrono::seconds(1));
    EXPECT_FALSE(Config::IsSpinFree());
    Clock::Advance(std::chrono::seconds(1));
    EXPECT_TRUE(Config::IsSpinFree());
}

TEST_F(ConfigTest, Epoch2021SecondsCountFromNewYear2021Utc) {
    using namespace std::chrono;
    // sys_days is a UTC date, so these expectations hold in whatever time zone the test runs.
    const Clock::TimePoint newYear = sys_days{year{2021} / January / 1};
    EXPECT_EQ(Config::Epoch2021Seconds(newYear), 0);
    // The fraction is dropped, not rounded: 86400.999 seconds give 86400.
    EXPECT_EQ(Config::Epoch2021Seconds(newYear + days(1) + milliseconds(999)), 86400);
    // -1.5 seconds become -1; rounding down would give -2.
    EXPECT_EQ(Config::Epoch2021Seconds(newYear - milliseconds(1500)), -1);  // toward zero
    // Three common years and 60 days of 2024 make 1095 + 60 = 1155 days, and 1155 * 86400 =
    // 99792000.
    EXPECT_EQ(Config::Epoch2021Seconds(sys_days{year{2024} / March / 1}), 99792000);
}

TEST_F(ConfigTest, GiftArraysChangeOneBoxAndKeepTheRest) {
    // The setter reads the whole array, changes one entry and writes all of it back as numbers
    // joined by a bar; starting from an absent key it fills in five zeros.
    Config::SetGiftsSkin(2, 7);
    EXPECT_EQ(Store().GetString("giftsSkin"), "0|0|7|0|0");
    EXPECT_EQ(Config::GetGiftsSkin(), (std::vector<int>{0, 0, 7, 0, 0}));

    // Each call adds one to its box, so box 4 ends at 2 and box 0 at 1.
    Config::AddGiftsAdsCount(4);
    Config::AddGiftsAdsCount(4);
    Config::AddGiftsAdsCount(0);
    EXPECT_EQ(Store().GetString("giftsAdsCount"), "1|0|0|0|2");

    Config::SetGiftsGet(1);
    EXPECT_EQ(Store().GetString("giftsGet"), "0|1|0|0|0");
    EXPECT_EQ(Config::GetGiftsGet(), (std::vector<int>{0, 1, 0, 0, 0}));

    // A reset writes five zeros under each key; it does not delete the keys.
    Config::ResetGifts();
    for (const char* key : {"giftsSkin", "giftsAdsCount", "giftsGet"}) {
        EXPECT_EQ(Store().GetString(key), "0|0|0|0|0") << key;
    }

    // An array is as long as its text, negative ids included.
    Store().SetString("giftsSkin", "3|-4");
    EXPECT_EQ(Config::GetGiftsSkin(), (std::vector<int>{3, -4}));
    // Position 1 is the last one of this two-entry array. The valid range follows from the stored
    // text, and the write does not pad it back to five.
    Config::SetGiftsSkin(1, 12);
    EXPECT_EQ(Store().GetString("giftsSkin"), "3|12");
}

TEST_F(ConfigTest, GiftBoxOutsideTheArrayIsRefused) {
    // Gives the array a content that a refused write could damage; the other two keys stay absent
    // for the check at the end.
    Config::SetGiftsSkin(0, 3);
    // These are the nearest positions outside a five-entry array, one on each side.
    for (int pos : {-1, 5}) {
        SCOPED_TRACE(pos);
        // A fresh capture for each position, so the messages for -1 cannot satisfy the checks for
        // 5.
        LogCapture log;
        Config::SetGiftsSkin(pos, 9);
        Config::AddGiftsAdsCount(pos);
        Config::SetGiftsGet(pos);
        EXPECT_TRUE(log.HasFragment(LogLevel::Error, "\"giftsSkin\""));
        EXPECT_TRUE(log.HasFragment(LogLevel::Error, "\"giftsAdsCount\""));
        EXPECT_TRUE(log.HasFragment(LogLevel::Error, "\"giftsGet\""));
    }
    EXPECT_EQ(Store().GetString("giftsSkin"), "3|0|0|0|0");
    // A refusal comes before any write, so not even the default array is stored.
    EXPECT_FALSE(Store().HasKey("giftsAdsCount"));
    EXPECT_FALSE(Store().HasKey("giftsGet"));
}

// A stored value outside its key's encoding reads as the key's default, with a warning
// naming the key and the value, instead of failing the caller.
TEST_F(ConfigTest, SceneIndexOfAStoredScene) {
    struct Case {
        const char* stored;
        int index;
        bool warns;
    };
    // After the prefix is removed, the rest must be a whole number that fits an int. "3b" has a
    // letter left over, " 3" still starts with a space, and 99999999999 is beyond INT_MAX; all
    // three fall back to index 1.
    const Case cases[] = {
        {"Level 1", 1, false},   {"Level 12", 12, false}, {"Level 40", 40, false},
        {"Level Level 7", 7, false},  // every "Level " goes
        {"Main", 1, true},       {"Level ", 1, true},     {"", 1, true},
        {"Level 3b", 1, true},   {"Level  3", 1, true},   {"Level 99999999999", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
        Store().SetString("CurrentScene", c.stored);
        LogCapture log;
        EXPECT_EQ(Config::currentSceneIndex(), c.index);
        // The warning has to quote both the key and the bad value, and the comparison below also
        // fails if a good value causes one.
        bool warned = log.HasFragment(LogLevel::Warning, std::string("\"CurrentScene\" holds \"") + c.stored + "\"");
        EXPECT_EQ(warned, c.warns);
    }
}

// A stored count outside its range (a damaged save, a negative balance) reads as its
// absent value with one warning; adding coins or lives holds at the range, so a stored
// Coin near INT_MAX plus a win, or Live = INT_MAX plus a heart, never wraps.
TEST_F(ConfigTest, CoinsAndLivesStayInRangeAndSaturate) {
    Store().SetInt("Coin", -100000);
    Store().SetInt("Live", -1);
    LogCapture log;
    EXPECT_EQ(Config::currentCoins(), 0);
    EXPECT_EQ(Config::currentLives(), 3);
    EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "\"Coin\" holds \"-100000\""));
    struct Case {
        int stored;
        int added;
        int expected;
    };
    // The limits are 0 and INT_MAX: 100 - 500 stops at 0, INT_MAX - 10 + 500 stops at INT_MAX, and
    // 100 + 50 is an ordinary 150.
    const Case cases[] = {{INT_MAX - 10, 500, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX}, {100, -500, 0}, {100, 50, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.added));
        Store().SetInt("Coin", c.stored);
        Store().SetInt("Live", c.stored);
        Config::AddCoins(c.added);
        Config::AddLives(c.added);
        // Read straight from the store, so it is the saved sum that is proved to be held in range,
        // not just the value a getter returns.
        EXPECT_EQ(Store().GetInt("Coin"), c.expected);
        EXPECT_EQ(Store().GetInt("Live"), c.expected);
    }
}

// A level's best keeps the fastest time and the most coins apart, under the level's own
// keys; a result that beats neither writes nothing, and bad values are refused.
TEST_F(ConfigTest, LevelBestKeepsTheFastestTimeAndTheMostCoins) {
    EXPECT_FALSE(Config::levelBest(7).has_value());
    struct Case {
        int timeMs, coins;
        bool better;
        int bestTime, bestCoins;
    };
    // The rows build on each other, since the best of level 7 stays stored between them; changing
    // their order changes the expected values. RecordLevelResult returns true when at least one of
    // the two records improved.
    const Case cases[] = {
        {30000, 100, true, 30000, 100},   // the first win
        {40000, 50, false, 30000, 100},   // slower and poorer: nothing changes
        {25000, 0, true, 25000, 100},     // faster, fewer coins: only the time
        {60000, 250, true, 25000, 250},   // slower, richer: only the coins
        {-1, 500, false, 25000, 250},     // refused
        {20000, -3, false, 25000, 250},   // refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.timeMs) + " ms, " + std::to_string(c.coins) + " coins");
        EXPECT_EQ(Config::RecordLevelResult(7, c.timeMs, c.coins), c.better);
        ASSERT_TRUE(Config::levelBest(7).has_value());
        EXPECT_EQ(Config::levelBest(7)->timeMs, c.bestTime);
        EXPECT_EQ(Config::levelBest(7)->coins, c.bestCoins);
    }
    EXPECT_EQ(Store().GetInt("levelBestTime7"), 25000);
    EXPECT_EQ(Store().GetInt("levelBestCoins7"), 250);
    EXPECT_FALSE(Config::levelBest(8).has_value());  // another level's keys are its own
    // Level 0 is refused although its time and coins are acceptable.
    EXPECT_FALSE(Config::RecordLevelResult(0, 1000, 10));
    // A damaged value reads as no result, with a warning, and the next win replaces it.
    Store().SetInt("levelBestTime9", -40);
    LogCapture log;
    EXPECT_FALSE(Config::levelBest(9).has_value());
    EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "\"levelBestTime9\" holds \"-40\""));
    // Zero coins are a valid result. As the damaged time counts as no result, 5000 ms is stored as
    // a first win and not compared with -40.
    EXPECT_TRUE(Config::RecordLevelResult(9, 5000, 0));
    EXPECT_EQ(Config::levelBest(9)->timeMs, 5000);
}

// Only a level's name is a level to play: a stored "Splash" or "Main" would send every
// start back to that scene.
TEST_F(ConfigTest, TheStoredSceneIsAlwaysALevel) {
    for (const char* stored : {"Splash", "Main", "", "Level x"}) {
        SCOPED_TRACE(stored);
        // Planted directly in the store, since the point is what the getter does with a name that
        // is already saved.
        Store().SetString("CurrentScene", stored);
        EXPECT_EQ(Config::currentScene(), "Level 1");
    }
    Store().SetString("CurrentScene", "Level 12");
    EXPECT_EQ(Config::currentScene(), "Level 12");
    // Unlike the getter, LevelNumberOf has no fallback: a name that is not a level gives an empty
    // optional.
    EXPECT_EQ(Config::LevelNumberOf("Level 3"), 3);
    EXPECT_FALSE(Config::LevelNumberOf("Splash").has_value());
}

TEST_F(ConfigTest, BadGiftArrayReadsAsFiveZeros) {
    // One bad entry spoils the whole array. In order: a letter, an empty entry, a bar at the end,
    // the wrong separator, a space after a digit, and a number too large for an int.
    const char* cases[] = {"0|x|0|0|0", "1||2|3|4", "0|0|0|0|", "1,2,3,4,5", "0|1 |0|0|0", "99999999999|0|0|0|0"};
    for (const char* stored : cases) {
        SCOPED_TRACE(stored);
        Store().SetString("giftsGet", stored);
        LogCapture log;
        EXPECT_EQ(Config::GetGiftsGet(), std::vector<int>(5, 0));
        EXPECT_TRUE(log.HasFragment(LogLevel::Warning, std::string("\"giftsGet\" holds \"") + stored + "\""));
    }
    // A change on a bad array starts from the default.
    Store().SetString("giftsSkin", "junk");
    Config::SetGiftsSkin(2, 7);
    EXPECT_EQ(Store().GetString("giftsSkin"), "0|0|7|0|0");
    // The wrong type entirely.
    Store().SetInt("giftsAdsCount", 3);
    EXPECT_EQ(Config::GetGiftsAdsCount(), std::vector<int>(5, 0));
}

TEST_F(ConfigTest, DailyRewardTimeDefaultsToYesterdayAtTheCurrentLocalTime) {
    struct Case {
        Clock::TimePoint now;
        const char* yesterday;
    };
    // The last two rows step back over a month end into a leap day and over a year end; the time
    // of day must stay the same.
    const Case cases[] = {
        {LocalTime(2024, 3, 10, 15, 4, 5), "2024-03-09 15:04:05"},
        {LocalTime(2024, 3, 1, 8, 0, 0), "2024-02-29 08:00:00"},
        {LocalTime(2025, 1, 1, 0, 30, 59), "2024-12-31 00:30:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yesterday);
        Clock::SetNow(c.now);
        EXPECT_EQ(Config::lastDailyRewardTime(), c.yesterday);

        // An unreadable stored time reads as the same default.
        Store().SetString("LastDailyRewardTime", "yesterday-ish");
        LogCapture log;
        EXPECT_EQ(Config::lastDailyRewardTime(), c.yesterday);
        EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "\"LastDailyRewardTime\" holds \"yesterday-ish\""));
        // The next row needs the key absent again to test the default, not the text planted here.
        Store().DeleteKey("LastDailyRewardTime");
    }

    // Formatting and parsing must undo each other to the second, here on a leap day just before
    // midnight.
    const auto claimed = LocalTime(2024, 2, 29, 23, 59, 58);
    Config::lastDailyRewardTime(Config::FormatLocalDateTime(claimed));
    EXPECT_EQ(Store().GetString("LastDailyRewardTime"), "2024-02-29 23:59:58");
    EXPECT_EQ(Config::ParseLocalDateTime(Config::lastDailyRewardTime()), claimed);
}

TEST_F(ConfigTest, LocalDateTimeTextIsReadOnlyInItsOwnForm) {
    // The form has fixed widths and fixed separators: a one-digit month, a T between the parts, a
    // sign in a digit's place or a space at the end are each enough for a refusal.
    const char* refused[] = {
        "",
        "2024-02-30 10:00:00",  // no such day
        "2023-02-29 10:00:00",
        "2024-13-01 00:00:00",
        "2024-01-01 24:00:00",
        "2024-1-01 00:00:00",
        "2024-01-01T00:00:00",
        "+024-01-01 00:00:00",
        "2024-01-01 00:00:0x",
        "2024-01-01 00:00:00 ",
        "4052-12-31 23:59:59",  // past the clock's end in 2262: overflowed the conversion
        "1969-12-31 23:59:59",
    };
    for (const char* text : refused) {
        EXPECT_FALSE(Config::ParseLocalDateTime(text).has_value()) << '"' << text << '"';
    }
    EXPECT_EQ(Config::ParseLocalDateTime("2000-01-01 00:00:00"), LocalTime(2000, 1, 1, 0, 0, 0));
}

TEST_F(ConfigTest, SetUnlockSkinIsOnDiskBeforeTheHookRuns) {
    int calls = 0;
    // The hook captures local variables by reference, so it has to be cleared again before this
    // test returns.
    Config::onSkinUnlocked = [&] {
        ++calls;
        // Looks at the file from inside the hook, so it fails if the unlock is saved only after
        // the hook has been called.
        EXPECT_EQ(IntOnDisk("unlockSkin7"), 1);
    };
    Config::SetUnlockSkin(7);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Config::GetUnlockSkin(7));
    EXPECT_FALSE(Config::GetUnlockSkin(17));

    // As with the flags, only a stored 1 means unlocked.
    Store().SetInt("unlockSkin8", 2);
    EXPECT_FALSE(Config::GetUnlockSkin(8));
    Store().SetInt("unlockSkin0", 0);  // skin 0 is owned whatever the store says
    EXPECT_TRUE(Config::GetUnlockSkin(0));

    Config::onSkinUnlocked = nullptr;
    Config::SetUnlockSkin(9);  // no home screen: still stored
    EXPECT_EQ(IntOnDisk("unlockSkin9"), 1);
}

TEST_F(ConfigTest, SaveGameMakesEveryWriteDurable) {
    Config::currentCoins(900);
    Config::currentScene("Level 5");
    // Plain setters change only the open store; the file does not have the key until SaveGame
    // writes it out.
    EXPECT_EQ(IntOnDisk("Coin"), -999);
    EXPECT_TRUE(Config::SaveGame());
    EXPECT_EQ(IntOnDisk("Coin"), 900);
    PreferenceStore other;
    ASSERT_TRUE(other.Open(Store().Path()));
    EXPECT_EQ(other.GetString("CurrentScene"), "Level 5");
}

TEST_F(ConfigTest, EasyRandomIntIsHalfOpenAndRepeatsWithItsSeed) {
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        // The upper bound is left out, so the range from 0 to 1 can only give 0. Equal bounds are
        // allowed and return that bound.
        ASSERT_EQ(Config::EasyRandom(0, 1), 0);
        ASSERT_EQ(Config::EasyRandom(5, 5), 5);
        int v = Config::EasyRandom(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // From -2 up to but not including 3 there are five values, and 500 draws make missing one of
    // them practically impossible.
    EXPECT_EQ(seen.size(), 5u);

    auto draws = [] {
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(Config::EasyRandom(0, 1000));
        return out;
    };
    Config::SeedSharedGenerator(42);
    const auto first = draws();
    // Seeding again with 42 must restart the same sequence, so the second twenty draws equal the
    // first.
    Config::SeedSharedGenerator(42);
    EXPECT_EQ(draws(), first);
}

TEST_F(ConfigTest, EasyRandomFloatDrawsFromTheGlobalSourceWithBothEnds) {
    Engine::Random::InitState(9);
    // Draws the expected value directly from the engine's source; after the same seed, EasyRandom
    // must return exactly that number, which shows it adds no draw or conversion of its own.
    const float expected = Engine::Random::Range(0.25f, 0.75f);
    Engine::Random::InitState(9);
    EXPECT_EQ(Config::EasyRandom(0.25f, 0.75f), expected);
    for (int i = 0; i < 500; ++i) {
        float v = Config::EasyRandom(0.25f, 0.75f);
        ASSERT_GE(v, 0.25f);
        // The upper bound is allowed here, unlike in the integer version, which leaves it out.
        ASSERT_LE(v, 0.75f);
    }
    EXPECT_EQ(Config::EasyRandom(2.0f, 2.0f), 2.0f);
}

TEST_F(ConfigTest, ToKKKString) {
    struct Case {
        int value;
        const char* text;
    };
    // Below 10000 the number is printed in full. Above that it is divided by its unit and keeps
    // about three digits: 1234567 gives 1.23M, 12345 gives 12.3K, 123456 gives 123K. Zeros at the
    // end are dropped, so 1.50 becomes 1.5M. The unit is chosen before rounding, which is why
    // 999999 reads 1000K and not 1M.
    const Case cases[] = {
        {0, "0"},
        {9999, "9999"},
        {10000, "10K"},
        {12345, "12.3K"},
        {10500, "10.5K"},
        {99999, "100K"},
        {123456, "123K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {INT_MAX, "2.15B"},
        {1000, "1000"},
        {-250, "-250"},
        {100000, "100K"},
        {15000, "15K"},
        {10050, "10.1K"},  // q = 10.05 in single precision is just above the tie
        {1125000, "1.12M"},   // q = 1.125 exactly: the tie goes to even
        {100500000, "100M"},  // q = 100.5 exactly
        {101500000, "102M"},
        {1500000, "1.5M"},
        {999999999, "1B"},  // 999999999 is 1e9 in single precision
        {1000000000, "1B"},
        {-12345, "-12K"},  // a negative q never shows decimals
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Config::ToKKKString(c.value), c.text) << c.value;
    }
}

}  // namespace
