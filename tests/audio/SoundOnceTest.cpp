// Each sound once where once is meant, counted at the sound system on the fixture levels
// and the shipped home screen: a coin taken, a death, a jump and a swap, the revive offer, a win through two gates and through
// the cage (its door opened per index but heard once), a panel opened by a press (the
// click, not a second opening sound) or by itself, the pause menu's buttons, and effects
// muted on the home screen while the sound switch is off.
#include <gtest/gtest.h>

#include <string>

#include "audio/SoundCounter.h"
#include "home/HomeStage.h"
#include "level/ExitStage.h"
#include "objects/PickupStage.h"
#include "platform/engine/SceneManager.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterController.h"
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

TEST(SoundOnce, AJumpAndASwapAreHeardOnceEach) {
    LevelTest::Stage stage;
    stage.Load("Level 6");
    stage.Seconds(0.5);  // on the ground
    SoundTest::Counter sounds(stage.sound);
    stage.input.Press("Jump");
    stage.Seconds(1.0);  // up and down again
    EXPECT_EQ(sounds.Effects("jump"), 1) << sounds.Describe();
    EXPECT_EQ(sounds.Effects("swap"), 0) << "nothing swapped yet; " << sounds.Describe();
    stage.input.Press("Swap");
    stage.Seconds(0.3);
    EXPECT_EQ(sounds.Effects("swap"), 1) << "only the stickman taking control; " << sounds.Describe();
}

// The last life goes on level 6 (above the unlimited levels): the first death respawns,
// the second finds no life and the revive offer comes up with its own sound, once.
TEST(SoundOnce, TheReviveOfferIsHeardOnceAfterTheDeathThatFindsNoLife) {
    LevelTest::Stage stage;
    Config::currentScene("Level 6");
    Config::currentLives(1);
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Level 6"));
    stage.Seconds(0.5);
    SoundTest::Counter sounds(stage.sound);
    Engine::Character* hero = stage.Character("/StickmanBlue");
    Engine::GameObject* respawn = stage.Find("/RespawnPoint");
    for (int death = 1; death <= 2; ++death) {
        hero->controller()->SetTransformPosition({4.0f, 1.0f});
        stage.LevelManager()->KillPlayer(hero, respawn, Engine::FacingDirection::Left);
        stage.Seconds(stage.LevelManager()->respawnDelay + 0.5);
        EXPECT_EQ(sounds.Effects("revive_offer"), death == 2 ? 1 : 0) << sounds.Describe();
    }
    ASSERT_TRUE(stage.Find(LevelTest::kRevivePanel)->activeSelf());
    EXPECT_EQ(sounds.Effects("death"), 2) << sounds.Describe();
    stage.Seconds(6.0);  // the countdown runs out: the offer stays, no second sound
    EXPECT_EQ(sounds.Effects("revive_offer"), 1) << sounds.Describe();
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

TEST(SoundOnce, ThePauseMenuItsButtonsAndSwitchesClickOncePerPress) {
    LevelTest::Stage stage;
    stage.Load("Level 6");
    stage.Seconds(0.5);
    SoundTest::Counter sounds(stage.sound);
    stage.Click("/LevelSystems/HUD/PauseButton");
    stage.Seconds(0.4);
    ASSERT_TRUE(stage.Find(LevelTest::kPauseMenu)->activeSelf());
    EXPECT_EQ(sounds.Started().size(), 1u) << sounds.Describe();
    EXPECT_EQ(sounds.Effects("click"), 1) << sounds.Describe();
    // The switches click once per flip: effects off (the click is muted), then on again.
    for (int flip = 1; flip <= 2; ++flip) {
        stage.Click("/LevelSystems/PauseMenu/Panel/SoundRow/Toggle");
        stage.Frame();
        EXPECT_EQ(sounds.Effects("click"), 1 + flip) << sounds.Describe();
    }
    EXPECT_TRUE(Engine::SoundManager::Instance()->SfxOn());
    stage.Click("/LevelSystems/PauseMenu/Panel/Close");
    stage.Seconds(0.4);
    EXPECT_FALSE(stage.Find(LevelTest::kPauseMenu)->activeSelf());
    EXPECT_EQ(sounds.Started().size(), 4u) << sounds.Describe();
}

// With the switch on every effect started is heard; with it off none (the win, the
// firework's bursts and a click that opens a panel are all started either way).
TEST(SoundOnce, TheHomeScreenAndItsPanelsObeyTheSoundSwitch) {
    for (bool sfxOn : {true, false}) {
        SCOPED_TRACE(sfxOn ? "sound on" : "sound off");
        HomeTest::HomeStage stage;
        Engine::SoundManager::Instance()->SetSfx(sfxOn);
        Config::currentScene("Level 8");  // level 7 just passed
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
        EXPECT_GE(started, 3);
        EXPECT_EQ(heard, sfxOn ? started : 0);
    }
}

}  // namespace SoundOnceTest
