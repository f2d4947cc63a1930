// The level controller's pause menu and revive panel, driven through their controls as a
// finger would on the fixture's test level.
#include "level/StickmanManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "level/LevelStage.h"
#include "level/VibrationSetting.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/services/LocalAdService.h"
#include "platform/store/PreferenceStoreTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/CustomToggleSlider.h"
#include "ui/SimpleTMPButton.h"

namespace {

using namespace LevelTest;
using Utilities::Components::CustomToggleSlider;

constexpr const char* kPauseButton = "/LevelSystems/HUD/PauseButton";
constexpr const char* kReviveButton = "/LevelSystems/RevivePanel/Panel/Content/Revive";
constexpr const char* kReviveRestart = "/LevelSystems/RevivePanel/Panel/Content/Restart";
constexpr const char* kRing = "/LevelSystems/RevivePanel/Panel/Content/Ring";
constexpr const char* kDigits = "/LevelSystems/RevivePanel/Panel/Content/Ring/Digits";
constexpr const char* kCaption = "/LevelSystems/RevivePanel/Panel/Caption";

// The label is dereferenced without a check, so the ring's digits have to exist in the loaded
// level before this is called.
std::string Digits(const Stage& stage) { return stage.Get<Engine::Text>(kDigits)->text; }

TEST(StickmanManagerPause, ThePauseButtonStopsTimeAndEachCloseControlStartsItAgain) {
    // The menu's close button, its backdrop (below the card), and the "Pause" key that the
    // kit reads (the HUD's button is under the backdrop now).
    for (const char* close : {"/LevelSystems/PauseMenu/Panel/Close", "backdrop", "Pause"}) {
        // Each control gets its own stage and a newly loaded level, so the menu closed by one pass
        // cannot help the next one.
        SCOPED_TRACE(close);
        Stage stage;
        stage.Load("Level 6");
        stage.Click(kPauseButton);
        EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
        EXPECT_TRUE(stage.Find(kPauseMenu)->activeSelf());
        const Engine::Vector3 before = stage.Find("/StickmanRed")->transform().position();
        stage.Seconds(0.5);
        // Only the height is compared, and exactly: with the time scale at 0 even the start of a
        // fall would change it.
        EXPECT_EQ(stage.Find("/StickmanRed")->transform().position().y, before.y) << "the stage stands still";
        if (std::string(close) == "Pause") {
            // The key travels through the input and is read while frames run, so they have to pass
            // before the checks below.
            stage.input.Press("Pause");
            stage.Frames(2);
        } else if (std::string(close) == "backdrop") {
            // On a screen 1080 wide, x = 540 is the middle, and y = 120 lies below the card, so
            // the tap lands on the backdrop and not on one of the menu's controls.
            stage.Tap({540.0f, 120.0f});
        } else {
            stage.Click(close);
        }
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(stage.Find(kPauseMenu)->activeSelf());
    }
}

TEST(StickmanManagerPause, TogglesShowTheStoredSettingsWithoutFiringAndTheirChangesReachTheSettings) {
    Stage stage;
    // Stored: effects off, music on, vibration off; the switches' prefab starts on.
    const std::string settings = "{ \"sfx\": false,   \"music\": true }";
    std::ofstream(stage.dir.Path() / Engine::SoundManager::kSettingsFileName) << settings;
    Engine::PreferenceStore::Shared().SetInt("VibrationEnable", 0);
    ASSERT_TRUE(Engine::PreferenceStore::Shared().Flush());
    stage.Load("Level 6");
    auto* sound = stage.Get<CustomToggleSlider>("/LevelSystems/PauseMenu/Panel/SoundRow/Toggle");
    auto* music = stage.Get<CustomToggleSlider>("/LevelSystems/PauseMenu/Panel/MusicRow/Toggle");
    auto* vibration = stage.Get<CustomToggleSlider>("/LevelSystems/PauseMenu/Panel/VibrationRow/Toggle");
    EXPECT_FALSE(sound->isOn());
    EXPECT_TRUE(music->isOn());
    EXPECT_FALSE(vibration->isOn());
    // No handler ran: the settings file is as written and nothing waits to be stored.
    EXPECT_EQ(StoreTest::ReadBytes(stage.dir.Path() / Engine::SoundManager::kSettingsFileName), settings);
    EXPECT_FALSE(Engine::PreferenceStore::Shared().HasPendingChanges());

    stage.Click(kPauseButton);
    stage.Frame();
    stage.Click("/LevelSystems/PauseMenu/Panel/SoundRow/Toggle");
    stage.Click("/LevelSystems/PauseMenu/Panel/MusicRow/Toggle");
    stage.Click("/LevelSystems/PauseMenu/Panel/VibrationRow/Toggle");
    EXPECT_TRUE(Engine::SoundManager::Instance()->SfxOn());
    EXPECT_FALSE(Engine::SoundManager::Instance()->MusicOn());
    EXPECT_TRUE(VibrationSetting::Instance()->vibrationOn());
    EXPECT_EQ(Engine::PreferenceStore::Shared().GetInt("VibrationEnable", -1), 1);
    // The HUD switches exist but are not bound: nothing to click.
    EXPECT_EQ(stage.Manager()->togHUDHeader.Get(), nullptr);
}

TEST(StickmanManagerPause, SkipClosesTheMenuAndCountsAsAWin) {
    Stage stage;
    Config::currentScene("Level 6");
    // Comes before the load because the event list below begins with the level's start, which is
    // reported while the level loads.
    ASSERT_TRUE(stage.WaitForVideo());
    stage.Load("Level 6");
    stage.Game()->AddPoints(40);
    stage.Click(kPauseButton);
    stage.Frame();
    stage.Click("/LevelSystems/PauseMenu/Panel/Skip");
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(stage.Find(kPauseMenu)->activeSelf());
    EXPECT_EQ(Config::currentScene(), "Level 7");
    EXPECT_EQ(Config::lastWinCoin(), 40 + Config::ADD_COINS_LAST_WIN);
    // The flag is set after a win as well as after a lose, while going home or restarting from the
    // pause menu leaves it false. It therefore cannot be read as "the player lost".
    EXPECT_TRUE(Config::isLose());
    EXPECT_EQ(stage.Analytics(), (std::vector<std::string>{"Lv_6_S", "Lv_6_W"}));
    EXPECT_TRUE(stage.RunUntil([&] { return stage.ActiveScene() == "Main"; }, 4.0));
}

TEST(StickmanManagerPause, GoingHomeWhilePausedFadesInRealTimeAndTheHomeSceneRunsUnpaused) {
    Stage stage;
    stage.Load("Level 6");
    stage.Click(kPauseButton);
    stage.Frame();
    stage.Click("/LevelSystems/PauseMenu/Panel/Home");
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "still paused while the screen fades";
    const float fade = stage.LevelManager()->outroFadeDuration;
    // The two waits straddle the end of the fade: 0.1 s before it the level is still there, 0.1 s
    // after it the home scene is active. With the time scale at 0, a fade counted in scaled time
    // would never end.
    stage.Seconds(fade - 0.1);
    EXPECT_EQ(stage.ActiveScene(), "Level 6");
    stage.Seconds(0.2);
    EXPECT_EQ(stage.ActiveScene(), "Main");
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

// The countdown runs in real time with the level stopped: 5 at first, 0 in its last half
// second; then the restart button shows and the revive button and the ring slide up.
TEST(StickmanManagerRevive, TheCountdownShowsFiveFirstZeroAtTheEndThenTheRestartAndTheSlide) {
    Stage stage;
    stage.Load("Level 6");
    StickmanManager* m = stage.Manager();
    // The controls are looked up while the panel is still closed, so the lookup has to reach
    // inactive objects. The pointers stay good to the end of the test because the level is not
    // loaded again.
    auto* button = stage.Get<Engine::RectTransform>(kReviveButton);
    Engine::Transform& ring = stage.Find(kRing)->transform();
    auto* fill = stage.Get<Engine::UIImage>("/LevelSystems/RevivePanel/Panel/Content/Ring/Fill");
    m->ShowRevivePanel();
    EXPECT_TRUE(m->isWaitToRevive);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Digits(stage), "5");
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
    EXPECT_FALSE(stage.Find(kReviveRestart)->activeSelf());
    EXPECT_TRUE(stage.Find(kCaption)->activeSelf());
    EXPECT_FLOAT_EQ(button->anchoredPosition().y, -72.5f);
    EXPECT_FLOAT_EQ(ring.localPosition().y, 90.0f);
    EXPECT_FLOAT_EQ(ring.localPosition().x, 8.0f);

    // The digit is the time left rounded to the nearest second: 4.6 gives 5, 4.4 gives 4, 0.6
    // gives 1 and 0.45 gives 0. Rounding up would still show 1 at 0.45, and rounding down would
    // show 4 at 4.6. The marks have to stay in falling order, since the countdown does not go back
    // up between them.
    struct Mark {
        float left;  // seconds left on the countdown
        const char* digits;
    } marks[] = {{4.6f, "5"}, {4.4f, "4"}, {2.6f, "3"}, {0.6f, "1"}, {0.45f, "0"}, {0.05f, "0"}};
    for (const Mark& mark : marks) {
        // This stops on the first frame at or below the mark, so the time read can lie slightly
        // under it. The mark 4.6 leaves 0.1 s before the digit changes at 4.5, so frames have to
        // be shorter than that.
        ASSERT_TRUE(stage.RunUntil([&] { return m->reviveCountdown() <= mark.left; }, 6.0));
        EXPECT_EQ(Digits(stage), mark.digits) << mark.left << " s left";
        // The ring empties evenly with the time left and not in steps with the digit: at 2.6 s it
        // is 2.6 / 5 = 0.52 full while the digit reads 3.
        EXPECT_NEAR(fill->fillAmount, m->reviveCountdown() / 5.0f, 1e-5f);
    }
    ASSERT_TRUE(stage.RunUntil([&] { return stage.Find(kReviveRestart)->activeSelf(); }, 1.0));
    EXPECT_EQ(Digits(stage), "0");
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
    EXPECT_FALSE(stage.Find(kCaption)->activeSelf());
    stage.Seconds(0.6);
    // The button rises by 145 units, from -72.5 to 72.5, and the ring by 45, from 90 to 135. Both
    // are done within 0.6 s although the time scale is 0.
    EXPECT_NEAR(button->anchoredPosition().y, 72.5f, 0.01f) << "slid up in real time";
    EXPECT_NEAR(ring.localPosition().y, 135.0f, 0.01f);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "the level still waits";
    EXPECT_TRUE(stage.Get<Utilities::Components::SimpleTMPButton>(kReviveButton)->Enabled()) << "a revive is still possible";
}

// A video that does not pay leaves the panel up with nothing saved; one that pays closes
// it and lets the level run.
TEST(StickmanManagerRevive, OnlyAWatchedVideoClosesThePanel) {
    using Outcome = Engine::LocalAdService::ShowOutcome;
    struct Case {
        const char* how;
        bool loaded;
        Outcome outcome;
        bool revived;
    } cases[] = {
        {"watched", true, Outcome::Watched, true},
        {"failing to display", true, Outcome::DisplayFailed, false},
        {"closed early", true, Outcome::ClosedEarly, false},
        {"no video ready", false, Outcome::Watched, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A load time of 1000 s is far longer than the test runs, so no video becomes ready. The
        // outcome queued for that case is Watched, yet nothing is revived, because no video is
        // shown.
        Stage stage([&](Engine::ServiceSettings& s) {
            if (!c.loaded) s.adLoadLatency = 1000.0;
        });
        // With 10 stored and 5 earned, a save would leave 15, as the panel's restart does. A
        // balance still at 10 therefore shows that no save took place.
        Config::currentCoins(10);
        if (c.loaded) {
            ASSERT_TRUE(stage.WaitForVideo());
        }
        stage.Load("Level 6");
        stage.Game()->AddPoints(5);
        stage.Manager()->ShowRevivePanel();
        stage.Frame();
        // Queued ahead of the click, because the click is what asks for the video.
        stage.services->ads().QueueShowOutcome(c.outcome);
        stage.Click(kReviveButton);
        stage.Seconds(4.0);
        EXPECT_EQ(stage.Find(kRevivePanel)->activeSelf(), !c.revived);
        EXPECT_EQ(stage.Manager()->isWaitToRevive, !c.revived);
        EXPECT_EQ(Engine::Time::timeScale(), c.revived ? 1.0f : 0.0f);
        EXPECT_EQ(Config::currentCoins(), 10) << "nothing saved";
        EXPECT_EQ(Config::lastScene(), "");
        // The player is told by a toast only when no video is ready. A video that fails to display
        // or is closed early leaves the panel up without one.
        EXPECT_EQ(stage.toasts.size(), c.loaded ? 0u : 1u);
    }
}

// A second death without lives after a revive: the panel comes back as at first, its
// last countdown's slide and restart button gone.
TEST(StickmanManagerRevive, ThePanelShownAgainAfterARevivePutsEveryPartBack) {
    Stage stage;
    ASSERT_TRUE(stage.WaitForVideo());
    stage.Load("Level 6");
    StickmanManager* m = stage.Manager();
    auto* button = stage.Get<Engine::RectTransform>(kReviveButton);
    Engine::Transform& ring = stage.Find(kRing)->transform();
    m->ShowRevivePanel();
    stage.Seconds(5.25);  // the countdown ends and the slide has begun
    ASSERT_TRUE(stage.Find(kReviveRestart)->activeSelf());
    ASSERT_GT(button->anchoredPosition().y, -72.5f);
    stage.services->ads().QueueShowOutcome(Engine::LocalAdService::ShowOutcome::Watched);
    stage.Click(kReviveButton);
    ASSERT_TRUE(stage.RunUntil([&] { return !m->isWaitToRevive; }, 4.0));
    EXPECT_FALSE(stage.Find(kRevivePanel)->activeSelf());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);

    ASSERT_TRUE(stage.WaitForVideo());
    m->ShowRevivePanel();
    EXPECT_TRUE(m->isWaitToRevive);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(stage.Find(kRevivePanel)->activeSelf());
    EXPECT_EQ(Digits(stage), "5");
    EXPECT_FALSE(stage.Find(kReviveRestart)->activeSelf());
    EXPECT_TRUE(stage.Find(kCaption)->activeSelf());
    stage.Seconds(1.0);
    EXPECT_FLOAT_EQ(button->anchoredPosition().y, -72.5f) << "no slide left over";
    EXPECT_FLOAT_EQ(ring.localPosition().y, 90.0f);
    EXPECT_EQ(Digits(stage), "4");
    ASSERT_TRUE(stage.RunUntil([&] { return stage.Find(kReviveRestart)->activeSelf(); }, 5.0));
    stage.Seconds(0.6);
    EXPECT_NEAR(button->anchoredPosition().y, 72.5f, 0.01f);
}

TEST(StickmanManagerRevive, ThePanelsRestartSavesAsAPauseAndReloadsTheLevel) {
    Stage stage;
    Config::currentCoins(10);
    stage.Load("Level 6");
    stage.Game()->AddPoints(5);
    stage.Manager()->ShowRevivePanel();
    // The restart button stays hidden during the five-second countdown, so 5.2 s have to pass
    // before it can be clicked.
    stage.Seconds(5.2);  // the countdown ends in real time
    stage.Click(kReviveRestart);
    EXPECT_EQ(Config::currentCoins(), 15);
    EXPECT_FALSE(Config::isLose());
    // The first load is in this list too. Without the clear, the front entry would be that earlier
    // "Level 6" and the test would pass even if nothing were reloaded.
    stage.loaded.clear();
    ASSERT_TRUE(stage.RunUntil([&] { return !stage.loaded.empty(); }, 2.0));
    EXPECT_EQ(stage.loaded.front(), "Level 6");
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(stage.Find(kRevivePanel)->activeSelf()) << "a fresh level";
}

// The game going out of sight in play: the pause menu opens as the pause button opens it
// and stays open when the game is back, until the player closes it.
TEST(StickmanManagerOutOfSight, InPlayThePauseMenuOpensAndStaysUntilThePlayerClosesIt) {
    struct Way {
        const char* what;
        void (*away)(Engine::World&);
        void (*back)(Engine::World&);
    } ways[] = {
        {"focus lost", [](Engine::World& w) { w.SendApplicationFocus(false); },
         [](Engine::World& w) { w.SendApplicationFocus(true); }},
        {"minimised or in the background", [](Engine::World& w) { w.SendApplicationPause(true); },
         [](Engine::World& w) { w.SendApplicationPause(false); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        Stage stage;
        stage.Load("Level 6");
        StickmanManager* m = stage.Manager();
        m->PickedMagnet(5.0f);
        stage.Seconds(0.5);
        way.away(*stage.world);
        const float magnet = m->magnetTime;
        EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
        EXPECT_TRUE(stage.Find(kPauseMenu)->activeSelf());
        EXPECT_TRUE(stage.Game()->paused);
        stage.Seconds(3.0);
        EXPECT_EQ(m->magnetTime, magnet) << "the magnet timer stands still unseen";

        way.back(*stage.world);
        stage.Seconds(1.0);
        EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "coming back does not resume";
        EXPECT_TRUE(stage.Find(kPauseMenu)->activeSelf());
        EXPECT_EQ(m->magnetTime, magnet);

        stage.Click("/LevelSystems/PauseMenu/Panel/Close");
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(stage.Find(kPauseMenu)->activeSelf());
        stage.Seconds(0.5);
        EXPECT_NEAR(m->magnetTime, magnet - 0.5f, 0.05f) << "the magnet runs again";
    }
}

// Out of sight twice over (focus lost, then the background) and back from one of them:
// still one pause, and going away again while paused does not close the menu.
TEST(StickmanManagerOutOfSight, AnotherWayOutOfSightWhilePausedLeavesTheMenuOpen) {
    Stage stage;
    stage.Load("Level 6");
    stage.world->SendApplicationFocus(false);
    stage.world->SendApplicationPause(true);
    stage.world->SendApplicationPause(false);
    stage.world->SendApplicationFocus(true);
    stage.Frame();
    EXPECT_TRUE(stage.Find(kPauseMenu)->activeSelf());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    stage.world->SendApplicationFocus(false);
    stage.Frame();
    EXPECT_TRUE(stage.Find(kPauseMenu)->activeSelf()) << "a second focus loss is no toggle";
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
}

TEST(StickmanManagerOutOfSight, AWinOnItsWayIsNotInterrupted) {
    Stage stage;
    stage.Load("Level 6");
    stage.Manager()->LevelEndWin();
    stage.Frame();
    stage.world->SendApplicationFocus(false);
    stage.Frame();
    EXPECT_FALSE(stage.Find(kPauseMenu)->activeSelf());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(stage.RunUntil([&] { return stage.ActiveScene() != "Level 6"; }, 4.0)) << "the level is left";
}

// On the revive panel the level already stands still: the countdown holds while the game
// is unseen, no pause menu opens over the panel, and the countdown runs on once back.
TEST(StickmanManagerOutOfSight, OnTheRevivePanelTheCountdownHolds) {
    Stage stage;
    stage.Load("Level 6");
    StickmanManager* m = stage.Manager();
    m->ShowRevivePanel();
    stage.Seconds(1.0);
    stage.world->SendApplicationFocus(false);
    const float left = m->reviveCountdown();
    stage.Seconds(6.0);
    EXPECT_EQ(m->reviveCountdown(), left);
    EXPECT_FALSE(stage.Find(kReviveRestart)->activeSelf());
    EXPECT_FALSE(stage.Find(kPauseMenu)->activeSelf());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(m->isWaitToRevive);
    stage.world->SendApplicationFocus(true);
    stage.Seconds(1.0);
    EXPECT_NEAR(m->reviveCountdown(), left - 1.0f, 0.05f);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
}

// The countdown's end puts the restart button where the revive button was: a late tap
// meant for the revive, within the restart's first 0.3 s, restarts nothing; a tap after
// that restarts.
TEST(StickmanManagerRevive, ALateTapOnTheJustShownRestartDoesNothing) {
    struct Case {
        double after;  // seconds between the restart showing and the tap
        bool restarts;
    } cases[] = {{0.1, false}, {0.4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        Stage stage;
        stage.Load("Level 6");
        StickmanManager* m = stage.Manager();
        m->ShowRevivePanel();
        ASSERT_TRUE(stage.RunUntil([&] { return stage.Find(kReviveRestart)->activeSelf(); }, 6.0));
        stage.Seconds(c.after);
        // Where the restart is: the point the finger meant for the revive button.
        auto* rt = stage.Get<Engine::RectTransform>(kReviveRestart);
        auto* canvas = stage.Find(kReviveRestart)->GetComponentInParent<Engine::Canvas>();
        const Engine::Vector2 point = canvas->CanvasWorldToScreen(rt->WorldCenter());
        ASSERT_EQ(stage.ui->SelectableAt(point), stage.Get<Utilities::Components::SimpleTMPButton>(kReviveRestart));
        stage.loaded.clear();
        stage.Tap(point);
        EXPECT_EQ(m->leaving(), c.restarts);
        // The level reloads after its fade (the controller goes with it), or stays.
        stage.Seconds(1.0);
        EXPECT_EQ(stage.loaded, c.restarts ? std::vector<std::string>{"Level 6"} : std::vector<std::string>{});
        if (!c.restarts) {
            EXPECT_TRUE(stage.Manager()->isWaitToRevive) << "the panel still waits";
        }
    }
}

}  // namespace
