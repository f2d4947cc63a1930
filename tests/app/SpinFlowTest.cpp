// The spin wheel played through the game binary from a fresh data directory: it opens by
// itself on its level, the free spin is taken, and the next one comes back after exactly
// 8 hours of the wall clock (`clock advance`), not a second sooner; then a spin for a
// video whose prize a second video doubles. What was stored is read back raw from
// prefs.db once the process has ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/GameBinary.h"
#include "platform/store/PreferenceStore.h"

namespace SpinFlowTests {

namespace fs = std::filesystem;

TEST(SpinFlow, AFreeSpinThenNoneUntilEightHoursThenOneForAVideoDoubled) {
    const fs::path dir = fs::temp_directory_path() / ("stickduo-spinflow-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "settings.json")
        << R"({"adLoadFailureRate": 0, "adLoadLatency": 0.2, "adVideoSeconds": 2, "adCloseDelay": 0.5,
               "adEndCardSeconds": 0.25})";
    // Level 5 just passed: the wheel opens by itself on level 6 (no daily reward before 9).
    const std::string prize = "wait-until active /SpinMorePanel timeout 6\n"
                              "wait-until clickable /SpinMorePanel/Card/NoThanks timeout 3\n";
    std::ofstream(dir / "run.script")
        << "clock set \"2027-01-02 10:00:00\"\n"
           "set store string CurrentScene \"Level 6\"\n"
           "set store string LastScene \"Level 5\"\n"
           "load Main\n"
           "wait-until active /SpinPanel timeout 3\n"
           "wait-until clickable /SpinPanel/Card/Info/SpinFree timeout 2\n"
           "click /SpinPanel/Card/Info/SpinFree\n"
           "assert active /LockScreen\n" +
               prize +
               "click /SpinMorePanel/Card/NoThanks\n"
               "wait-until inactive /SpinMorePanel timeout 1\n"
               "assert store int SpinCount == 1\n"
               "assert active /SpinPanel/Card/Info/SpinAds\n"
               // Later visits on level 3, where nothing opens by itself. One second short of
               // 8 hours, the wheel still counts down.
               "set store string CurrentScene \"Level 3\"\n"
               "set store string LastScene \"Level 3\"\n"
               "clock advance 28799\n"
               "load Main\n"
               "wait-until clickable /Canvas/Home/Bottom/Row/Spin timeout 3\n"
               "assert inactive /Canvas/Home/Bottom/Row/Spin/Noti\n"
               "click /Canvas/Home/Bottom/Row/Spin\n"
               "wait-until active /SpinPanel/Card/Info/Countdown timeout 1\n"
               "assert inactive /SpinPanel/Card/Info/SpinFree\n"
               "click /SpinPanel/Card/Header/Close\n"
               // The last second: free again.
               "clock advance 1\n"
               "load Main\n"
               "wait-until clickable /Canvas/Home/Bottom/Row/Spin timeout 3\n"
               "assert active /Canvas/Home/Bottom/Row/Spin/Noti\n"
               "click /Canvas/Home/Bottom/Row/Spin\n"
               "wait-until clickable /SpinPanel/Card/Info/SpinFree timeout 2\n"
               "click /SpinPanel/Card/Info/SpinFree\n" +
               prize +
               "click /SpinMorePanel/Card/NoThanks\n"
               "wait-until inactive /SpinMorePanel timeout 1\n"
               // A spin for a video, its prize doubled by another.
               "set store int Coin 0\n"
               "set store int Live 0\n"
               "seconds 0.5\n"  // the first video loads (0.2 s)
               "service ads next watched\n"
               "click /SpinPanel/Card/Info/SpinAds\n"
               "wait-until active /AdVideoScreen/Video timeout 3\n"
               "wait-until inactive /AdVideoScreen/Video timeout 12\n" +
               prize +
               "assert store int SpinCountInDay == 1\n"
               "assert store int SpinCount == 3\n"
               "service ads next watched\n"  // the next video loaded during the turn
               "click /SpinMorePanel/Card/WatchAds\n"
               "wait-until inactive /SpinMorePanel timeout 12\n"
               "print store Coin\n"
               "print store Live\n";
    auto r = GameBinary::Run(dir / "data", "--scene Main --script '" + (dir / "run.script").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    {
        Engine::PreferenceStore store;
        ASSERT_TRUE(store.Open(dir / "data" / "prefs.db"));
        EXPECT_EQ(store.GetInt("SpinCount", -1), 3);
        EXPECT_EQ(store.GetInt("SpinCountInDay", -1), 1);
        // The doubled prize: an even number of coins (100 to 2000) or of lives (2 or 4).
        const int coins = static_cast<int>(store.GetInt("Coin", -1)), lives = static_cast<int>(store.GetInt("Live", -1));
        EXPECT_TRUE((coins >= 200 && coins % 200 == 0 && lives == 0) || (coins == 0 && (lives == 2 || lives == 4)))
            << coins << " coins, " << lives << " lives";
    }
    fs::remove_all(dir);
}

}  // namespace SpinFlowTests
