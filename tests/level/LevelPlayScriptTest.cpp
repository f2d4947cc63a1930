// The test level (tests/fixtures/level/scenes/Level 6.json) played by its automation
// script in the game process, headless, with the shipped prefabs: walking, jumping,
// swapping, a death and its respawn, pause and restart, a revive paid by a video, and a
// skip. The pictures it takes are checked for what must show; with
// STICKDUO_SCREENSHOT_DIR set they are kept there for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "level/LevelStage.h"
#include "platform/render/Image.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Samples of `image` in [x0, x1) x [y0, y1) (top-left origin, every 4th pixel) that pass `test`.
template <typename F>
int Count(const Engine::Image& image, int x0, int y0, int x1, int y1, F test) {
    int n = 0;
    for (int y = y0; y < y1; y += 4)
        for (int x = x0; x < x1; x += 4) n += test(image.GetPixel(x, y)) ? 1 : 0;
    return n;
}

bool White(Engine::Color c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; }
bool Orange(Engine::Color c) { return c.r > 0.9f && c.g > 0.5f && c.g < 0.75f && c.b < 0.25f; }
bool Green(Engine::Color c) { return c.r < 0.35f && c.g > 0.65f && c.b < 0.5f; }

TEST(LevelPlayScript, TheTestLevelIsPlayedThroughItsControls) {
    StoreTest::TempDir dir;
    const fs::path shots = dir.Path() / "shots";
    const fs::path data = dir.Path() / "data";
    fs::create_directories(shots);
    fs::create_directories(data);
    // Made-up ad settings, and loads that never fail.
    std::ofstream(data / "settings.json") << nlohmann::json{{"adSdkKey", ServiceTest::MadeUpSdkKey()},
                                                                  {"adUnitId", ServiceTest::MadeUpAdUnitId()},
                                                                  {"adLoadFailureRate", 0.0}}
                                                       .dump();
    std::string script = ReadFile(fs::path(STICKDUO_TEST_FIXTURES) / "level" / "play.script");
    for (size_t at; (at = script.find("${SHOTS}")) != std::string::npos;) script.replace(at, 8, shots.string());
    const fs::path scriptFile = dir.Path() / "play.script";
    std::ofstream(scriptFile) << script;

    GameApp game(CommandLine::Parse({"--headless", "--seed", "3", "--data-dir", data.string(), "--assets",
                                     LevelTest::Assets().string(), "--scene", "Level 6", "--script", scriptFile.string()}));
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = game.Run();
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (const char* keep = std::getenv("STICKDUO_SCREENSHOT_DIR"); keep && *keep)
        for (const auto& shot : fs::directory_iterator(shots))
            fs::copy_file(shot.path(), fs::path(keep) / shot.path().filename(), fs::copy_options::overwrite_existing);
    ASSERT_EQ(code, 0) << out << err.substr(err.size() > 3000 ? err.size() - 3000 : 0);
    EXPECT_NE(out.find("script passed"), std::string::npos) << out;

    std::string error;
    auto pause = Engine::Image::LoadPng(shots / "level6-pause.png", &error);
    ASSERT_TRUE(pause) << error;
    ASSERT_EQ(pause->width(), GameApp::kShotWidth);
    // The pause card fills the middle of the screen in white, with its green skip button low on it.
    EXPECT_GT(Count(*pause, 200, 400, 880, 600, White), 1500) << "of about 8500 samples";
    EXPECT_GT(Count(*pause, 300, 1480, 780, 1600, Green), 1000);
    auto revive = Engine::Image::LoadPng(shots / "level6-revive.png", &error);
    ASSERT_TRUE(revive) << error;
    // The countdown ring in orange over the card, and the green revive button under it.
    EXPECT_GT(Count(*revive, 340, 500, 740, 900, Orange), 200);
    EXPECT_GT(Count(*revive, 300, 1020, 780, 1200, Green), 1000);
}

}  // namespace
