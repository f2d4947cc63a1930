// Any bytes as stored values: each line "KEY=VALUE" (or "KEY#NUMBER" for an integer) is
// written to the store in memory, then every reader of Config runs on what is stored, and
// the counts are added to. A damaged or hostile save must read as defaults with warnings,
// never crash, overflow or loop.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Config.h"
#include "platform/engine/Log.h"
#include "platform/store/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetStderrLevel(static_cast<Engine::LogLevel>(static_cast<int>(Engine::LogLevel::Error) + 1));
        return true;
    }();
    (void)quiet;
    Engine::PreferenceStore& store = Engine::PreferenceStore::Shared();  // never opened: memory only
    store.DeleteAll();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        const size_t cut = line.find_first_of("=#");
        if (cut == std::string_view::npos) continue;
        const std::string key(line.substr(0, cut));
        const std::string_view value = line.substr(cut + 1);
        if (line[cut] == '=') {
            store.SetString(key, std::string(value));
        } else {
            int number = 0;
            std::from_chars(value.data(), value.data() + value.size(), number);
            store.SetInt(key, number);
        }
    }
    (void)Config::currentCoins();
    (void)Config::currentLives();
    (void)Config::currentScene();
    (void)Config::currentSceneIndex();
    (void)Config::lastScene();
    (void)Config::lastWinCoin();
    (void)Config::GetGiftsSkin();
    (void)Config::GetGiftsAdsCount();
    (void)Config::GetGiftsGet();
    Config::AddGiftsAdsCount(2);
    (void)Config::ParseLocalDateTime(Config::lastDailyRewardTime());
    (void)Config::ParseLocalDateTime(std::string(text));
    (void)Config::IsSpinFree();
    Config::ChecNewDay();
    for (int id = 0; id < 30; ++id) (void)Config::GetUnlockSkin(id);
    Config::AddCoins(Config::currentCoins());
    Config::AddLives(Config::currentLives());
    Config::AddCoins(-Config::currentCoins() - 1);
    return 0;
}
