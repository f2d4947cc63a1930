// The level select played through the game binary: the tiles of a player on Level 7 (the level after the spin wheel's),
// a locked tile that only says so, and a passed level replayed by its recorded solution,
// after which only that level's best result has changed (the level to play, coins and
// lives as they were) and the win came home, though the level's own rule goes straight on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameBinary.h"
#include "platform/store/PreferenceStore.h"

namespace {

class LevelSelectFlow : public GameBinary::Launches {};

TEST_F(LevelSelectFlow, APassedLevelReplaysAndKeepsOnlyItsBestResult) {
    const std::filesystem::path shots = dir / "shots";
    std::filesystem::create_directories(shots);
    const std::string script = std::string(
                                   "set store string CurrentScene \"Level 7\"\n"
                                   "set store string LastScene \"Level 7\"\n"
                                   "set store int Coin 1000\n"
                                   "set store int Live 2\n"
                                   // An old slow win with many coins: the replay beats only its time.
                                   "set store int levelBestTime2 999000\n"
                                   "set store int levelBestCoins2 5000\n"
                                   "load Main\n"
                                   "wait-until clickable /Canvas/Home/Top/Levels timeout 3\n"
                                   "click /Canvas/Home/Top/Levels\n"
                                   "wait-until active /LevelSelectPanel timeout 1\n"
                                   "seconds 0.5\n"  // its fade in
                                   "assert active /LevelSelectPanel/Card/Grid/Level6/Tick\n"
                                   "assert active /LevelSelectPanel/Card/Grid/Level7/Play\n"
                                   "assert active /LevelSelectPanel/Card/Grid/Level8/Lock\n"
                                   "assert inactive /LevelSelectPanel/Card/Grid/Level8/Result\n"
                                   // A locked level does not load.
                                   "click /LevelSelectPanel/Card/Grid/Level8\n"
                                   "wait-until log \"Finish Level 7 first\" timeout 1\n"
                                   "seconds 1\n"
                                   "assert scene \"Main\"\n"
                                   "click /LevelSelectPanel/Card/Grid/Level2\n"
                                   "wait-until scene \"Level 2\" timeout 3\n") +
                               GameBinary::Solution("Level 2", shots) +
                               "wait-until scene \"Main\" timeout 8\n"
                               "assert store string CurrentScene == \"Level 7\"\n"
                               "assert store string LastScene == \"Level 7\"\n"
                               "assert store int Coin == 1000\n"
                               "assert store int Live == 2\n"
                               "assert store int levelBestCoins2 == 5000\n"
                               "assert store int levelBestTime2 < 999000\n"
                               "assert store int levelBestTime2 > 5000\n"
                               "assert store missing levelBestTime7\n";
    const GameBinary::RunResult r = Play(script);
    EXPECT_EQ(r.exitCode, 0) << r.output;

    // What a later launch reads.
    Engine::PreferenceStore store;
    ASSERT_TRUE(store.Open(dir / "data" / "prefs.db"));
    EXPECT_EQ(store.GetString("CurrentScene", ""), "Level 7");
    EXPECT_LT(store.GetInt("levelBestTime2", -1), 999000);
}

}  // namespace
