// The ad video on screen: it follows the local ad service's video in real time, its
// close button and the advertisement do what the player expects, and nothing of the
// game underneath is pressed while it plays. With STICKDUO_SCREENSHOT_DIR set, a
// 1080 x 1920 frame of a video is kept there as advideo.png.
#include "platform/services/AdVideoScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/services/LocalServices.h"
#include "platform/services/ServiceTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"

namespace {

using Engine::LocalAdService;
using Engine::Vector2;

const std::string kVideo = "/AdVideoScreen/Video";
const std::string kClose = kVideo + "/Close";
const std::string kBody = kVideo + "/Body";
const std::string kCountdown = kVideo + "/Countdown/Label";

// The local services with a loaded video (QuickSettings: a 2 s countdown, the close
// button after 0.5 s, closed by a watching player 0.25 s after the end), input, the UI
// and the screen, on a 1080 x 1920 screen; with `draw`, an offscreen renderer for the
// UI overlay too.
// A game canvas under it holds one full-screen button, counting its clicks.
class AdVideoScreenTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    void Make(bool draw = false) {
        Reset();
        w = std::make_unique<ServiceTest::ServiceWorld>();
        Engine::World& world = w->world;
        world.AddSystem(&input);
        if (draw) {
            display = Engine::Display::CreateOffscreen(kWidth, kHeight);
            renderer = std::make_unique<Engine::Renderer>(*display);
            renderer->presentFrames = false;  // drawn only when a test asks (Render)
        }
        ui = std::make_unique<Engine::UISystem>(world, renderer.get());
        world.AddSystem(ui.get());

        Engine::GameObject* game = world.CreateGameObject("Game");
        game->AddComponent<Engine::Canvas>()->rectTransform();
        Engine::GameObject* play = world.CreateGameObject("Play", &game->transform());
        play->AddComponent<Engine::RectTransform>()->Stretch();
        play->AddComponent<Engine::UIImage>()->color = {0.9f, 0.2f, 0.2f, 1};
        play->AddComponent<Engine::Button>()->AddListener([this] { ++gameClicks; });
        screen = Engine::AdVideoScreen::Create(world);

        auto& ads = w->services->ads();
        unit = w->services->settings().adUnitId;
        ads.rewardedReceivedReward.Add([this](const std::string&, const Engine::AdReward&, const Engine::AdInfo&) {
            journal.push_back("reward");
        });
        ads.rewardedHidden.Add([this](const std::string&, const Engine::AdInfo&) { journal.push_back("hidden"); });
        ads.rewardedClicked.Add([this](const std::string&, const Engine::AdInfo&) { journal.push_back("clicked"); });
        ads.SetSdkKey(w->services->settings().adSdkKey);
        ads.Initialise();
        Seconds(0.2);
        ads.LoadRewardedAd(unit);
        Seconds(0.6);
        ASSERT_TRUE(ads.IsRewardedAdReady(unit));
    }
    void TearDown() override {
        Reset();
        Engine::Time::timeScale(1.0f);
    }
    // Systems out of the world, then the world (with the screen), then the systems.
    void Reset() {
        if (w) {
            w->world.RemoveSystem(ui.get());
            w->world.RemoveSystem(&input);
        }
        w.reset();
        ui.reset();
        renderer.reset();
        display.reset();
        journal.clear();
        gameClicks = 0;
    }
    void Show(LocalAdService::ShowOutcome plan) {
        w->services->ads().QueueShowOutcome(plan);
        w->services->ads().ShowRewardedAd(unit, "Test");
    }
    void Frame() { w->world.Frame(kFrame); }
    void Seconds(double s) { w->Seconds(s, kFrame); }
    Engine::GameObject* At(const std::string& path) { return w->world.FindByPath(path, true); }
    bool Active(const std::string& path) {
        Engine::GameObject* go = At(path);
        return go && go->activeInHierarchy();
    }
    std::string Countdown() { return At(kCountdown)->GetComponent<Engine::Text>()->text; }
    bool Click(const std::string& path) {
        std::string error;
        lastClickError.clear();
        if (ui->Click(path, error)) return true;
        lastClickError = error;
        return false;
    }
    // A finger down and up at a screen point (y up), a frame each.
    void Tap(Vector2 s) {
        input.PointerDown(s.x, kHeight - s.y);
        Frame();
        input.PointerUp(s.x, kHeight - s.y);
        Frame();
    }
    const LocalAdService::Video& video() { return w->services->ads().video(); }

    std::unique_ptr<ServiceTest::ServiceWorld> w;
    Engine::InputSystem input{Engine::InputBindings::Defaults()};
    std::unique_ptr<Engine::Display> display;
    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<Engine::UISystem> ui;
    Engine::AdVideoScreen* screen = nullptr;
    std::string unit;
    std::vector<std::string> journal;
    std::string lastClickError;
    int gameClicks = 0;
};

TEST(AdVideoScreenText, CountdownRoundsUpToWholeSecondsAndSaysWhenEarned) {
    struct Case {
        double left;
        bool earned;
        const char* text;
    } cases[] = {
        {5.0, false, "Reward in 5"},  {4.99, false, "Reward in 5"}, {4.0 + 1e-9, false, "Reward in 4"},
        {1.0, false, "Reward in 1"},  {0.01, false, "Reward in 1"}, {0.0, false, "Reward in 1"},
        {0.0, true, "Reward earned!"}, {3.0, true, "Reward earned!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::AdVideoScreen::CountdownText(c.left, c.earned), c.text) << c.left << (c.earned ? " earned" : "");
}

TEST_F(AdVideoScreenTest, ShowsOnlyWhileAVideoPlaysAndCountsDownInRealTimeWhileTheGameIsPaused) {
    Make();
    Frame();
    EXPECT_FALSE(Active(kVideo));
    EXPECT_FALSE(screen->showing());
    Engine::Time::timeScale(0.0f);  // the level pauses before it asks for a video

    Show(LocalAdService::ShowOutcome::Watched);
    Frame();  // covers the very frame it was asked in
    ASSERT_TRUE(screen->showing());
    EXPECT_EQ(Countdown(), "Reward in 2");
    EXPECT_FALSE(Active(kClose)) << "the close button waits for the service";
    auto* gradient = At(kBody + "/Gradient")->GetComponent<Engine::RectTransform>();
    auto* progress = At(kBody + "/Progress/Fill")->GetComponent<Engine::UIImage>();
    const float gradientBefore = gradient->anchoredPosition().x;
    const float progressBefore = progress->fillAmount;

    Seconds(1.2);
    EXPECT_EQ(Countdown(), "Reward in 1");
    EXPECT_TRUE(Active(kClose));
    EXPECT_NE(gradient->anchoredPosition().x, gradientBefore) << "the advertisement moves with the game paused";
    EXPECT_GT(progress->fillAmount, progressBefore + 0.5f);

    Seconds(0.85);  // past the end, before the watching player closes it
    ASSERT_TRUE(screen->showing());
    EXPECT_EQ(Countdown(), "Reward earned!");
    Seconds(0.3);
    EXPECT_FALSE(screen->showing());
    EXPECT_EQ(journal, (std::vector<std::string>{"reward", "hidden"}));

    // The next video starts afresh.
    w->services->ads().LoadRewardedAd(unit);
    Seconds(0.6);
    Show(LocalAdService::ShowOutcome::Interactive);
    Frame();
    EXPECT_EQ(Countdown(), "Reward in 2");
    EXPECT_FALSE(Active(kClose));
}

TEST_F(AdVideoScreenTest, TheCloseButtonPaysOnlyWhenPressedAfterTheEnd) {
    struct Case {
        double pressAt;  // video seconds
        std::vector<std::string> journal;
    } cases[] = {
        {1.0, {"hidden"}},            // early: closed, nothing paid
        {2.1, {"reward", "hidden"}},  // after the end: the reward, then closed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressAt);
        Make();
        if (HasFatalFailure()) return;
        Show(LocalAdService::ShowOutcome::Interactive);
        Frame();
        EXPECT_FALSE(Click(kClose)) << "no close button before the service offers it";
        EXPECT_NE(lastClickError.find("is not active"), std::string::npos) << lastClickError;
        Seconds(c.pressAt);
        ASSERT_TRUE(Click(kClose)) << lastClickError;
        EXPECT_FALSE(video().showing);
        Frame();
        EXPECT_FALSE(screen->showing());
        Seconds(3.0);  // nothing more arrives
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(gameClicks, 0);
    }
}

TEST_F(AdVideoScreenTest, TapsOnTheAdvertisementClickTheAdAndNothingUnderneathIsPressed) {
    Make();
    ASSERT_TRUE(Click("/Game/Play")) << lastClickError;
    ASSERT_EQ(gameClicks, 1);

    Show(LocalAdService::ShowOutcome::Interactive);
    Frame();
    Seconds(Engine::Selectable::kTapGuardSeconds);  // the video's body takes taps once it has shown a moment
    EXPECT_FALSE(Click("/Game/Play"));
    EXPECT_NE(lastClickError.find("is covered by /AdVideoScreen/Video"), std::string::npos) << lastClickError;
    // Fingers on the advertisement, on the bars above and below it, and in a corner.
    for (Vector2 p : {Vector2{540, 960}, Vector2{540, 1850}, Vector2{540, 60}, Vector2{10, 10}, Vector2{1070, 1910}}) {
        EXPECT_TRUE(ui->IsPointerOverUI(p)) << p.x << "," << p.y;
        Tap(p);
    }
    EXPECT_EQ(gameClicks, 1);
    ASSERT_TRUE(Click(kBody)) << lastClickError;
    Frame();
    // The finger on its middle and the script's click; the bars and the corners are
    // the backdrop, which takes the pointer and does nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"clicked", "clicked"}));
    EXPECT_TRUE(screen->showing()) << "a click on the ad does not close it";

    Seconds(0.6);
    ASSERT_TRUE(Click(kClose)) << lastClickError;
    Frame();
    ASSERT_TRUE(Click("/Game/Play")) << lastClickError;
    EXPECT_EQ(gameClicks, 2);
}

TEST_F(AdVideoScreenTest, DrawsADarkScreenWithAColourfulAdvertisementOverTheGame) {
    Make(true);
    Show(LocalAdService::ShowOutcome::Interactive);
    Seconds(1.0);
    renderer->Render(w->world);
    Engine::Image frame = renderer->Screenshot();
    auto at = [&](int x, int yUp) { return frame.GetPixel(x, kHeight - 1 - yUp); };
    auto dark = [](Engine::Color c) { return c.r < 0.15f && c.g < 0.15f && c.b < 0.2f; };
    auto red = [](Engine::Color c) { return c.r > 0.8f && c.g < 0.3f && c.b < 0.3f; };
    // The game's red button shows nowhere; the bars are the dark backdrop.
    int redPixels = 0, colourful = 0;
    for (int y = 0; y < kHeight; y += 16)
        for (int x = 0; x < kWidth; x += 16) {
            Engine::Color c = frame.GetPixel(x, y);
            if (red(c)) ++redPixels;
            float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            if (hi - lo > 0.3f) ++colourful;
        }
    EXPECT_EQ(redPixels, 0);
    EXPECT_TRUE(dark(at(540, 1900))) << "top bar";
    EXPECT_TRUE(dark(at(540, 20))) << "bottom bar";
    EXPECT_GT(colourful, (kWidth / 16) * (kHeight / 16) / 3) << "the advertisement fills most of the screen";
    // The close button's white cross at the top right.
    int white = 0;
    for (int y = 1780; y < 1840; ++y)
        for (int x = 950; x < 1030; ++x) {
            Engine::Color c = at(x, y);
            if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
        }
    EXPECT_GT(white, 100);

    const char* dir = std::getenv("STICKDUO_SCREENSHOT_DIR");
    if (dir && *dir) {
        std::string error;
        EXPECT_TRUE(frame.SavePng(std::filesystem::path(dir) / "advideo.png", &error)) << error;
    }

    // Closed: the game is back.
    ASSERT_TRUE(Click(kClose)) << lastClickError;
    Frame();
    renderer->Render(w->world);
    frame = renderer->Screenshot();
    EXPECT_TRUE(red(at(540, 960)));
}

}  // namespace
