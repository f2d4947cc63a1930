#pragma once
// The one holder of the game's durable state and tunable constants.
//
// Persistent values: every accessor reads or writes Engine::PreferenceStore::Shared()
// at the moment it is called; Config keeps no copy. The key texts and the values read
// when a key is absent are the StoreKey table in Config.cpp, the only place they are
// written: that table is the save format, so a key text never changes. Writes are made
// durable by SaveGame() and SetUnlockSkin(), which flush the store (the application
// also flushes it when paused or quitting). Booleans are stored as 1 and 0 and read as
// true only when the stored value is exactly 1.
//
// A stored value that is not in its key's encoding (a "CurrentScene" without a level
// number, a gift array element that is not a number, an unparsable daily-reward time)
// reads as that key's default, with a warning naming the key and the bad value.
//
// Tunable constants: the CONFIG_TUNABLES list below, plain static ints set to their
// initial values at start and by ResetConstants(); the ones with a remote key are
// overwritten by the remote configuration (see FirebaseManager).
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"

// The tunable constants, one line each: TUNABLE(name, initial value, remote key).
// Each becomes `static int Config::name`. The remote key is the remote configuration's
// key that overwrites it, nullptr for none; the remote values are applied in the order
// of this list and a missing or bad one stops the update there (FirebaseManager).
#define CONFIG_TUNABLES(TUNABLE)                                                                                   \
    /* coins added by one coin pickup */                                                                           \
    TUNABLE(COIN_ITEM, 50, "COIN_ITEM")                                                                            \
    /* bonus added to lastWinCoin() when it is read */                                                             \
    TUNABLE(ADD_COINS_LAST_WIN, 500, "ADD_COINS_LAST_WIN")                                                         \
    /* coins given by the rate prompt */                                                                           \
    TUNABLE(RATE_REWARD, 1000, "RATE_REWARD")                                                                      \
    /* first level at which the home screen opens the daily reward by itself */                                    \
    TUNABLE(SHOW_DAILY_REWARD_LEVEL, 9, "SHOW_DAILY_REWARD_LEVEL")                                                 \
    /* first level of the rate prompt's ten-level cycle */                                                         \
    TUNABLE(SHOW_RATE_LEVEL_UNIT, 16, "SHOW_RATE_LEVEL_UNIT")                                                      \
    /* level at which the home screen opens the spin wheel */                                                      \
    TUNABLE(SHOW_SPIN_LEVEL, 6, "SHOW_SPIN_LEVEL")                                                                 \
    /* highest level on which running out of lives never opens the revive panel */                                 \
    TUNABLE(UNLIMIT_LIVE_LEVEL, 5, "UNLIMIT_LIVE_LEVEL")                                                           \
    /* videos a gift box needs for a skin that is not premium */                                                   \
    TUNABLE(SKIN_COIN_ADS_COUNT, 4, "SKIN_COIN_ADS_COUNT")                                                         \
    /* videos a gift box needs for a premium skin */                                                               \
    TUNABLE(SKIN_PREMIUM_ADS_COUNT, 5, "SKIN_PREMIUM_ADS_COUNT")                                                   \
    /* coins; base price of a random skin unlock */                                                                \
    TUNABLE(UNLOCK_SKIN_COST, 20000, nullptr)                                                                      \
    /* coins; price increase per earlier unlock (unlockSkinCount) */                                               \
    TUNABLE(UNLOCK_SKIN_COST_MORE, 5000, nullptr)

class Config {
public:
    Config() = delete;

    // ---- Tunable constants -------------------------------------------------------
#define CONFIG_DECLARE_TUNABLE(name, initial, remoteKey) static int name;
    CONFIG_TUNABLES(CONFIG_DECLARE_TUNABLE)
#undef CONFIG_DECLARE_TUNABLE

    // The range of every tunable constant (counts, levels and coins): a remote value
    // outside it keeps the constant's value, with a warning.
    static constexpr int64_t kTunableMin = 0;
    static constexpr int64_t kTunableMax = 1'000'000;

    // One line of CONFIG_TUNABLES.
    struct Tunable {
        const char* name;
        int initial;
        const char* remoteKey;  // nullptr: the remote configuration does not set it
        int* value;             // the constant itself
    };
    // Every tunable constant, in the order of CONFIG_TUNABLES.
    static std::span<const Tunable> Tunables();

    // ---- Run state -----------------------------------------------------------------
    // What one run of the game remembers and never stores. It belongs to the current
    // World (the game keeps one for its whole run), so a new world starts a new run with
    // the initial values; without a world it is a process-wide copy that ResetConstants
    // puts back.
    static int skinTryIndex();  // skin to try in the next level, -1 for none
    static void skinTryIndex(int skinId);
    static bool maxLevel();  // every level scene has been passed; false -> true once per run
    static void maxLevel(bool value);
    static bool dailyRewardOpened();  // the daily reward opened by itself in this run
    static void dailyRewardOpened(bool value);
    // The passed level the level select is replaying (0: none). While it is the level
    // being played, the level stores nothing but its best result and its win goes home.
    static int replayLevel();
    static void replayLevel(int level);

    // Every tunable constant and the run state back to their initial values (tests).
    static void ResetConstants();

    // ---- Persistent values ----------------------------------------------------------
    // One stored value each (key and absent value: StoreKey in Config.cpp).
    // A stored coin or life count below 0 reads as its absent value (0 coins, 3 lives).
    static int currentCoins();
    static void currentCoins(int value);
    static int currentLives();
    static void currentLives(int value);
    // Add to the stored coins / lives (a negative amount takes away), held at 0 and at
    // the int range: a stored count never wraps.
    static void AddCoins(int coins);
    static void AddLives(int lives);
    // The level to play next ("Level 1" on a fresh install); writes are ignored while maxLevel.
    static std::string currentScene();
    static void currentScene(const std::string& sceneName);
    // The level last played, empty before the first; writes are ignored while maxLevel.
    static std::string lastScene();
    static void lastScene(const std::string& sceneName);
    // The number in currentScene() ("Level 12" -> 12): every "Level " removed, the rest
    // parsed as a decimal integer. 1 for the default and for a value without a number.
    static int currentSceneIndex();
    // That number of a scene name, nothing for a name that is not a level's ("Main",
    // "Splash"). currentScene() reads only level names: any other stored value reads as
    // "Level 1", with one warning.
    static std::optional<int> LevelNumberOf(const std::string& scene);
    static bool isLose();
    static void isLose(bool value);
    // 2021-epoch seconds (see Epoch2021Seconds) of the last free spin; 0 before the first.
    static int lastSpinFree();
    static void lastSpinFree(int epoch2021Seconds);
    static int spinCount();
    static void spinCount(int value);
    static int spinCountInDay();  // cleared by ChecNewDay
    static void spinCountInDay(int value);
    static bool claimedSpinBonus();
    static void claimedSpinBonus(bool value);
    // Local date-time text in the form of FormatLocalDateTime; read it back with
    // ParseLocalDateTime. Absent: yesterday at the current local time.
    static std::string lastDailyRewardTime();
    static void lastDailyRewardTime(const std::string& localDateTime);
    static int dailyRewardIndex();
    static void dailyRewardIndex(int value);
    static bool dailyRewardClaimed();
    static void dailyRewardClaimed(bool value);
    static bool Rated();
    static void Rated(bool value);
    static int unlockSkinCount();  // random unlocks bought with coins
    static void unlockSkinCount(int value);
    static int currentSkin();  // the selected skin id
    static void currentSkin(int skinId);
    // 0 or below reads 0, otherwise the stored value + ADD_COINS_LAST_WIN. The write
    // stores the value unchanged.
    static int lastWinCoin();
    static void lastWinCoin(int coins);
    static bool getLastWinCoin();  // the last-win bonus was collected
    static void getLastWinCoin(bool value);
    static void showHUDHeader(bool value);  // written only
    static void showHUDFooter(bool value);  // written only
    // The player's vibration switch (VibrationSetting); on when absent.
    static bool vibrationEnabled();
    static void vibrationEnabled(bool on);
    // The battery saver: a window draws at most 30 frames a second instead of the
    // display's rate; off when absent.
    static bool batterySaver();
    static void batterySaver(bool on);
    // Two players on one device (the controls panel's switch): both stickmen play at once,
    // each with their own keys, pad and half of the touch screen; off when absent.
    static bool twoPlayers();
    static void twoPlayers(bool on);
    // The player's own keys and pad buttons (ControlSettings): JSON text, "" when absent;
    // writing "" removes the key.
    static std::string inputBindings();
    static void inputBindings(const std::string& overrides);

    // ---- Day and spin --------------------------------------------------------------
    // Stores today's local day of the year (1..366) and, when it differs from the stored
    // one (absent: yesterday's), sets spinCountInDay to 0. The year is
    // not compared. Called when the spin wheel opens.
    static void ChecNewDay();
    // A free spin comes back 8 hours after the last one; true on a fresh install.
    static bool IsSpinFree();
    static constexpr int kFreeSpinInterval = 8 * 60 * 60;  // seconds
    // Whole seconds from 2021-01-01 00:00:00 UTC to `t`, truncated toward zero.
    static int Epoch2021Seconds(Engine::Clock::TimePoint t);
    static int Epoch2021Seconds() { return Epoch2021Seconds(Engine::Clock::Now()); }

    // ---- Local date-time text ("YYYY-MM-DD HH:MM:SS", local time) -------------------
    static std::string FormatLocalDateTime(Engine::Clock::TimePoint t);
    // Empty for anything FormatLocalDateTime does not write, a date that does not exist
    // (2024-02-30), or a year outside 1970..2200 (beyond the clock's range).
    static std::optional<Engine::Clock::TimePoint> ParseLocalDateTime(const std::string& text);

    // ---- Skins -----------------------------------------------------------------------
    // Stores the skin as owned (its own key per id), flushes the store, then calls
    // onSkinUnlocked.
    static void SetUnlockSkin(int idSkin);
    // Skin 0 is always owned (the store is not read for it).
    static bool GetUnlockSkin(int idSkin);
    // Called by SetUnlockSkin after the flush. The home screen sets it while it exists to
    // refresh its counters and notification marks, and clears it when it goes away.
    static std::function<void()> onSkinUnlocked;

    // ---- Best results per level --------------------------------------------------------
    // A level's best: the fastest win (milliseconds of game time, pauses excluded) and the
    // most coins one winning attempt collected, kept apart (the two may come from
    // different wins). Nothing before the level's first win.
    struct LevelResult {
        int timeMs = 0;
        int coins = 0;
    };
    static std::optional<LevelResult> levelBest(int level);
    // Keeps the result where it beats the stored best; true when either part did. Not
    // flushed: the win's SaveGame makes it durable. Levels below 1 and negative values
    // are refused.
    static bool RecordLevelResult(int level, int timeMs, int coins);

    // ---- Gifts: five boxes, arrays stored as "0|0|0|0|0" -----------------------------
    // An absent or empty value reads as five zeros; otherwise as many elements as the
    // text has. A `pos` outside the array is refused with an error and nothing is written.
    static std::vector<int> GetGiftsSkin();      // skin id behind each box
    static std::vector<int> GetGiftsAdsCount();  // videos watched per box
    static std::vector<int> GetGiftsGet();       // 1 where the gift was taken
    static void SetGiftsSkin(int pos, int value);
    static void AddGiftsAdsCount(int pos);
    static void SetGiftsGet(int pos);
    // All three arrays back to five zeros.
    static void ResetGifts();

    // Flushes the store. False (with an error logged) when the write failed; the changes
    // stay pending for the next flush.
    static bool SaveGame();

    // ---- Install attribution ---------------------------------------------------------
    // Sends one event to the install-attribution service, without values or with the one
    // pair parameterName -> parameterValue. Does nothing at all while maxLevel (the player
    // replays earlier levels), nor when no attribution service is installed.
    static void LogByAppsflyer(const std::string& eventName);
    static void LogByAppsflyer(const std::string& eventName, const std::string& parameterName,
                               const std::string& parameterValue);

    // ---- Random and formatting ---------------------------------------------------------
    // Uniform integer with min <= result < max from Config's own generator (seeded from
    // the clock when Config is first used); EasyRandom(x, x) is x. Requires min <= max.
    static int EasyRandom(int min, int max);
    // Uniform float with min <= result <= max from the engine's global random source.
    static float EasyRandom(float min, float max);
    // Reseeds EasyRandom(int, int)'s generator, so a seeded headless run repeats.
    static void SeedSharedGenerator(uint64_t seed);

    // Compact coin text: plain up to 9999; from 10000 on, thousands (K), millions (M) or
    // billions (B) with 2, 1 or 0 decimals for 1, 2 or 3 whole digits, trailing zeros
    // dropped: 12345 -> "12.3K", 999999 -> "1000K", 1234567 -> "1.23M".
    static std::string ToKKKString(int currency);
};
