// The pickups' look: the fixture level with every pickup played by its script in the
// game process, headless, with the shipped prefabs and sprites. The pictures are checked
// for what must show at each pickup; with STICKDUO_SCREENSHOT_DIR set they are kept there
// for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "app/GameApp.h"
#include "level/FixturePlay.h"
#include "objects/PickupStage.h"
#include "platform/render/Image.h"

namespace {

namespace fs = std::filesystem;

// Samples of `image` within `radius` pixels of (x, y) (top-left origin, every 2nd pixel)
// that pass `test`.
template <typename F>
int Near(const Engine::Image& image, int x, int y, int radius, F test) {
    int n = 0;
    for (int py = y - radius; py <= y + radius; py += 2)
        for (int px = x - radius; px <= x + radius; px += 2) n += test(image.GetPixel(px, py)) ? 1 : 0;
    return n;
}

bool Gold(Engine::Color c) { return c.r > 0.9f && c.g > 0.6f && c.g < 0.9f && c.b < 0.35f; }
bool Blue(Engine::Color c) { return c.r < 0.3f && c.g > 0.4f && c.g < 0.6f && c.b > 0.85f; }
bool Red(Engine::Color c) { return c.r > 0.85f && c.g < 0.3f && c.b < 0.3f; }
bool Purple(Engine::Color c) { return c.r > 0.4f && c.r < 0.55f && c.g < 0.3f && c.b > 0.85f; }
bool Green(Engine::Color c) { return c.r < 0.25f && c.g > 0.65f && c.b < 0.4f; }
bool Dark(Engine::Color c) { return c.r + c.g + c.b < 0.9f; }

// The screen pixel of a world point while the camera's centre is at (camX, camY): the
// fixture keeps the stage fit (19.2 units up, as the view above the 300-pixel control
// band is wider than 9:16) over the 1620 pixels above the band.
struct Screen {
    float camX, camY;
    static constexpr float kPpu = 1620.0f / 19.2f;
    int X(float x) const { return static_cast<int>(540.0f + (x - camX) * kPpu); }
    int Y(float y) const { return static_cast<int>(810.0f - (y - camY) * kPpu); }
};

TEST(PickupLook, EveryPickupReadsByShapeAndColourInTheLevel) {
    StoreTest::TempDir dir;
    const LevelTest::FixturePlay play = LevelTest::PlayFixtureScript(dir.Path(), "pickups", "look.script", "Level 4", 5);
    ASSERT_TRUE(play.Passed()) << play.Report();
    const fs::path& shots = play.shots;

    std::string error;
    auto start = Engine::Image::LoadPng(shots / "pickups-start.png", &error);
    ASSERT_TRUE(start) << error;
    ASSERT_EQ(start->width(), GameApp::kShotWidth);
    // The camera starts centred on x 0 (the blue stickman at -4.2 plus the level's offset).
    const Screen at{0.0f, 3.5f};
    // Each pickup's own colour, with its dark outline around it.
    EXPECT_GT(Near(*start, at.X(-3.0f) - 20, at.Y(1.3f), 14, Blue), 20) << "the blue key's round bow";
    EXPECT_GT(Near(*start, at.X(-1.8f) - 20, at.Y(1.3f), 14, Red), 20) << "the red key's diamond bow";
    EXPECT_GT(Near(*start, at.X(-0.7f), at.Y(0.9f), 20, Gold), 20) << "a coin";
    EXPECT_GT(Near(*start, at.X(1.2f), at.Y(1.1f), 30, Red), 40) << "the heart";
    EXPECT_GT(Near(*start, at.X(1.2f), at.Y(1.1f), 40, Dark), 10) << "the heart's outline";
    EXPECT_GT(Near(*start, at.X(1.2f + 0.36f), at.Y(1.1f + 0.34f), 12, Purple), 10) << "the life's video badge";
    EXPECT_GT(Near(*start, at.X(2.6f + 0.46f), at.Y(1.1f + 0.44f), 12, Green), 10) << "the magnet's free badge";
    EXPECT_GT(Near(*start, at.X(4.1f + 0.42f), at.Y(1.3f + 0.42f), 12, Purple), 10) << "the skin's video badge";
    EXPECT_GT(Near(*start, at.X(4.1f), at.Y(1.3f), 20, Blue), 10) << "the skin picture wears the blue team colour";
}

}  // namespace
