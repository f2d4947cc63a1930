// Runs the game binary headless on a scene holding every reward effect, built from the
// shipped prefabs and sprites, and reads its screenshots back.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/render/Image.h"

namespace {

namespace fs = std::filesystem;

class RewardFxScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stickduo-rewardfx-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // The fixture's build list and scene, with the shipped prefabs beside them.
        const fs::path fixture = fs::path(STICKDUO_TEST_FIXTURES) / "home";
        fs::create_directories(dir / "assets");
        fs::copy(fixture, dir / "assets", fs::copy_options::recursive);
        fs::copy(fs::path(STICKDUO_ASSET_DIR) / "prefabs", dir / "assets" / "prefabs", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::string& script, std::string& output) {
        const fs::path file = dir / "shots.script";
        std::ofstream(file) << script;
        const std::string cmd = std::string("'") + STICKDUO_GAME_BINARY + "' --headless --seed 7 --data-dir '" +
                                (dir / "data").string() + "' --assets '" + (dir / "assets").string() +
                                "' --scene RewardFx --script '" + file.string() + "' 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return -1;
        std::array<char, 512> buf{};
        while (fgets(buf.data(), buf.size(), p)) output += buf.data();
        const int status = pclose(p);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Pixels of `image` in the rectangle [x0, x1) x [y0, y1) (top-left origin) that pass `test`.
    static int Count(const Engine::Image& image, int x0, int y0, int x1, int y1, const std::function<bool(Engine::Color)>& test) {
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) n += test(image.GetPixel(x, y)) ? 1 : 0;
        return n;
    }
    static bool Gold(Engine::Color c) { return c.r > 0.85f && c.g > 0.5f && c.g < 0.95f && c.b < 0.45f; }
    static bool Pink(Engine::Color c) { return c.r > 0.8f && c.g < 0.6f && c.b > 0.45f; }
    static bool Cyan(Engine::Color c) { return c.r < 0.5f && c.g > 0.7f && c.b > 0.85f; }
    static bool White(Engine::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
    static bool Dark(Engine::Color c) { return c.r < 0.18f && c.g < 0.18f && c.b < 0.25f; }

    fs::path dir;
};

TEST_F(RewardFxScreenshot, TheBannerTheCoinsInFlightAndTheFireworkAllDraw) {
    const fs::path mid = dir / "mid.png", late = dir / "late.png";
    std::string output;
    const int code = Run("seconds 0.5\nscreenshot \"" + mid.string() + "\"\nseconds 1.5\nscreenshot \"" + late.string() +
                             "\"\nassert inactive /LockScreen\n",
                         output);
    ASSERT_EQ(code, 0) << output;

    std::string error;
    auto shot = Engine::Image::LoadPng(mid, &error);
    ASSERT_TRUE(shot) << error;
    ASSERT_EQ(shot->width(), 1080);
    ASSERT_EQ(shot->height(), 1920);
    // The banner across the top third: a dark plate (the stage behind is a lighter blue)
    // with white letters on it.
    const int bannerDark = Count(*shot, 120, 560, 960, 720, Dark);
    EXPECT_GT(bannerDark, 20000) << "of about 33600 samples";
    EXPECT_GT(Count(*shot, 120, 560, 960, 720, White), 800);
    EXPECT_EQ(Count(*shot, 0, 1500, 1080, 1920, Dark), 0) << "nothing dark below";
    // The coins, 0.15 s into their flight from the burst (below the middle) to the
    // counter (at the top), drawn by the canvas over the panel that comes before them
    // (it covers this whole area); the firework has not begun.
    EXPECT_GT(Count(*shot, 200, 900, 880, 1600, Gold), 150);
    EXPECT_EQ(Count(*shot, 0, 0, 1080, 1920, Pink), 0);

    auto after = Engine::Image::LoadPng(late, &error);
    ASSERT_TRUE(after) << error;
    // By 2 s the pink and cyan bursts are out (the gold one first, the green one at 2.4 s).
    EXPECT_GT(Count(*after, 600, 400, 1080, 1000, Pink), 300);
    EXPECT_GT(Count(*after, 150, 900, 600, 1350, Cyan), 300);
}

}  // namespace
