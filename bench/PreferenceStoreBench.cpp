/*
 * Times two paths of the preference store on a database file in a temporary folder: reading back
 * one integer, and changing ten keys followed by a flush. Both benchmarks first fill the store
 * with the same keys and flush them, so that setup stays out of the timed loop. The folder object
 * is declared before the store in each, so the store is destroyed first and its files are deleted
 * afterwards.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/PreferenceStore.h"

namespace {

// A private temporary folder for one benchmark's database, removed afterwards.
class StoreBenchDir {
public:
    // The process id in the name keeps two runs at the same time out of each other's database.
    StoreBenchDir()
        : mPath(std::filesystem::temp_directory_path() / ("stickduo-bench-store-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(mPath);
    }
    ~StoreBenchDir() {
        // The error_code overload reports a failed removal instead of throwing, since an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    std::filesystem::path File() const { return mPath / "prefs.db"; }

private:
    std::filesystem::path mPath;
};

// The game's keys: the progress keys and one per ownable skin.
void FillLikeTheGame(Engine::PreferenceStore& store) {
    for (const char* key : {"Coin", "Live", "LastSpinFree", "SpinCount", "SpinCountInDay", "ClaimedSpinBonus",
                            "DailyRewardIndex", "DailyRewardClaimedX2", "Rated", "unlockSkinCount", "currentSkin",
                            "lastWinCoin", "getLastWinCoin", "lastDay", "IsLose", "VibrationEnable"}) {
        store.SetInt(key, 1);
    }
    for (const char* key : {"CurrentScene", "LastScene", "giftsSkin", "giftsAdsCount", "giftsGet"}) {
        store.SetString(key, "0|0|0|0|0");
    }
    // Skins 1 to 27 give 27 keys; with the 16 integers and 5 strings above, the store holds 48.
    for (int skin = 1; skin < 28; ++skin) store.SetInt("unlockSkin" + std::to_string(skin), 1);
}

void BM_StoreGetIntFromMemory(benchmark::State& state) {
    StoreBenchDir dir;
    Engine::PreferenceStore store;
    store.Open(dir.File());
    FillLikeTheGame(store);
    store.Flush();
    const std::string key = "Coin";
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key));
}
BENCHMARK(BM_StoreGetIntFromMemory);

// What SaveGame costs at the end of a level: a handful of keys changed, one commit.
void BM_StoreFlushTenKeys(benchmark::State& state) {
    StoreBenchDir dir;
    Engine::PreferenceStore store;
    if (!store.Open(dir.File())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    FillLikeTheGame(store);
    store.Flush();
    std::vector<std::string> keys;
    for (int i = 0; i < 10; ++i) keys.push_back("key" + std::to_string(i));
    int round = 0;
    for (auto _ : state) {
        ++round;
        // The round number grows, so all ten keys get a new value each time: 1 in the first
        // iteration, 2 in the second.
        for (const std::string& key : keys) store.SetInt(key, round);
        if (!store.Flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
}
BENCHMARK(BM_StoreFlushTenKeys);

}  // namespace
