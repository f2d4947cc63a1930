#pragma once
// A fixture game played through one of its scripts in this process, as the game binary
// plays it: headless, a fixed seed, a data directory of its own with made-up ad settings
// whose loads never fail. The script's ${SHOTS} names the folder its pictures go to; with
// STICKDUO_SCREENSHOT_DIR set they are also kept there for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "level/LevelStage.h"
#include "platform/render/Image.h"
#include "platform/services/ServiceTestSupport.h"

namespace LevelTest {

struct FixturePlay {
    int code = -1;
    std::string out, err;  // what the game printed, on standard output and error
    fs::path shots;        // the pictures

    bool Passed() const { return code == 0 && out.find("script passed") != std::string::npos; }
    // The output and the end of the errors, for a failure message.
    std::string Report() const { return out + err.substr(err.size() > 3000 ? err.size() - 3000 : 0); }
};

// Samples of `image` in [x0, x1) x [y0, y1) (top-left origin, every 4th pixel) that pass `test`.
template <typename F>
int Count(const Engine::Image& image, int x0, int y0, int x1, int y1, F test) {
    int n = 0;
    for (int y = y0; y < y1; y += 4)
        for (int x = x0; x < x1; x += 4) n += test(image.GetPixel(x, y)) ? 1 : 0;
    return n;
}

// Plays tests/fixtures/<fixture>/<script> from `scene` in the game of FixtureAssets(fixture);
// `dir` holds the data directory and the pictures.
inline FixturePlay PlayFixtureScript(const fs::path& dir, const std::string& fixture, const std::string& script,
                                     const std::string& scene, int seed) {
    FixturePlay play;
    play.shots = dir / "shots";
    const fs::path data = dir / "data";
    fs::create_directories(play.shots);
    fs::create_directories(data);
    std::ofstream(data / "settings.json") << nlohmann::json{{"adSdkKey", ServiceTest::MadeUpSdkKey()},
                                                            {"adUnitId", ServiceTest::MadeUpAdUnitId()},
                                                            {"adLoadFailureRate", 0.0}}
                                                 .dump();
    std::ifstream in(fs::path(STICKDUO_TEST_FIXTURES) / fixture / script);
    std::stringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    for (size_t at; (at = text.find("${SHOTS}")) != std::string::npos;) text.replace(at, 8, play.shots.string());
    const fs::path scriptFile = dir / script;
    std::ofstream(scriptFile) << text;

    GameApp game(CommandLine::Parse({"--headless", "--seed", std::to_string(seed), "--data-dir", data.string(), "--assets",
                                     FixtureAssets(fixture).string(), "--scene", scene, "--script", scriptFile.string()}));
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    play.code = game.Run();
    play.out = ::testing::internal::GetCapturedStdout();
    play.err = ::testing::internal::GetCapturedStderr();
    if (const char* keep = std::getenv("STICKDUO_SCREENSHOT_DIR"); keep && *keep)
        for (const auto& shot : fs::directory_iterator(play.shots))
            fs::copy_file(shot.path(), fs::path(keep) / shot.path().filename(), fs::copy_options::overwrite_existing);
    return play;
}

}  // namespace LevelTest
