// The music a player hears, played through the game binary on a fresh data directory:
// the home piece, a level's mood after the start button (the home piece fading out
// first), home again through the pause menu, and the pause menu's music switch kept
// across a relaunch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/GameBinary.h"

namespace {

namespace fs = std::filesystem;

class MusicFlow : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stickduo-musicflow-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    GameBinary::RunResult Play(const std::string& script) {
        const fs::path file = dir / ("run" + std::to_string(++runs) + ".script");
        std::ofstream(file) << script;
        return GameBinary::Run(dir / "data", "--script '" + file.string() + "'");
    }

    fs::path dir;
    int runs = 0;
};

// A returning player on Level 1 (no panel opens by itself on arrival).
constexpr const char* kPlayer =
    "set store string CurrentScene \"Level 1\"\nset store string LastScene \"Level 1\"\nset store int Coin 0\n";
constexpr const char* kPause =
    "press Pause\nwait-until active /LevelSystems/PauseMenu timeout 2\nseconds 0.35\n";

TEST_F(MusicFlow, HomeAndLevelHaveTheirOwnMoodsAndTheSwitchIsKeptAcrossALaunch) {
    const auto first = Play(std::string(kPlayer) +
                            "load Main\n"
                            "wait-until clickable /Canvas/Home/Bottom/Start timeout 3\n"
                            "assert music music\n"
                            "seconds 3\n"
                            "assert music heard\n"
                            "click /Canvas/Home/Bottom/Start\n"
                            "wait-until scene \"Level 1\" timeout 3\n"
                            "assert music music\n"  // fading out, not cut
                            "wait-until music music_level timeout 1.5\n"
                            "seconds 3\n"
                            "assert music heard\n" +
                            kPause +
                            "click /LevelSystems/PauseMenu/Panel/MusicRow/Toggle\n"
                            "frames 2\n"
                            "assert music silent\n"
                            "click /LevelSystems/PauseMenu/Panel/Home\n"
                            "wait-until scene Main timeout 3\n"
                            "seconds 2\n"
                            "assert music silent\n");  // the home piece only set, not started
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(GameBinary::ReadFile(dir / "data" / "kit-settings.json").find("\"music\": false"), std::string::npos);

    const auto second = Play(std::string("load Main\nseconds 1\nassert music silent\n") +
                             "load \"Level 1\"\nseconds 1\nassert music silent\n" + kPause +
                             "click /LevelSystems/PauseMenu/Panel/MusicRow/Toggle\n"
                             "frames 2\n"
                             "assert music music_level\n"
                             "assert music heard\n");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(GameBinary::ReadFile(dir / "data" / "kit-settings.json").find("\"music\": true"), std::string::npos);
}

}  // namespace
