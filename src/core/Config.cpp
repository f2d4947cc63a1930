/*
 * Maps the game's durable values to typed reads and writes on the preference store, and keeps the
 * run state, tunable constants, calendar helpers and coin text beside them. An accessor names an
 * entry of the StoreKey table, and the entry's type selects the Read or Write overload that
 * applies the absent value, the range or the encoding. Text that fails to decode is replaced by a
 * default on reading, while the store keeps it until something writes that key. Changes such as
 * AddCoins and ChangeGift read through the same path, so they start from the corrected value.
 * Setters leave the data pending until the store is flushed.
 */
#include "core/Config.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <map>
#include <set>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/WorldState.h"
#include "platform/services/AttributionService.h"
#include "platform/services/Services.h"
#include "platform/store/PreferenceStore.h"

namespace {

// The run state, with its values at the start of a run.
struct RunState {
    int skinTryIndex = -1;
    bool maxLevel = false;
    bool dailyRewardOpened = false;
    int replayLevel = 0;
};

// The current world's run state; the process-wide copy when no world is alive.
RunState& Run() {
    // Built on the first call and kept for the life of the process, so values set without a world
    // last until ResetConstants assigns a fresh RunState. The lookup is repeated on each call:
    // don't hold the returned reference across a change of world.
    static RunState withoutWorld;
    Engine::WorldStates* states = Engine::WorldStates::Current();
    return states ? states->Get<RunState>() : withoutWorld;
}

// Each row of the list becomes one entry with the address of its static int, for example
// {"COIN_ITEM", 50, "COIN_ITEM", &Config::COIN_ITEM}. Declaration, definition and this table all
// expand from the one list, so their order and contents can't drift apart.
constexpr Config::Tunable kTunables[] = {
#define CONFIG_TUNABLE_ROW(name, initial, remoteKey) {#name, initial, remoteKey, &Config::name},
    CONFIG_TUNABLES(CONFIG_TUNABLE_ROW)
#undef CONFIG_TUNABLE_ROW
};

// ---- The save format ------------------------------------------------------------------
// A stored value: the key text and what a read gives when the key is absent.
// A stored value outside [min, max] reads as `absent`, with one warning.
struct IntKey {
    const char* text;
    int absent;
    // The absent value has to lie inside the range as well, or a key that was simply never written
    // would be reported as a bad value.
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();
};
struct BoolKey {  // stored as 1 and 0
    const char* text;
    bool absent;
};
struct TextKey {
    const char* text;
    const char* absent;
};
// A key whose absent value is worked out by its accessor when it is read.
struct ComputedKey {
    // There is no Read overload for this type, so passing such a key to Read does not compile. Its
    // accessor goes to the store directly and supplies a default taken from the clock.
    const char* text;
};
// A gift array, "0|0|0|0|0"; absent or empty: five zeros.
struct GiftArrayKey {
    const char* text;
};
// One BoolKey per id: the prefix followed by the id in decimal; absent: false.
struct BoolKeyPerId {
    const char* prefix;
    std::string For(int id) const { return prefix + std::to_string(id); }
};

// One IntKey per id: the prefix followed by the id in decimal; a value outside
// [min, max] reads as absent.
struct IntKeyPerId {
    const char* prefix;
    int absent;
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();
    // IntKey holds only a pointer, so the composed text lives in the caller's string, which must
    // stay alive and unchanged until the read or write is done. For(12, text) on LevelBestTime
    // leaves "levelBestTime12" in it.
    IntKey For(int id, std::string& text) const {
        text = prefix + std::to_string(id);
        return IntKey{text.c_str(), absent, min, max};
    }
};

// Every key the game stores under. Players' saves hold these texts: a key text never
// changes (ConfigTest holds the shipped list), and a new stored value is one line here
// plus its accessor.
namespace StoreKey {
constexpr IntKey Coin{"Coin", 0, 0};
// The numbers are the absent value, then the minimum: a stored 0 stays 0 lives, while a stored -1
// reads as 3.
constexpr IntKey Live{"Live", 3, 0};
constexpr TextKey CurrentScene{"CurrentScene", "Level 1"};
constexpr TextKey LastScene{"LastScene", ""};
constexpr BoolKey IsLose{"IsLose", false};
constexpr IntKey LastSpinFree{"LastSpinFree", 0};
constexpr IntKey SpinCount{"SpinCount", 0};
constexpr IntKey SpinCountInDay{"SpinCountInDay", 0};
constexpr BoolKey ClaimedSpinBonus{"ClaimedSpinBonus", false};
constexpr ComputedKey LastDailyRewardTime{"LastDailyRewardTime"};  // absent: yesterday at this time
constexpr IntKey DailyRewardIndex{"DailyRewardIndex", 0};
// The stored text differs from the constant's name. Changing it to match would make existing saves
// read as not claimed.
constexpr BoolKey DailyRewardClaimed{"DailyRewardClaimedX2", false};
constexpr BoolKey Rated{"Rated", false};
constexpr IntKey UnlockSkinCount{"unlockSkinCount", 0};
constexpr IntKey CurrentSkin{"currentSkin", 0};
constexpr IntKey LastWinCoin{"lastWinCoin", 0};
constexpr BoolKey GetLastWinCoin{"getLastWinCoin", false};
constexpr BoolKey ShowHUDHeader{"showHUDHeader", false};
constexpr BoolKey ShowHUDFooter{"showHUDFooter", false};
constexpr BoolKey VibrationEnable{"VibrationEnable", true};
constexpr BoolKey BatterySaver{"BatterySaver", false};
constexpr BoolKey TwoPlayers{"TwoPlayers", false};
// The player's own keys and pad buttons: what differs from the shipped bindings, as JSON.
constexpr TextKey InputBindings{"inputBindings", ""};
constexpr ComputedKey LastDay{"lastDay"};  // absent: yesterday's day of the year
constexpr BoolKeyPerId UnlockSkin{"unlockSkin"};
// A level's best result, by level number: the fastest win in milliseconds of game time
// and the most coins of one winning attempt; absent (-1): not won yet.
constexpr IntKeyPerId LevelBestTime{"levelBestTime", -1, -1};
constexpr IntKeyPerId LevelBestCoins{"levelBestCoins", -1, -1};
constexpr GiftArrayKey GiftsSkin{"giftsSkin"};
constexpr GiftArrayKey GiftsAdsCount{"giftsAdsCount"};
constexpr GiftArrayKey GiftsGet{"giftsGet"};
}  // namespace StoreKey

// Has to agree with the number in CurrentScene's absent text, "Level 1", or currentScene() and
// currentSceneIndex() would fall back to different levels.
constexpr int kDefaultSceneIndex = 1;
// Sets only the length of the default arrays. A stored array with another number of elements keeps
// its own length.
constexpr int kGiftBoxes = 5;
// 2021-01-01 00:00:00 UTC in seconds since the Unix epoch (system_clock's epoch).
constexpr std::chrono::seconds kEpoch2021{1609459200};

Engine::PreferenceStore& Store() { return Engine::PreferenceStore::Shared(); }

// Any stored number other than 1 is false, even for a key whose absent value is true: a
// VibrationEnable of 2 reads as off, a missing one as on.
bool ReadBool(const std::string& key, bool absent) { return Store().GetInt(key, absent ? 1 : 0) == 1; }
void WriteBool(const std::string& key, bool value) { Store().SetInt(key, value ? 1 : 0); }

void WarnBadValue(const std::string& key, const std::string& value, const std::string& fallback);

int Read(IntKey key) {
    const int value = Store().GetInt(key.text, key.absent);
    if (value >= key.min && value <= key.max) return value;
    // Once per key and run: counters are read every frame.
    static std::set<std::string> warned;
    // insert reports whether the key is new, so the first bad read logs and later ones stay quiet.
    // The set is not emptied by ResetConstants, so a second bad value under the same key in one
    // process goes unreported.
    if (warned.insert(key.text).second) WarnBadValue(key.text, std::to_string(value), std::to_string(key.absent));
    return key.absent;
}
void Write(IntKey key, int value) { Store().SetInt(key.text, value); }
bool Read(BoolKey key) { return ReadBool(key.text, key.absent); }
void Write(BoolKey key, bool value) { WriteBool(key.text, value); }
std::string Read(TextKey key) { return Store().GetString(key.text, key.absent); }
void Write(TextKey key, const std::string& value) { Store().SetString(key.text, value); }

void WarnBadValue(const std::string& key, const std::string& value, const std::string& fallback) {
    Engine::Log::Warning("Config: \"" + key + "\" holds \"" + value + "\", which is not in its encoding; reading " +
                         fallback);
}

// The whole of `text` as a decimal int, optional leading '-'.
bool ParseWholeInt(std::string_view text, int& out) {
    // from_chars works on a slice without a terminator, and reaching `end` is what rejects
    // trailing text. "12x" fails but has already put 12 into `out`, so use `out` only after true.
    // A leading '+' or space, an empty text and a number beyond int fail too.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Fixed-width unsigned decimal field; from_chars alone would take a sign.
bool ParseDigits(std::string_view text, int& out) {
    // Stops a field such as "-1" from passing as a two-character number. An empty field gets
    // through this loop and is refused by ParseWholeInt.
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return ParseWholeInt(text, out);
}

std::vector<int> GiftDefault() { return std::vector<int>(kGiftBoxes, 0); }

// Splits the text at each bar: "3|0|12" gives three elements, 3, 0 and 12. One bad element
// discards the whole array, because dropping just that one would shift the later boxes to other
// positions.
std::vector<int> ReadGiftArray(GiftArrayKey key) {
    std::string text = Store().GetString(key.text, "");
    if (text.empty()) return GiftDefault();
    std::vector<int> values;
    size_t start = 0;
    while (true) {
        size_t bar = text.find('|', start);
        size_t end = bar == std::string::npos ? text.size() : bar;
        int value = 0;
        if (!ParseWholeInt(std::string_view(text).substr(start, end - start), value)) {
            WarnBadValue(key.text, text, "five zeros");
            return GiftDefault();
        }
        values.push_back(value);
        // Tested after the push, so the last element, which has no bar behind it, is kept. A
        // trailing bar leads to one more round with an empty element, which the parser refuses.
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return values;
}

void WriteGiftArray(GiftArrayKey key, const std::vector<int>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += '|';
        text += std::to_string(values[i]);
    }
    Store().SetString(key.text, text);
}

// Reads the array, lets `change` edit one element in place and stores the whole array again. The
// bounds come from the array as read: with three stored elements, position 3 is refused. If the
// stored text was damaged, the edit applies to five zeros and the write replaces the damaged text.
template <typename Change>
void ChangeGift(GiftArrayKey key, int pos, Change change) {
    std::vector<int> values = ReadGiftArray(key);
    if (pos < 0 || pos >= static_cast<int>(values.size())) {
        Engine::Log::Error("Config: gift box " + std::to_string(pos) + " is outside \"" + key.text + "\" (" +
                           std::to_string(values.size()) + " boxes); nothing written");
        return;
    }
    change(values[static_cast<size_t>(pos)]);
    WriteGiftArray(key, values);
}

// The local calendar `daysBack` days before `t`, at the same local time of day.
std::tm LocalDaysBefore(Engine::Clock::TimePoint t, int daysBack) {
    std::tm local = Engine::Clock::ToLocal(t);
    // The day may drop to 0 or below here: one day before March 1 is March 0, which mktime turns
    // into the last day of February.
    local.tm_mday -= daysBack;
    // Makes mktime work out daylight saving for the resulting day. Keeping the flag of `t` could
    // move the hour when the clocks changed in between.
    local.tm_isdst = -1;
    std::mktime(&local);  // normalises the date and fills in tm_yday
    return local;
}

// tm_yday counts from 0, so January 1 gives 1 and December 31 of a leap year 366.
int DayOfYear(const std::tm& local) { return local.tm_yday + 1; }

std::string FormatTm(const std::tm& local) {
    // A four-digit year makes 19 characters, exactly the length ParseLocalDateTime requires.
    // snprintf cuts longer output at the buffer's end.
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string YesterdayText() { return FormatTm(LocalDaysBefore(Engine::Clock::Now(), 1)); }

Engine::RandomSource& SharedGenerator() {
    // The clock is read once, when the generator is first used. SeedSharedGenerator also comes
    // through here, so the generator is built from the clock first and then reseeded.
    static Engine::RandomSource generator(static_cast<uint64_t>(Engine::Clock::Now().time_since_epoch().count()));
    return generator;
}

double RoundHalfToEven(double value) {
    double rounded = std::round(value);  // halves away from zero
    // Only exact halves are redone: for 2.5, round gives 3, but 2 * round(1.25) gives 2, while 3.5
    // gives 2 * round(1.75) = 4. Halving and doubling forces an even result.
    if (std::fabs(value - std::trunc(value)) == 0.5) rounded = 2.0 * std::round(value / 2.0);
    return rounded;
}

// `value` in fixed notation with the fewest decimals that read back as the same float.
std::string ShortestDecimal(float value) {
    long long scale = 1;
    for (int decimals = 0; decimals <= 9; ++decimals, scale *= 10) {
        double scaled = std::round(static_cast<double>(value) * static_cast<double>(scale));
        // Goes on to the next decimal while the rounded value is a different float. For 12.3f, 12
        // fails and 123 / 10 matches, so one decimal is enough. The ninth decimal is accepted
        // whether it matches or not, which ends the search.
        if (static_cast<float>(scaled / static_cast<double>(scale)) != value && decimals < 9) continue;
        long long units = static_cast<long long>(std::fabs(scaled));
        std::string text;
        if (scaled < 0) text += '-';
        text += std::to_string(units / scale);
        if (decimals > 0) {
            std::string fraction = std::to_string(units % scale);
            // Puts back the zeros lost in the integer remainder: 1.05 has 105 units at scale 100,
            // the remainder prints as "5", and without the padding the text would read 1.5.
            fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
            while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
            if (!fraction.empty()) {
                text += '.';
                text += fraction;
            }
        }
        return text;
    }
    return {};
}

}  // namespace

#define CONFIG_DEFINE_TUNABLE(name, initial, remoteKey) int Config::name = initial;
// The initial values are constants, so the ints hold them before any dynamic initialisation runs,
// and other static initialisers can read them.
CONFIG_TUNABLES(CONFIG_DEFINE_TUNABLE)
#undef CONFIG_DEFINE_TUNABLE

int Config::skinTryIndex() { return Run().skinTryIndex; }
void Config::skinTryIndex(int skinId) { Run().skinTryIndex = skinId; }
bool Config::maxLevel() { return Run().maxLevel; }
void Config::maxLevel(bool value) { Run().maxLevel = value; }
bool Config::dailyRewardOpened() { return Run().dailyRewardOpened; }
void Config::dailyRewardOpened(bool value) { Run().dailyRewardOpened = value; }
int Config::replayLevel() { return Run().replayLevel; }
// A negative level is kept as 0, the value for no replay.
void Config::replayLevel(int level) { Run().replayLevel = std::max(0, level); }

std::function<void()> Config::onSkinUnlocked;

std::span<const Config::Tunable> Config::Tunables() { return kTunables; }

void Config::ResetConstants() {
    for (const Tunable& tunable : kTunables) *tunable.value = tunable.initial;
    // Resets the state of the current world, or the process-wide copy when there is none, but not
    // both. The onSkinUnlocked callback stays as it is.
    Run() = RunState{};
}

// ---- Persistent values --------------------------------------------------------------

int Config::currentCoins() { return Read(StoreKey::Coin); }
void Config::currentCoins(int value) { Write(StoreKey::Coin, value); }
// The saturating sum guards the upper end and max the lower: 100 coins with -250 added give -150,
// stored as 0.
void Config::AddCoins(int coins) { currentCoins(std::max(Engine::Mathf::SaturatingAdd(currentCoins(), coins), 0)); }

int Config::currentLives() { return Read(StoreKey::Live); }
void Config::currentLives(int value) { Write(StoreKey::Live, value); }
// The sum starts from the value as read, so a stored count of -1 reads as 3 and AddLives(1) stores
// 4.
void Config::AddLives(int lives) { currentLives(std::max(Engine::Mathf::SaturatingAdd(currentLives(), lives), 0)); }

std::string Config::currentScene() {
    // The fallback is returned but not written, so the odd value stays in the store until the
    // setter replaces it. The flag below covers the whole process, so a different bad scene later
    // on is not reported.
    const std::string scene = Read(StoreKey::CurrentScene);
    if (LevelNumberOf(scene)) return scene;
    // Any other scene (the splash, the home screen) would be loaded as "the level to play".
    static bool warned = false;
    if (!warned) WarnBadValue(StoreKey::CurrentScene.text, scene, StoreKey::CurrentScene.absent);
    warned = true;
    return StoreKey::CurrentScene.absent;
}
void Config::currentScene(const std::string& sceneName) {
    if (maxLevel()) return;
    Write(StoreKey::CurrentScene, sceneName);
}

std::string Config::lastScene() { return Read(StoreKey::LastScene); }
void Config::lastScene(const std::string& sceneName) {
    if (maxLevel()) return;
    Write(StoreKey::LastScene, sceneName);
}

int Config::currentSceneIndex() {
    // Reads the stored text itself instead of calling currentScene(), so the warning can name the
    // fallback number. Unlike there, each call with a bad value warns again.
    const std::string scene = Read(StoreKey::CurrentScene);
    if (auto index = LevelNumberOf(scene)) return *index;
    WarnBadValue(StoreKey::CurrentScene.text, scene, std::to_string(kDefaultSceneIndex));
    return kDefaultSceneIndex;
}

std::optional<int> Config::LevelNumberOf(const std::string& scene) {
    static constexpr std::string_view kPrefix = "Level ";
    // Collects what lies between the prefixes: "Level 12" leaves "12", and "Main" stays whole and
    // fails to parse. The prefix is not required and the range is not checked, so "12" gives 12
    // and "Level -3" gives -3. Callers that need a positive level must test for it.
    std::string number;
    size_t from = 0;
    size_t at = scene.find(kPrefix);
    while (at != std::string::npos) {
        number.append(scene, from, at - from);
        from = at + kPrefix.size();
        at = scene.find(kPrefix, from);
    }
    number.append(scene, from, std::string::npos);
    int index = 0;
    if (ParseWholeInt(number, index)) return index;
    return std::nullopt;
}

bool Config::isLose() { return Read(StoreKey::IsLose); }
void Config::isLose(bool value) { Write(StoreKey::IsLose, value); }

int Config::lastSpinFree() { return Read(StoreKey::LastSpinFree); }
void Config::lastSpinFree(int epoch2021Seconds) { Write(StoreKey::LastSpinFree, epoch2021Seconds); }

int Config::spinCount() { return Read(StoreKey::SpinCount); }
void Config::spinCount(int value) { Write(StoreKey::SpinCount, value); }

int Config::spinCountInDay() { return Read(StoreKey::SpinCountInDay); }
void Config::spinCountInDay(int value) { Write(StoreKey::SpinCountInDay, value); }

bool Config::claimedSpinBonus() { return Read(StoreKey::ClaimedSpinBonus); }
void Config::claimedSpinBonus(bool value) { Write(StoreKey::ClaimedSpinBonus, value); }

std::string Config::lastDailyRewardTime() {
    const std::string key = StoreKey::LastDailyRewardTime.text;
    // A missing key is normal and gives yesterday silently, whereas a stored text that can't be
    // parsed also warns. The default is not stored, so it moves along with the clock from one read
    // to the next.
    if (!Store().HasKey(key)) return YesterdayText();
    std::string text = Store().GetString(key, "");
    if (ParseLocalDateTime(text)) return text;
    std::string yesterday = YesterdayText();
    WarnBadValue(key, text, "yesterday, " + yesterday);
    return yesterday;
}
void Config::lastDailyRewardTime(const std::string& localDateTime) {
    // The text is stored unchecked; one in another form shows up as a warning at the next read.
    Store().SetString(StoreKey::LastDailyRewardTime.text, localDateTime);
}

int Config::dailyRewardIndex() { return Read(StoreKey::DailyRewardIndex); }
void Config::dailyRewardIndex(int value) { Write(StoreKey::DailyRewardIndex, value); }

bool Config::dailyRewardClaimed() { return Read(StoreKey::DailyRewardClaimed); }
void Config::dailyRewardClaimed(bool value) { Write(StoreKey::DailyRewardClaimed, value); }

bool Config::Rated() { return Read(StoreKey::Rated); }
void Config::Rated(bool value) { Write(StoreKey::Rated, value); }

int Config::unlockSkinCount() { return Read(StoreKey::UnlockSkinCount); }
void Config::unlockSkinCount(int value) { Write(StoreKey::UnlockSkinCount, value); }

int Config::currentSkin() { return Read(StoreKey::CurrentSkin); }
void Config::currentSkin(int skinId) { Write(StoreKey::CurrentSkin, skinId); }

int Config::lastWinCoin() {
    int stored = Read(StoreKey::LastWinCoin);
    if (stored <= 0) return 0;
    // Summed in 64 bits because a stored value near the int limit plus the bonus would overflow.
    // With the initial bonus, 100 reads as 600. Passing a read value back to the setter adds the
    // bonus a second time: the next read gives 1100.
    int64_t withBonus = static_cast<int64_t>(stored) + ADD_COINS_LAST_WIN;
    if (withBonus > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (withBonus < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(withBonus);
}
void Config::lastWinCoin(int coins) { Write(StoreKey::LastWinCoin, coins); }

bool Config::getLastWinCoin() { return Read(StoreKey::GetLastWinCoin); }
void Config::getLastWinCoin(bool value) { Write(StoreKey::GetLastWinCoin, value); }

void Config::showHUDHeader(bool value) { Write(StoreKey::ShowHUDHeader, value); }
void Config::showHUDFooter(bool value) { Write(StoreKey::ShowHUDFooter, value); }

bool Config::vibrationEnabled() { return Read(StoreKey::VibrationEnable); }
void Config::vibrationEnabled(bool on) { Write(StoreKey::VibrationEnable, on); }

bool Config::batterySaver() { return Read(StoreKey::BatterySaver); }
void Config::batterySaver(bool on) { Write(StoreKey::BatterySaver, on); }
bool Config::twoPlayers() { return Read(StoreKey::TwoPlayers); }
void Config::twoPlayers(bool on) { Write(StoreKey::TwoPlayers, on); }
std::string Config::inputBindings() { return Read(StoreKey::InputBindings); }
void Config::inputBindings(const std::string& overrides) {
    if (overrides.empty()) Store().DeleteKey(StoreKey::InputBindings.text);
    else Write(StoreKey::InputBindings, overrides);
}

// ---- Day and spin -----------------------------------------------------------------------

void Config::ChecNewDay() {
    // Both days are derived from one reading of the clock, so midnight can't fall between them.
    const Engine::Clock::TimePoint now = Engine::Clock::Now();
    // The stored day has to be read before the write below replaces it. With no stored day,
    // yesterday differs from today, so the first call clears the counter.
    int lastDay = Store().GetInt(StoreKey::LastDay.text, DayOfYear(LocalDaysBefore(now, 1)));
    int today = DayOfYear(LocalDaysBefore(now, 0));
    Store().SetInt(StoreKey::LastDay.text, today);
    if (lastDay != today) spinCountInDay(0);
}

bool Config::IsSpinFree() {
    // Widened to 64 bits so that a stored time near the int limit can't overflow when the interval
    // is added. A spin at 1000 is free again from 1000 + 28800 = 29800 on.
    return static_cast<int64_t>(lastSpinFree()) + kFreeSpinInterval <= Epoch2021Seconds();
}

int Config::Epoch2021Seconds(Engine::Clock::TimePoint t) {
    // duration_cast truncates toward zero.
    int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch() - kEpoch2021).count();
    // An int of seconds from 2021 lasts about 68 years, into 2089. Later times stay at the limit
    // instead of wrapping to a negative number.
    if (seconds > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (seconds < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}

// ---- Local date-time text ------------------------------------------------------------------

std::string Config::FormatLocalDateTime(Engine::Clock::TimePoint t) { return FormatTm(Engine::Clock::ToLocal(t)); }

std::optional<Engine::Clock::TimePoint> Config::ParseLocalDateTime(const std::string& text) {
    // "YYYY-MM-DD HH:MM:SS"
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    std::string_view view(text);
    int year, month, day, hour, minute, second;
    // Takes each field at its fixed offset, as in "2024-03-05 08:30:00". The length was tested
    // before the separators, so these offsets exist.
    if (!ParseDigits(view.substr(0, 4), year) || !ParseDigits(view.substr(5, 2), month) ||
        !ParseDigits(view.substr(8, 2), day) || !ParseDigits(view.substr(11, 2), hour) ||
        !ParseDigits(view.substr(14, 2), minute) || !ParseDigits(view.substr(17, 2), second)) {
        return std::nullopt;
    }
    // The clock counts nanoseconds from 1970 and ends in 2262: a stored date beyond that
    // (a damaged save) is no date, not an overflow.
    if (year < 1970 || year > 2200) return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    // Works on `local` in place, which is why the original numbers are compared with it below. A
    // time that a clock change skips can be moved too, and is then refused like a date that
    // doesn't exist.
    std::time_t seconds = std::mktime(&local);
    // mktime moves out-of-range fields on (February 30 becomes March 1): refuse those.
    if (local.tm_year != year - 1900 || local.tm_mon != month - 1 || local.tm_mday != day || local.tm_hour != hour ||
        local.tm_min != minute || local.tm_sec != second) {
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(seconds);
}

// ---- Skins -------------------------------------------------------------------------------------

void Config::SetUnlockSkin(int idSkin) {
    // Written before the callback, so a listener that calls GetUnlockSkin already sees the skin as
    // owned. The selected skin and unlockSkinCount are left to the caller.
    WriteBool(StoreKey::UnlockSkin.For(idSkin), true);
    Store().Flush();
    if (onSkinUnlocked) onSkinUnlocked();
}

bool Config::GetUnlockSkin(int idSkin) {
    if (idSkin == 0) return true;
    return ReadBool(StoreKey::UnlockSkin.For(idSkin), false);
}

// ---- Best results -------------------------------------------------------------------------------

std::optional<Config::LevelResult> Config::levelBest(int level) {
    std::string timeText, coinsText;
    const int timeMs = Read(StoreKey::LevelBestTime.For(level, timeText));
    const int coins = Read(StoreKey::LevelBestCoins.For(level, coinsText));
    // The time alone decides whether the level counts as won. A win without a stored coin count
    // reads as -1 coins, raised to 0 in the result.
    if (timeMs < 0) return std::nullopt;
    return LevelResult{timeMs, std::max(0, coins)};
}

bool Config::RecordLevelResult(int level, int timeMs, int coins) {
    if (level < 1 || timeMs < 0 || coins < 0) return false;
    // Both comparisons use the best from before this call. With 42000 ms and 10 coins stored, a
    // win of 45000 ms with 12 coins keeps the time, stores 12 and returns true. Equal values are
    // no improvement, and a first win stores both parts.
    const std::optional<LevelResult> best = levelBest(level);
    bool better = false;
    std::string text;
    if (!best || timeMs < best->timeMs) {
        Write(StoreKey::LevelBestTime.For(level, text), timeMs);
        better = true;
    }
    if (!best || coins > best->coins) {
        Write(StoreKey::LevelBestCoins.For(level, text), coins);
        better = true;
    }
    return better;
}

// ---- Gifts ---------------------------------------------------------------------------------------

std::vector<int> Config::GetGiftsSkin() { return ReadGiftArray(StoreKey::GiftsSkin); }
std::vector<int> Config::GetGiftsAdsCount() { return ReadGiftArray(StoreKey::GiftsAdsCount); }
std::vector<int> Config::GetGiftsGet() { return ReadGiftArray(StoreKey::GiftsGet); }

void Config::SetGiftsSkin(int pos, int value) {
    ChangeGift(StoreKey::GiftsSkin, pos, [value](int& element) { element = value; });
}

void Config::AddGiftsAdsCount(int pos) {
    ChangeGift(StoreKey::GiftsAdsCount, pos, [](int& element) {
        // A count at the int limit stays there, since incrementing it would overflow.
        if (element < std::numeric_limits<int>::max()) ++element;
    });
}

void Config::SetGiftsGet(int pos) {
    ChangeGift(StoreKey::GiftsGet, pos, [](int& element) { element = 1; });
}

void Config::ResetGifts() {
    // Writes whole arrays without reading the old ones, so a stored array of another length, or
    // one that can't be parsed, also returns to five boxes.
    for (GiftArrayKey key : {StoreKey::GiftsSkin, StoreKey::GiftsAdsCount, StoreKey::GiftsGet})
        WriteGiftArray(key, GiftDefault());
}

bool Config::SaveGame() { return Store().Flush(); }

// ---- Random and formatting -------------------------------------------------------------------------

int Config::EasyRandom(int min, int max) { return SharedGenerator().Range(min, max); }

// The argument types pick the generator as well as the range: EasyRandom(0, 1) is the integer form
// and gives only 0. SeedSharedGenerator has no effect on this one.
float Config::EasyRandom(float min, float max) { return Engine::Random::Range(min, max); }

void Config::SeedSharedGenerator(uint64_t seed) { SharedGenerator().Seed(seed); }

std::string Config::ToKKKString(int currency) {
    // Single precision throughout, as the values are shown on the coin counters.
    const float v = static_cast<float>(currency);
    // Decimal digits of |v|; v is a whole number, so counting powers of ten is exact.
    const double magnitude = std::fabs(static_cast<double>(v));
    // Counted on the float, which may already be rounded: 999999999 becomes 1000000000 in single
    // precision, has ten digits and prints as "1B".
    int digits = 1;
    for (double power = 10.0; magnitude >= power; power *= 10.0) ++digits;
    if (digits < 5) return std::to_string(static_cast<long long>(v));

    // Rounds the power of ten down to a multiple of three. For 45678, five digits give 4 - 1 = 3,
    // so it is divided by 1000 and q is 45.678.
    const int exponent = digits - 1 - ((digits - 1) % 3);
    const float divisor = exponent == 3 ? 1e3f : exponent == 6 ? 1e6f : 1e9f;
    const float q = v / divisor;
    const float t = std::trunc(q);
    float shown = t;
    if (q - t > 0.0f) {
        // Keeps about three significant digits. With q at 45.678 the scale is 10, 456.78 rounds to
        // 457, and the text becomes "45.7K". A whole quotient skips this step: 50000 gives "50K".
        const double scale = t < 10.0f ? 100.0 : t < 100.0f ? 10.0 : 1.0;
        shown = static_cast<float>(RoundHalfToEven(static_cast<double>(q) * scale) / scale);
    }
    // Follows the digit count from before the rounding, in step with the divisor, so a value
    // rounded up to 1000 keeps its unit.
    const char* suffix = digits <= 6 ? "K" : digits <= 9 ? "M" : "B";
    return ShortestDecimal(shown) + suffix;
}

namespace {

// Both LogByAppsflyer forms end here, so the maxLevel rule is held in one place. The service is
// looked up for each event, and an event sent while none is installed is dropped, not queued.
void SendAttribution(const std::string& eventName, const std::map<std::string, std::string>& values) {
    if (Config::maxLevel()) return;
    if (Engine::AttributionService* attribution = Engine::Services::Attribution())
        attribution->SendEvent(eventName, values);
}

}  // namespace

void Config::LogByAppsflyer(const std::string& eventName) { SendAttribution(eventName, {}); }

void Config::LogByAppsflyer(const std::string& eventName, const std::string& parameterName,
                            const std::string& parameterValue) {
    SendAttribution(eventName, {{parameterName, parameterValue}});
}
