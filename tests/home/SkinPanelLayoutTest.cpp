// The skin panels on the screens the game meets (tall and very tall phones, a tablet, a
// landscape window): every control lies on the screen and on its card, the grid's cells
// stay clear of the tabs and of the bottom row, and a locked, a worn and the chosen cell
// draw their marks. With STICKDUO_SCREENSHOT_DIR set, the frames are kept there as
// skins-<w>x<h>.png, skins-rescue-<w>x<h>.png and skin-offer-<w>x<h>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Config.h"
#include "home/SkinStage.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace HomeTest;
namespace fs = std::filesystem;

struct Rect {
    float x0, y0, x1, y1;  // screen pixels, y up
    bool Inside(const Rect& o, float slack = 0.5f) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
    bool Overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    std::string Text() const {
        return "[" + std::to_string(x0) + ", " + std::to_string(y0) + " .. " + std::to_string(x1) + ", " + std::to_string(y1) + "]";
    }
};

Rect RectOf(SkinStage& s, const std::string& path) {
    auto* rt = s.Get<Engine::RectTransform>(path);
    if (!rt) {
        ADD_FAILURE() << "no rect at " << path;
        return {0, 0, 0, 0};
    }
    Engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

struct Screen {
    int w, h;
};

class SkinPanelLayout : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        const Screen sc = GetParam();
        display = Engine::Display::CreateOffscreen(sc.w, sc.h);
        ASSERT_TRUE(display);
        renderer = std::make_unique<Engine::Renderer>(*display);
        renderer->presentFrames = false;
        renderer->AddOverlay([this](Engine::DrawContext& ctx) { s.ui->Draw(ctx); });
        s.ui->screenSize(sc.w, sc.h);
        s.input.screenSize(sc.w, sc.h);
        screen = {0, 0, static_cast<float>(sc.w), static_cast<float>(sc.h)};
    }
    // Draws the frame and keeps it as `name`-<w>x<h>.png when asked to.
    const Engine::Image& Draw(const std::string& name) {
        renderer->Render(*s.world);
        frame = renderer->Screenshot();
        if (const char* dir = std::getenv("STICKDUO_SCREENSHOT_DIR"); dir && *dir) {
            std::string error;
            const Screen sc = GetParam();
            EXPECT_TRUE(renderer->SaveScreenshot(fs::path(dir) / (name + "-" + std::to_string(sc.w) + "x" + std::to_string(sc.h) + ".png"), &error))
                << error;
        }
        return frame;
    }
    // The drawn colour at a fraction across a rect.
    Engine::Color At(const Rect& r, float fx, float fy) const {
        const float x = r.x0 + (r.x1 - r.x0) * fx, y = r.y0 + (r.y1 - r.y0) * fy;
        return frame.GetPixel(static_cast<int>(x), static_cast<int>(screen.y1 - y));
    }

    SkinStage s;
    std::unique_ptr<Engine::Display> display;
    std::unique_ptr<Engine::Renderer> renderer;
    Engine::Image frame{0, 0};
    Rect screen{};
};

TEST_P(SkinPanelLayout, TheCollectionFitsTheScreenAndItsCellsShowTheirState) {
    Config::currentCoins(40000);
    Config::currentScene("Level 8");
    Config::lastScene("Level 8");
    SkinStage::Own({17, 18, 19});
    Config::currentSkin(18);
    s.Arrive();
    s.Click(kSkinsButton);
    s.Frame();
    s.Click(kTabCoin);
    s.Frame();
    s.Click(CellPath(22));  // a locked cell chosen: the try button and the random unlock both show
    s.Seconds(0.5);
    ASSERT_TRUE(s.Shown(kSkinsTry));
    ASSERT_TRUE(s.Shown(kUnlockRandom));
    Draw("skins");

    const Rect card = RectOf(s, "/SkinPanel/Card");
    EXPECT_TRUE(card.Inside(screen)) << card.Text();
    for (const char* path : {kSkinsClose, kSkinsBack, kUnlockRandom, kSkinsTry, kTabPremium, kTabRescue, kTabCoin, kSkinsModel1,
                             kSkinsModel2, kCoinNoti, kUnlockNoti}) {
        const Rect r = RectOf(s, path);
        EXPECT_TRUE(r.Inside(card)) << path << " " << r.Text() << " outside the card " << card.Text();
    }
    EXPECT_FALSE(RectOf(s, kSkinsBack).Overlaps(RectOf(s, kUnlockRandom)));
    const Rect tabs = RectOf(s, "/SkinPanel/Card/Tabs");
    const Rect bottom = RectOf(s, "/SkinPanel/Card/Bottom");
    EXPECT_FALSE(RectOf(s, kSkinsTry).Overlaps(tabs));
    EXPECT_FALSE(RectOf(s, kSkinsModel1).Overlaps(RectOf(s, kSkinsTry)));
    ASSERT_EQ(s.Skins()->skinUIItems.size(), 11u);
    for (const auto& cell : s.Skins()->skinUIItems) {
        const Rect r = RectOf(s, CellPath(cell->index));
        EXPECT_TRUE(r.Inside(card)) << "cell " << cell->index << " " << r.Text();
        EXPECT_LT(r.y1, tabs.y0) << "cell " << cell->index << " runs into the tabs";
        EXPECT_GT(r.y0, bottom.y1) << "cell " << cell->index << " runs into the bottom row";
    }

    // The marks draw: the padlock's dark body on a locked cell, the green plate of the
    // worn one, the orange frame of the chosen one.
    const Rect lock = RectOf(s, CellPath(22) + "/Lock");
    const Engine::Color body = At(lock, 0.25f, 0.3f);
    EXPECT_LT(body.r + body.g + body.b, 1.2f) << body.ToHex();
    const Engine::Color plate = At(RectOf(s, CellPath(18) + "/Worn/Plate"), 0.12f, 0.5f);
    EXPECT_TRUE(plate.g > 0.55f && plate.r < 0.4f) << plate.ToHex();
    const Rect focus = RectOf(s, CellPath(22) + "/Focus");
    const Engine::Color frameColour = At(focus, 0.5f, 0.985f);
    EXPECT_TRUE(frameColour.r > 0.9f && frameColour.g > 0.5f && frameColour.b < 0.3f) << frameColour.ToHex();

    // The rescue tab: ten cells, locked ones with their level, markers on those passed.
    s.Click(kTabRescue);
    s.Frame();
    Draw("skins-rescue");
    ASSERT_EQ(s.Skins()->skinUIItems.size(), 10u);
    for (const auto& cell : s.Skins()->skinUIItems) {
        const Rect r = RectOf(s, CellPath(cell->index));
        EXPECT_LT(r.y1, tabs.y0) << "cell " << cell->index;
        EXPECT_GT(r.y0, bottom.y1) << "cell " << cell->index;
        EXPECT_TRUE(RectOf(s, CellPath(cell->index) + "/Noti").Inside(r, 30.0f)) << "cell " << cell->index;
    }
    EXPECT_FALSE(s.log.HasFragment(Engine::LogLevel::Error, "")) << "no sprite or data fault";
}

TEST_P(SkinPanelLayout, TheOfferFitsTheScreen) {
    s.Arrive();
    ASSERT_TRUE(s.WaitForVideo());
    s.Panel()->ShowGetSkinPanel(9);
    s.Seconds(4.5);
    ASSERT_TRUE(s.Active(kOfferLater));
    Draw("skin-offer");
    const Rect card = RectOf(s, "/GetSkinPanel/Card");
    EXPECT_TRUE(card.Inside(screen)) << card.Text();
    for (const char* path : {kOfferBack, kOfferLater, kOfferWatch, kOfferModel1, kOfferModel2}) {
        const Rect r = RectOf(s, path);
        EXPECT_TRUE(r.Inside(card)) << path << " " << r.Text();
    }
    EXPECT_FALSE(RectOf(s, kOfferWatch).Overlaps(RectOf(s, kOfferLater)));
    EXPECT_FALSE(RectOf(s, kOfferModel1).Overlaps(RectOf(s, kOfferWatch)));
}

INSTANTIATE_TEST_SUITE_P(Screens, SkinPanelLayout,
                         ::testing::Values(Screen{1080, 1920}, Screen{1080, 2400}, Screen{1440, 3200}, Screen{1536, 2048},
                                           Screen{1920, 1080}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
