// The home-screen sample: it builds, the pixels that matter show what each UI feature
// promises, and its controls work. With STICKDUO_SCREENSHOT_DIR set, a 1080 x 1920
// frame is kept there as ui.png.
#include "samples/UiSample.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/ui/UiStage.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

using namespace Engine;

namespace {

struct SampleStage {
    UiTest::Stage stage;
    UiSample::Objects ui;
    SampleStage(int w, int h) : stage(w, h, true) {
        stage.canvas->enabled(false);  // the sample brings its own canvas
        ui = UiSample::Build(stage.world);
        stage.world.Commit();
        stage.Frame();
        stage.Draw();
    }
    // Screen rectangle of an object of the sample.
    RectF Rect(const std::string& path) {
        auto* rt = stage.world.FindByPath(path, true)->GetComponent<RectTransform>();
        Vector3 c[4];
        rt->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    int Count(const RectF& r, const std::function<bool(Color)>& pred) {
        int n = 0;
        for (float y = r.yMin + 0.5f; y < r.yMax; y += 1.0f)
            for (float x = r.xMin + 0.5f; x < r.xMax; x += 1.0f)
                if (pred(stage.At({x, y}))) ++n;
        return n;
    }
};

bool Yellow(Color c) { return c.r > 0.9f && c.g > 0.65f && c.b < 0.3f; }

TEST(UiSample, HomeScreenShowsEachFeature) {
    SampleStage s(270, 480);
    const std::string root = "/Home Canvas";
    // The start button is green, the coin gold and the heart red.
    RectF play = s.Rect(root + "/Play");
    Color button = s.stage.At({play.xMin + play.width() * 0.12f, play.center().y});
    EXPECT_GT(button.g, button.r + 0.25f) << "green button face";
    EXPECT_GT(button.g, button.b + 0.25f);
    EXPECT_GT(s.Count(s.Rect(root + "/Header/Coins/Icon"), [](Color c) { return c.r > 0.9f && c.g > 0.6f && c.b < 0.45f; }), 20);
    EXPECT_GT(s.Count(s.Rect(root + "/Header/Lives/Icon"), [](Color c) { return c.r > 0.85f && c.g < 0.35f && c.b < 0.45f; }), 20);

    // One card is framed and badged: the selected one.
    EXPECT_TRUE(s.ui.cards[UiSample::kSelectedIndex]->isOn());
    EXPECT_EQ(s.ui.skins->ActiveToggles().size(), 1u);
    EXPECT_GT(s.Count(s.Rect(root + "/Skins/Card Ninja"), Yellow), 20);
    EXPECT_EQ(s.Count(s.Rect(root + "/Skins/Card Classic"), Yellow), 0);

    // The locked card is grey and its progress bar is filled to 60 %.
    RectF figure = s.Rect(root + "/Skins/Card Zombie/Figure");
    figure.yMin = figure.yMax - figure.height() * 0.25f;  // the head, above the lock
    int coloured = s.Count(figure, [](Color c) { return std::fabs(c.r - c.g) > 0.06f || std::fabs(c.g - c.b) > 0.06f; });
    EXPECT_EQ(coloured, 0) << "nothing but greys on the locked card";
    RectF bar = s.Rect(root + "/Skins/Card Zombie/Progress/Fill");
    auto orange = [](Color c) { return c.r > 0.9f && c.g > 0.4f && c.g < 0.85f && c.b < 0.4f; };
    EXPECT_TRUE(orange(s.stage.At({bar.xMin + bar.width() * 0.15f, bar.center().y + 1.0f})));
    EXPECT_FALSE(orange(s.stage.At({bar.xMin + bar.width() * 0.85f, bar.center().y + 1.0f})));

    // The daily panel is half way between its own colour and what is behind it.
    RectF daily = s.Rect(root + "/Daily");
    Vector2 p{daily.xMax - daily.width() * 0.08f, daily.center().y};
    Color half = s.stage.At(p);
    s.ui.daily->alpha = 1.0f;
    s.stage.Draw();
    Color full = s.stage.At(p);
    s.ui.daily->gameObject()->SetActive(false);
    s.stage.Draw();
    Color behind = s.stage.At(p);
    EXPECT_NEAR(half.r, (full.r + behind.r) * 0.5f, 0.03f);
    EXPECT_NEAR(half.b, (full.b + behind.b) * 0.5f, 0.03f);
    EXPECT_GT(std::fabs(full.r - behind.r), 0.3f) << "the cream panel differs from the blue background";
}

TEST(UiSample, ControlsRespondToClicks) {
    SampleStage s(270, 480);
    s.stage.PastTapGuard();
    std::string error;
    EXPECT_TRUE(s.stage.ui->Click("/Home Canvas/Play", error)) << error;
    EXPECT_EQ(s.ui.coins->text, "12,500");
    EXPECT_TRUE(s.stage.ui->Click("/Home Canvas/Skins/Card Robot", error)) << error;
    EXPECT_TRUE(s.ui.cards[2]->isOn());
    EXPECT_FALSE(s.ui.cards[UiSample::kSelectedIndex]->isOn());
    EXPECT_EQ(s.ui.selectedName->text, "SKIN: Robot");
    EXPECT_TRUE(s.stage.world.FindByPath("/Home Canvas/Skins/Card Robot/Check"));
    EXPECT_FALSE(s.stage.world.FindByPath("/Home Canvas/Skins/Card Ninja/Check"));
    EXPECT_FALSE(s.stage.ui->Click("/Home Canvas/Skins/Card Zombie", error));
    EXPECT_NE(error.find("not interactable"), std::string::npos) << error;
}

TEST(UiSample, ReferenceResolutionFrame) {
    SampleStage s(1080, 1920);
    EXPECT_GT(s.ui.canvas->drawnLastFrame(), 60);
    const char* dir = std::getenv("STICKDUO_SCREENSHOT_DIR");
    std::filesystem::path out = dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path() / "stickduo-ui";
    std::string error;
    ASSERT_TRUE(s.stage.renderer->SaveScreenshot(out / "ui.png", &error)) << error;
    auto back = Image::LoadPng(out / "ui.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 1080);
    if (!(dir && *dir)) std::filesystem::remove_all(out);
}

}  // namespace
