// What a window shows of a level: once nothing moves (the pause menu open over the
// stopped stage) no new picture is shown, and whatever still moves over a paused level
// (the revive countdown and its slide, a video's countdown and progress) is shown every
// frame it moves.
#include <gtest/gtest.h>

#include <memory>

#include "level/LevelStage.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/services/AdVideoScreen.h"
#include "platform/services/LocalAdService.h"

namespace {

using namespace LevelTest;

constexpr const char* kStillPauseButton = "/LevelSystems/HUD/PauseButton";
constexpr const char* kStillReviveButton = "/LevelSystems/RevivePanel/Panel/Content/Revive";

// The level stage drawn as a window draws it after every frame: the cameras, then the
// UI, on a small screen (the rule does not depend on its size, the test's time does).
struct DrawnStage : Stage {
    DrawnStage() : display(Engine::Display::CreateOffscreen(270, 480)), renderer(*display) {
        ui->screenSize(270, 480);
        renderer.AddOverlay([this](Engine::DrawContext& ctx) { ui->Draw(ctx); }, 0);
        Engine::AdVideoScreen::Create(*world);
        world->Commit();
    }
    // Runs `frames` drawn frames; returns how many showed a new picture.
    int ShownIn(int frames) {
        const int before = display->framesShown();
        for (int i = 0; i < frames; ++i) {
            Frame();
            renderer.Render(*world);
        }
        return display->framesShown() - before;
    }

    std::unique_ptr<Engine::Display> display;
    Engine::Renderer renderer;
};

TEST(StillScreen, APausedLevelShowsNothingNewUntilItPlaysAgain) {
    DrawnStage stage;
    stage.Load("Level 6");
    stage.ShownIn(30);
    stage.Click(kStillPauseButton);
    ASSERT_EQ(Engine::Time::timeScale(), 0.0f);
    stage.ShownIn(60);  // the menu comes in
    EXPECT_EQ(stage.ShownIn(60), 0) << "the open menu over a stopped stage is a still screen";
    stage.input.Press("Pause");
    stage.Frames(2);
    ASSERT_EQ(Engine::Time::timeScale(), 1.0f);
    stage.input.SetAxis("Horizontal", 1.0f);
    EXPECT_EQ(stage.ShownIn(30), 30) << "a stickman walking is shown every frame";
}

TEST(StillScreen, TheReviveCountdownAndItsSlideAreShownThenTheScreenRests) {
    DrawnStage stage;
    stage.Load("Level 6");
    stage.ShownIn(30);
    stage.Manager()->ShowRevivePanel();
    ASSERT_EQ(Engine::Time::timeScale(), 0.0f);
    stage.ShownIn(30);
    // The ring empties over five seconds of real time while the game stands still; at
    // zero the restart button shows and the revive button slides for half a second.
    EXPECT_EQ(stage.ShownIn(2 * 60), 2 * 60);
    EXPECT_GE(stage.ShownIn(4 * 60), 3 * 60 - 30 + 25);
    EXPECT_EQ(stage.ShownIn(60), 0) << "once the slide is over nothing moves";
}

TEST(StillScreen, AVideoOverAPausedLevelIsShownAsItPlays) {
    DrawnStage stage;
    ASSERT_TRUE(stage.WaitForVideo());
    stage.Load("Level 6");
    stage.Manager()->ShowRevivePanel();
    stage.ShownIn(8 * 60);  // the countdown runs out: the panel rests
    ASSERT_EQ(stage.ShownIn(30), 0);
    stage.services->ads().QueueShowOutcome(Engine::LocalAdService::ShowOutcome::Interactive);
    stage.Click(kStillReviveButton);
    ASSERT_TRUE(stage.RunUntil([&] { return stage.Find("/AdVideoScreen/Video")->activeInHierarchy(); }, 2.0));
    EXPECT_EQ(stage.ShownIn(60), 60) << "its progress moves every frame";
}

}  // namespace
