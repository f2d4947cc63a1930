// Each sound once where once is meant, counted at the sound system on the fixture levels
// and the shipped home screen: a coin taken, a death, a win through two gates and through
// the cage (its door opened per index but heard once), a panel opened by a press (the
// click, not a second opening sound) or by itself, and effects muted on the home screen
// while the sound switch is off.
#include <gtest/gtest.h>

#include <string>

#include "audio/SoundCounter.h"
#include "home/HomeStage.h"
#include "level/ExitStage.h"
#include "objects/PickupStage.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/managers/SoundManager.h"

namespace SoundOnceTest {

bool IsDead(const Engine::Character* c) { return c->conditionState.CurrentState == Engine::CharacterCondition::Dead; }

TEST(SoundOnce, ACoinTakenChimesOnceAndNotAgainWhenTheStickmanComesBack) {
    PickupTest::Stage s;
    s.Play("Level 4");
    SoundTest::Counter sounds(s.sound);
    s.Touch("/StickmanBlue", "/Coin1", -0.3f);
    ASSERT_FALSE(s.Active("/Coin1"));
    EXPECT_EQ(sounds.Effects("coin"), 1) << sounds.Describe();
    s.Place("/StickmanBlue", -8.0f);
    s.Touch("/StickmanBlue", "/Coin1", -0.3f);
    EXPECT_EQ(sounds.Effects("coin"), 1) << sounds.Describe();
}

TEST(SoundOnce, ADeathSoundsOnceAndTheComebackAddsNoSecond) {
    LevelTest::Stage stage;
    stage.Load("Level 6");
    SoundTest::Counter sounds(stage.sound);
    Engine::Character* blue = stage.Character("/StickmanBlue");
    stage.input.Hold("Horizontal");
    ASSERT_TRUE(stage.RunUntil([&] { return blue->transform().position().x > 1.0f; }, 2.0));
    stage.input.Hold("Jump");  // onto the ledge, then off its far side into the spikes
    stage.Seconds(0.35);
    stage.input.Release("Jump");
    ASSERT_TRUE(stage.RunUntil([&] { return IsDead(blue); }, 5.0));
    stage.input.Release("Horizontal");
    ASSERT_TRUE(stage.RunUntil([&] { return !IsDead(blue); }, 2.0));
    stage.Seconds(0.5);
    EXPECT_EQ(sounds.Effects("death"), 1) << sounds.Describe();
}

TEST(SoundOnce, AWinThroughTwoGatesOpensEachWithItsSoundAndCheersOnce) {
    ExitTest::ExitStage s;
    s.Load("Level 6");
    s.Manager()->PickedKey(0, {0, 0, 0});
    s.Manager()->PickedKey(1, {0, 0, 0});
    SoundTest::Counter sounds(s.sound);
    s.PlaceAt(ExitTest::kBlue, 1.0f);  // the blue gate
    s.Swap();
    s.PlaceAt(ExitTest::kRed, 5.0f);  // the red gate: both open, the level is won
    ASSERT_TRUE(s.Manager()->leaving());
    s.Seconds(1.0);
    EXPECT_EQ(sounds.Effects("door"), 2) << sounds.Describe();
    EXPECT_EQ(sounds.Effects("win"), 1) << sounds.Describe();
}

TEST(SoundOnce, TheCageDoorLiftedForBothExitsIsHeardOnce) {
    ExitTest::ExitStage s;
    s.Load("Level 3");  // the cage at 3, its trigger from 1.5 to 4.5
    s.Manager()->PickedKey(0, {0, 0, 0});
    s.Manager()->PickedKey(1, {0, 0, 0});
    s.Seconds(1.0);
    SoundTest::Counter sounds(s.sound);
    s.PlaceAt(ExitTest::kBlue, 2.4f);
    EXPECT_EQ(sounds.Effects("door"), 0) << "one key of two keeps the door shut; " << sounds.Describe();
    s.Swap();
    s.PlaceAt(ExitTest::kRed, 3.6f);
    ASSERT_TRUE(s.Manager()->leaving());
    s.Seconds(1.0);
    EXPECT_EQ(sounds.Effects("door"), 1) << sounds.Describe();
    EXPECT_EQ(sounds.Effects("win"), 1) << sounds.Describe();
}

// A returning player (the last level left through the pause menu: no result sound, no
// panel opening by itself) on the shipped home screen.
void ArriveReturning(HomeTest::HomeStage& stage) {
    Config::currentScene("Level 7");
    Config::lastScene("Level 7");
    Config::isLose(false);
    Config::dailyRewardClaimed(true);
    stage.Arrive();
}

TEST(SoundOnce, APanelOpenedOrClosedByAPressIsHeardByItsClickAlone) {
    struct Case {
        const char* button;
        const char* panel;
        const char* close;
    } cases[] = {
        {"/Canvas/Home/Bottom/Row/Skins", "/SkinPanel", "/SkinPanel/Card/Header/Close"},
        {"/Canvas/Home/Bottom/Row/Gifts", "/GiftsPanel", "/GiftsPanel/Card/Header/Close"},
        {"/Canvas/Home/Top/Levels", "/LevelSelectPanel", "/LevelSelectPanel/Card/Header/Close"},
        {"/Canvas/Home/Top/Controls", "/ControlsPanel", "/ControlsPanel/Card/Header/Close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        HomeTest::HomeStage stage;
        ArriveReturning(stage);
        SoundTest::Counter sounds(stage.sound);
        stage.Click(c.button);
        stage.Seconds(0.5);
        ASSERT_TRUE(stage.Active(c.panel));
        EXPECT_EQ(sounds.Effects("click"), 1) << sounds.Describe();
        EXPECT_EQ(sounds.Effects("panel_open"), 0) << sounds.Describe();
        stage.Click(c.close);
        stage.Seconds(0.5);
        EXPECT_FALSE(stage.Active(c.panel));
        EXPECT_EQ(sounds.Effects("click"), 2) << sounds.Describe();
        EXPECT_EQ(sounds.Effects("panel_open"), 0) << sounds.Describe();
    }
}

TEST(SoundOnce, APanelThatOpensByItselfAnnouncesItselfOnce) {
    HomeTest::HomeStage stage;
    Config::currentScene("Level 9");  // the daily reward is due from level 9
    Config::lastScene("Level 9");
    Config::dailyRewardClaimed(false);
    Config::dailyRewardOpened(false);
    SoundTest::Counter sounds(stage.sound);
    stage.Arrive();
    stage.Seconds(0.5);
    ASSERT_TRUE(stage.Active("/DailyRewardPanel"));
    EXPECT_EQ(sounds.Effects("panel_open"), 1) << sounds.Describe();
    EXPECT_EQ(sounds.Effects("click"), 0) << sounds.Describe();
}

TEST(SoundOnce, TheHomeScreenAndItsPanelsObeyTheSoundSwitch) {
    HomeTest::HomeStage stage;
    Engine::SoundManager::Instance()->SetSfx(false);
    // A level just passed: the win, the firework and a press that opens a panel.
    Config::currentScene("Level 8");
    Config::lastScene("Level 7");
    Config::isLose(false);
    Config::dailyRewardClaimed(true);
    int started = 0, heard = 0;
    const int id = stage.sound.AddStartObserver([&](const Engine::SoundHandle& h) {
        if (h.voice()->bus != Engine::SoundBus::Effects) return;
        ++started;
        if (h.gain() > 0.0f) ++heard;
    });
    stage.Arrive();
    stage.Seconds(2.5);  // the firework's bursts
    stage.Click("/Canvas/Home/Bottom/Row/Skins");
    stage.Seconds(0.5);
    stage.sound.RemoveStartObserver(id);
    EXPECT_GE(started, 3) << "the win, a burst and the click were started";
    EXPECT_EQ(heard, 0);
}

}  // namespace SoundOnceTest
