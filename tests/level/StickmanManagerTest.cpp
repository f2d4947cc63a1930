// The level controller on the fixture levels: the level number from the scene name, the
// scene after a win, the exits, keys, magnet, skins and zoom, and what is saved
// whichever way the level is left.
#include "level/StickmanManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "level/LevelStage.h"
#include "level/StickmanHUD.h"
#include "platform/kit/managers/GameManager.h"
#include "level/StickmanMagneticEnabler.h"
#include "level/StickmanRevivePanel.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/engine/EngineEvent.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/gui/GUIManager.h"
#include "platform/kit/managers/KitCamera.h"
#include "platform/kit/managers/LevelManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasUtility.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace LevelTest;
using Engine::EngineEventType;
using Engine::Vector2;
using Engine::Vector3;

// Records the engine events heard while it lives.
struct Events : Engine::EngineEventListener {
    // Registers on construction, so events sent earlier are not in `heard`. Tests create it after
    // loading the level and just before the action they count.
    Events() { EventStartListening(); }
    // The listener lives on the test's stack, so it must unregister before its memory goes.
    // Declared after the Stage, it is also destroyed before it.
    ~Events() override { EventStopListening(); }
    void OnEngineEvent(const Engine::EngineEvent& e) override { heard.push_back(e.type); }
    // Each comparison adds 0 or 1, so a type that was never heard gives 0.
    int Count(EngineEventType type) const {
        int n = 0;
        for (auto t : heard) n += t == type;
        return n;
    }
    // Kept in the order heard, repeats included, so an event sent twice counts as two.
    std::vector<EngineEventType> heard;
};

// The stickman's magnet pull area (on its "Magnet" child).
StickmanMagneticEnabler* MagnetOf(Engine::GameObject* stickman) {
    // A missing stickman gives null instead of a crash here, and the caller asserts on both
    // results before using them.
    return stickman ? stickman->GetComponentInChildren<StickmanMagneticEnabler>(true) : nullptr;
}

// A path without a text gives a marker no level shows, so the comparison fails with a readable
// message instead of reading through null.
std::string Label(const Stage& stage, const std::string& path) {
    auto* text = stage.Get<Engine::Text>(path);
    return text ? text->text : "<no label>";
}

TEST(StickmanManagerLevelName, OnlyLevelAndANumberNameALevel) {
    // The rejected names each break one rule: no number, trailing letters, two spaces, a negative
    // number, zero, another word, and a number too large for a 32-bit int.
    struct Case {
        const char* name;
        bool ok;
        int number;
        const char* prefix;
    } cases[] = {
        {"Level 7", true, 7, "Level"}, {"Level 12", true, 12, "Level"}, {"Level", false, 0, ""},
        {"Level 7b", false, 0, ""},    {"Level  7", false, 0, ""},      {"Level -3", false, 0, ""},
        {"Level 0", false, 0, ""},     {"Main", false, 0, ""},          {"Level 99999999999", false, 0, ""},
    };
    for (const Case& c : cases) {
        // Fresh outputs for each name, so a result left by the name before cannot make this one
        // pass.
        int number = 0;
        std::string prefix;
        EXPECT_EQ(StickmanManager::ParseLevelNumber(c.name, number, prefix), c.ok) << c.name;
        // What the outputs hold after a refusal is not checked, so callers must go by the return
        // value.
        if (c.ok) {
            EXPECT_EQ(number, c.number) << c.name;
            EXPECT_EQ(prefix, c.prefix) << c.name;
        }
    }
}

TEST(StickmanManagerLevelName, ASceneNotNamedLevelNumberIsReportedAndGoesHome) {
    Stage stage;
    std::string error;
    // The scene is built from inline JSON holding just the level prefab, which lets it carry a
    // name that does not fit the "Level <number>" pattern.
    ASSERT_TRUE(stage.world->LoadSceneNow("Bonus Stage", -1, [&](Engine::World& w, std::string&) {
        stage.loader->BuildScene(w, nlohmann::json::parse(R"({"objects": [{"prefab": "SoloLevel"}]})"), "Bonus Stage");
        return true;
    }));
    // The name is judged when the level starts, so one frame has to run before the report can be
    // looked for.
    stage.Frame();
    EXPECT_TRUE(stage.log.HasFragment(Engine::LogLevel::Error, "\"Bonus Stage\" is not named \"Level <number>\""));
    EXPECT_TRUE(stage.RunUntil([&] { return stage.ActiveScene() == "Main"; }, 3.0));
    // Nothing was stored before this test's load, so "Level 1" is what an empty store reads as.
    // The failed name must not replace it.
    EXPECT_EQ(Config::currentScene(), "Level 1") << "nothing stored";
}

TEST(StickmanManagerStart, TheHudShowsTheLevelAndTheStoredLivesAndTheStickmenWearTheChosenSkin) {
    // The skin name is the skin's number plus "_1" for blue and "_2" for red. With skin 7 selected
    // and a try of 3, the level shows "3_1" and "3_2"; a try index of -1 means none, so 7 is worn.
    struct Case {
        const char* how;
        int currentSkin, tryIndex;
        const char* blue;
        const char* red;
        int tryAfter;
    } cases[] = {
        {"the selected skin", 7, -1, "7_1", "7_2", -1},
        {"a skin tried for one level", 7, 3, "3_1", "3_2", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Stage stage;
        // The stored values have to be written before Load, because the level reads them as it
        // starts.
        Config::currentSkin(c.currentSkin);
        Config::skinTryIndex(c.tryIndex);
        Config::currentLives(12);
        stage.Load("Level 6");
        EXPECT_EQ(Label(stage, "/LevelSystems/HUD/LevelNamePlate/Label"), "Level 6");
        EXPECT_EQ(Label(stage, "/LevelSystems/HUD/LivesPlate/Count"), "12");
        EXPECT_EQ(stage.Game()->currentLives, 12);
        EXPECT_EQ(stage.Manager()->level, 6);
        EXPECT_EQ(stage.Manager()->nextLevelName, "Level 7");
        EXPECT_EQ(stage.Get<Engine::SkeletonAnimation>("/StickmanBlue/Model")->skeleton()->skinName(), c.blue);
        EXPECT_EQ(stage.Get<Engine::SkeletonAnimation>("/StickmanRed/Model")->skeleton()->skinName(), c.red);
        // The try is used up by starting one level: 3 goes back to -1, so the next level wears the
        // selected skin again.
        EXPECT_EQ(Config::skinTryIndex(), c.tryAfter);
    }
}

TEST(StickmanManagerStart, StoredLivesAboveTheKitsMaximumAreKeptAndNoMaximumKeepsThemUntouched) {
    // 150 stored lives are above the maximum of 99, and the second pass has a maximum of 0.
    // Neither may cut the count, on the HUD or in the store.
    for (int maximum : {99, 0}) {
        SCOPED_TRACE(maximum);
        Stage stage;
        Config::currentLives(150);
        // Loading directly instead of through the stage's Load leaves a gap before the first
        // frame, and the maximum has to be changed in that gap.
        ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Level 1"));
        stage.Game()->maximumLives = maximum;  // before the level starts
        stage.Frame();
        EXPECT_EQ(stage.Game()->currentLives, 150);
        EXPECT_EQ(Label(stage, "/LevelSystems/HUD/LivesPlate/Count"), "150");
        // Saving copies the running count back to the store, so a count clamped at the start would
        // show up here as lost lives.
        stage.Manager()->SaveProgressPause();
        EXPECT_EQ(Config::currentLives(), 150);
    }
}

// ---- The win --------------------------------------------------------------------------

TEST(StickmanManagerWin, LevelsOneAndTwoLeadOnLaterOnesAndEveryLevelPassedGoHome) {
    struct Case {
        const char* scene;
        bool maxLevel;
        const char* next;          // the scene loaded after the win
        const char* storedScene;   // Config::currentScene afterwards
        const char* storedLast;    // Config::lastScene afterwards
    } cases[] = {
        {"Level 1", false, "Level 2", "Level 2", "Level 1"},
        {"Level 2", false, "Level 3", "Level 3", "Level 2"},
        {"Level 3", false, "Main", "Level 4", "Level 3"},
        // The last level of the list leads on to nothing: home, never a dead end.
        {"Level 8", false, "Main", "Level 9", "Level 8"},
        // Every level passed: the home screen plays a stored level again; the names stay.
        {"Level 2", true, "Main", "Level 40", "Level 39"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.maxLevel ? " with every level passed" : ""));
        Stage stage;
        // The stored names sit far from the scene being played, so a win that wrote "Level 3" over
        // "Level 40" would be noticed.
        if (c.maxLevel) {
            Config::currentScene("Level 40");
            Config::lastScene("Level 39");
            Config::maxLevel(true);
        }
        Config::currentCoins(100);
        ASSERT_TRUE(stage.WaitForVideo());  // analytics up
        stage.Load(c.scene);
        // With every level passed, the level number and label come from the stored name, not from
        // the scene: "Level 2" is loaded, and the player sees "Level 40".
        if (c.maxLevel) {
            EXPECT_EQ(Label(stage, "/LevelSystems/HUD/LevelNamePlate/Label"), "Level 40");
            EXPECT_EQ(stage.Manager()->level, 40);
        }
        stage.Game()->AddPoints(30);
        Events events;
        stage.Manager()->OpenedGate(0);  // the one stickman's exit: every exit open
        EXPECT_EQ(events.Count(EngineEventType::LevelEnd), 1);
        EXPECT_EQ(Config::currentScene(), c.storedScene);
        EXPECT_EQ(Config::lastScene(), c.storedLast);
        // 100 stored and 30 picked make 130. The extra ADD_COINS_LAST_WIN goes into lastWinCoin
        // alone, and getLastWinCoin stays false, so the balance does not hold the extra yet.
        EXPECT_EQ(Config::currentCoins(), 130);
        EXPECT_EQ(Config::lastWinCoin(), 30 + Config::ADD_COINS_LAST_WIN);
        EXPECT_FALSE(Config::getLastWinCoin());
        // A win sets this flag too, so it cannot be read as "the player lost".
        EXPECT_TRUE(Config::isLose());
        EXPECT_FALSE(Engine::PreferenceStore::Shared().HasPendingChanges()) << "saved at once";
        ASSERT_TRUE(stage.RunUntil([&] { return stage.ActiveScene() != c.scene; }, 5.0));
        EXPECT_EQ(stage.ActiveScene(), c.next);
        EXPECT_EQ(Config::currentCoins(), 130) << "the win is paid once";
        // The level's start and win, then the start of the next level when it is one.
        std::vector<std::string> logged;
        if (!c.maxLevel) {
            // Dropping the six characters of "Level " leaves the number: "Level 2" gives "Lv_2_S"
            // and "Lv_2_W", and its next scene "Level 3" adds "Lv_3_S". Going to "Main" adds no
            // start.
            const std::string level = std::string(c.scene).substr(6);
            logged = {"Lv_" + level + "_S", "Lv_" + level + "_W"};
            if (std::string(c.next) != "Main") logged.push_back("Lv_" + std::string(c.next).substr(6) + "_S");
        }
        EXPECT_EQ(stage.Analytics(), logged) << "replays are not reported";
    }
}

// A level played behind the stored one (a fallback at start-up) is saved as played but
// never takes the furthest level away, however it is left.
TEST(StickmanManagerWin, ALevelBehindTheStoredOneLeavesTheStoredLevel) {
    // The three saves are called directly through member pointers, so the rule is tested for each
    // without the fades and scene changes around them.
    struct Case {
        const char* how;
        void (StickmanManager::*save)();
    } cases[] = {
        {"a win", &StickmanManager::SaveProgressWin},
        {"home from the pause menu", &StickmanManager::SaveProgressPause},
        {"a loss", &StickmanManager::SaveProgressLose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Stage stage;
        // Stored level 5, played level 2: the win alone would ask for "Level 3", which is still
        // behind 5, so the stored name must not move. The last played level is recorded all the
        // same.
        Config::currentScene("Level 5");
        stage.Load("Level 2");
        (stage.Manager()->*c.save)();
        EXPECT_EQ(Config::currentScene(), "Level 5");
        EXPECT_EQ(Config::lastScene(), "Level 2");
        EXPECT_TRUE(stage.log.HasFragment(Engine::LogLevel::Warning, "the stored level stays"));
    }
    // The level at the stored one moves it on as always.
    Stage stage;
    Config::currentScene("Level 2");
    stage.Load("Level 2");
    stage.Manager()->SaveProgressWin();
    EXPECT_EQ(Config::currentScene(), "Level 3");
}

TEST(StickmanManagerWin, BothStickmenAreHandedBackAndTakeTheirWinPoseThenTheLevelGoesOn) {
    // The airborne pass differs only in where blue is when the exits open; the end state must be
    // the same, just later.
    for (bool airborne : {false, true}) {
        SCOPED_TRACE(airborne ? "a stickman in the air" : "both on the ground");
        Stage stage;
        stage.Load("Level 6");
        stage.Seconds(0.5);  // settled on the ground
        Engine::Character* blue = stage.Character("/StickmanBlue");
        Engine::Character* red = stage.Character("/StickmanRed");
        ASSERT_EQ(blue->characterType, Engine::CharacterType::Player);
        // Lifted after the settling time above and right before the exits open, so blue is still
        // falling when the win first looks at the stickmen.
        if (airborne) blue->controller()->SetTransformPosition({-3.0f, 6.0f});
        stage.Manager()->OpenedGate(0);
        stage.Manager()->OpenedGate(1);
        // The touch controls go in the same call that opens the last exit, before any further
        // frame runs, so no input reaches a level already won.
        auto* gui = Engine::GUIManager::Instance();
        EXPECT_FALSE(gui->arrows->gameObject()->activeSelf());
        EXPECT_FALSE(gui->buttons->gameObject()->activeSelf());
        stage.Seconds(0.2);
        // Being handed over to AI does not wait for the landing; only the pose does.
        EXPECT_EQ(blue->characterType, Engine::CharacterType::AI);
        EXPECT_EQ(red->characterType, Engine::CharacterType::AI);
        EXPECT_EQ(red->movementState.CurrentState == Engine::MovementState::Win, !airborne)
            << "the win pose waits 0.4 s more while a stickman is in the air";
        // This makes 0.65 s since the win. On the ground the pose came within 0.2 s, so even with
        // the 0.4 s of extra waiting it is due by 0.6 s.
        stage.Seconds(0.45);
        EXPECT_EQ(red->movementState.CurrentState, Engine::MovementState::Win);
        EXPECT_EQ(blue->movementState.CurrentState, Engine::MovementState::Win);
        EXPECT_TRUE(stage.RunUntil([&] { return stage.ActiveScene() == "Main"; }, 3.0)) << "level 6 goes home";
    }
}

TEST(StickmanManagerWin, TheHudCountsTheAttemptsCoinsAndTheWinBannerShowsThemWithTheWinPose) {
    Stage stage;
    stage.Load("Level 6");
    stage.Seconds(0.2);
    EXPECT_EQ(Label(stage, "/LevelSystems/HUD/CoinsPlate/Count"), "0");
    auto* game = Engine::GameManager::Instance();
    ASSERT_NE(game, nullptr);
    // Written straight to the game's points, with no coin event or HUD call, so the label can only
    // be right if the HUD follows the value itself.
    game->points = 150;  // three coins picked in this attempt
    stage.Seconds(0.05);
    EXPECT_EQ(Label(stage, "/LevelSystems/HUD/CoinsPlate/Count"), "150");
    EXPECT_FALSE(stage.Manager()->hud->winBannerShown()) << "no banner before the win";

    stage.Manager()->OpenedGate(0);
    stage.Manager()->OpenedGate(1);
    stage.Seconds(0.1);
    EXPECT_FALSE(stage.Manager()->hud->winBannerShown()) << "the banner comes with the win pose, not before";
    // 0.7 s after the win in all, enough for the pose of stickmen standing on the ground.
    stage.Seconds(0.6);
    EXPECT_TRUE(stage.Manager()->hud->winBannerShown());
    // The banner shows the coins of this attempt only: 150, without the ADD_COINS_LAST_WIN that
    // lastWinCoin carries.
    EXPECT_EQ(Label(stage, "/LevelSystems/HUD/WinBanner/Coins/Count"), "+150");
    EXPECT_EQ(Label(stage, "/LevelSystems/HUD/WinBanner/Title"), "Level complete");
    EXPECT_TRUE(stage.RunUntil([&] { return stage.ActiveScene() == "Main"; }, 3.0)) << "the win's timing is kept";
}

TEST(StickmanManagerWin, TwoExitsOpenedAndClosedInTurnDoNotWin) {
    Stage stage;
    stage.Load("Level 6");
    StickmanManager* m = stage.Manager();
    ASSERT_EQ(m->openedGates.size(), 2u) << "sized to the two stickmen";
    Events events;
    // An exit counts only while it is open. Exit 0 is closed again before exit 1 opens, so the two
    // are never open together and no win may start.
    m->OpenedGate(0);
    m->ClosedGate(0);
    m->OpenedGate(1);
    m->OpenedGate(7);  // no such exit: reported, ignored
    stage.Seconds(0.5);
    EXPECT_EQ(events.Count(EngineEventType::LevelEnd), 0);
    EXPECT_FALSE(m->leaving());
    EXPECT_TRUE(stage.log.HasFragment(Engine::LogLevel::Warning, "no exit 7"));
    // Exit 1 is still open from above, so opening exit 0 now completes the set and wins at once.
    m->OpenedGate(0);
    EXPECT_EQ(events.Count(EngineEventType::LevelEnd), 1);
    m->ClosedGate(0);
    m->OpenedGate(0);  // after the win nothing counts twice
    EXPECT_EQ(events.Count(EngineEventType::LevelEnd), 1);
}

TEST(StickmanManagerWin, WithoutALevelManagerTheWinGoesHomeThroughTheLoadingScreen) {
    Stage stage;
    stage.Load("Level 2");
    // Only the level manager component goes, and the other level systems stay. The frame after it
    // lets the destruction take effect before the win looks for it.
    stage.world->Destroy(stage.Find("/LevelSystems")->GetComponent<StickmanLevelManager>());
    stage.Frame();
    stage.Manager()->OpenedGate(0);
    EXPECT_EQ(Config::currentScene(), "Level 3") << "saved as a win";
    // With a level manager "Level 2" leads on to "Level 3". Without one the progress is saved the
    // same, but the way out is always the home scene.
    EXPECT_TRUE(stage.RunUntil([&] { return stage.ActiveScene() == "Main"; }, 3.0));
}

// ---- Keys, magnet, zoom ------------------------------------------------------------------

TEST(StickmanManagerKeys, AKeyFliesFromItsWorldPointToItsPlaceAndASecondOneStopsTheFirst) {
    Stage stage;
    stage.Load("Level 6");
    StickmanManager* m = stage.Manager();
    auto* key0 = stage.Get<Engine::RectTransform>("/LevelSystems/HUD/Key0");
    auto* key1 = stage.Get<Engine::RectTransform>("/LevelSystems/HUD/Key1");
    // Read before any key is picked, because the flight moves the icon away from this place and
    // has to end on it.
    const Vector2 rest1 = key1->anchoredPosition();
    EXPECT_FALSE(key0->gameObject()->activeSelf());

    // The camera's centre is the middle of the view above the control band: (0, -y)
    // from the HUD's top centre, y the view's middle in pixels from the top (canvas units
    // are pixels at the reference size).
    Engine::Camera* camera = Engine::Camera::main();
    const Vector3 centre = camera->transform().position();
    const float viewMiddle = (camera->pixelRect().yMin + camera->pixelRect().yMax) / 2.0f;
    m->PickedKey(0, {centre.x, centre.y, 0.0f});
    EXPECT_TRUE(m->HasKey(0));
    EXPECT_FALSE(m->HasKey(1));
    EXPECT_TRUE(key0->gameObject()->activeSelf());
    // The HUD's height is needed to show that the view's middle is not the screen's middle: they
    // differ by more than 100 units, so a conversion that ignores the control band fails the check
    // below.
    const float hudHeight = stage.Get<Engine::RectTransform>("/LevelSystems/HUD")->size().y;
    EXPECT_NEAR(key0->anchoredPosition().x, 0.0f, 0.5f);
    EXPECT_LT(viewMiddle, hudHeight / 2.0f - 100.0f) << "the band takes the bottom of the screen";
    // Canvas y points up from the top edge, so a point `viewMiddle` pixels down has a negative y.
    EXPECT_NEAR(key0->anchoredPosition().y, -viewMiddle, 0.5f);

    // Long enough to move more than 50 units and short enough to be still in flight, so the second
    // pick really interrupts something.
    stage.Seconds(0.3);
    const Vector2 stopped = key0->anchoredPosition();
    EXPECT_GT(stopped.y, -viewMiddle + 50.0f) << "on its way up";
    m->PickedKey(1, {centre.x + 2.0f, centre.y - 3.0f, 0.0f});
    // Longer than a whole flight, so the first key would have reached its place by now had it not
    // been stopped.
    stage.Seconds(1.0);
    EXPECT_NEAR(key0->anchoredPosition().x, stopped.x, 0.01f) << "the first flight stopped where it was";
    EXPECT_NEAR(key0->anchoredPosition().y, stopped.y, 0.01f);
    EXPECT_NEAR(key1->anchoredPosition().x, rest1.x, 0.01f);
    EXPECT_NEAR(key1->anchoredPosition().y, rest1.y, 0.01f);
    EXPECT_TRUE(m->HasKey(1));

    // Handing key 0 in: the icon goes, the key object starts under it and flies to `pos`.
    Engine::GameObject* key = stage.world->CreateGameObject("CageKey");
    m->GiveKey(0, key, {5.0f, 2.0f, 0.0f});
    EXPECT_FALSE(key0->gameObject()->activeSelf());
    // The same origin as the icon's anchored position, the HUD's top centre, turns the icon's last
    // place into a world point. It uses `stopped`, since the first key never reached its rest
    // place.
    const Vector3 under = Engine::CanvasUtility::CanvasToWorld(*Engine::Camera::main(), stopped,
                                                               *stage.Get<Engine::RectTransform>("/LevelSystems/HUD"), {0.5f, 1.0f});
    // No frame has run since GiveKey, so the key must be put under the icon by the call itself and
    // not by the first step of the flight.
    EXPECT_NEAR(key->transform().position().x, under.x, 0.01f);
    EXPECT_NEAR(key->transform().position().y, under.y, 0.01f);
    stage.Seconds(0.8);
    EXPECT_NEAR(key->transform().position().x, 5.0f, 0.01f);
    EXPECT_NEAR(key->transform().position().y, 2.0f, 0.01f);
    EXPECT_TRUE(m->HasKey(0)) << "handing in leaves hasKeys alone";
}

// The HUD and the revive panel are the level's own parts: a level without them still
// keeps its keys, runs its magnet and waits for a revive, and shows nothing of theirs.
TEST(StickmanManagerParts, WithoutItsHudAndRevivePanelTheLevelKeepsItsStateAndShowsNothing) {
    Stage stage;
    stage.Load("Level 6");
    StickmanManager* m = stage.Manager();
    // The components are destroyed and their objects stay, so the icon, magnet and panel can still
    // be found below and shown to be inactive.
    stage.world->Destroy(stage.Get<StickmanHUD>("/LevelSystems/HUD"));
    stage.world->Destroy(stage.Get<StickmanRevivePanel>(kRevivePanel));
    stage.Frame();
    ASSERT_EQ(m->hud.Get(), nullptr);
    ASSERT_EQ(m->revivePanel.Get(), nullptr);

    m->PickedKey(0, {0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(m->HasKey(0));
    EXPECT_FALSE(stage.Find("/LevelSystems/HUD/Key0")->activeSelf());
    // With no HUD there is no icon to start from, which is logged as a warning; the call must
    // still return normally.
    m->GiveKey(0, stage.world->CreateGameObject("CageKey"), {5.0f, 2.0f, 0.0f});
    EXPECT_TRUE(stage.log.HasFragment(Engine::LogLevel::Warning, "no key icon 0"));

    m->PickedMagnet(40.0f);
    stage.Seconds(1.0);
    EXPECT_NEAR(m->magnetTime, 39.0f, 0.05f);
    EXPECT_FALSE(stage.Find("/LevelSystems/HUD/Magnet")->activeSelf());

    m->ShowRevivePanel();
    stage.Frame();
    EXPECT_TRUE(m->isWaitToRevive);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    // The countdown belongs to the panel, so it reads 0 without one. The wait and the stopped time
    // are the manager's own and still hold.
    EXPECT_EQ(m->reviveCountdown(), 0.0f);
    EXPECT_FALSE(stage.Find(kRevivePanel)->activeSelf());
}

TEST(StickmanManagerMagnet, APickRestartsTheTimerTheLabelCountsDownAndTheAbilityFollows) {
    Stage stage;
    // Loaded without a frame, so the magnets are fetched before the level's first frame switches
    // them off.
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Level 6"));
    StickmanMagneticEnabler* blue = MagnetOf(stage.Find("/StickmanBlue"));
    StickmanMagneticEnabler* red = MagnetOf(stage.Find("/StickmanRed"));
    ASSERT_TRUE(blue && red);
    stage.Frame();
    StickmanManager* m = stage.Manager();
    Engine::GameObject* indicator = stage.Find("/LevelSystems/HUD/Magnet");
    const std::string label = "/LevelSystems/HUD/Magnet/Time";
    EXPECT_FALSE(blue->enabled()) << "the first frame closes the magnet";
    EXPECT_FALSE(red->enabled());
    EXPECT_FALSE(indicator->activeSelf());

    m->PickedMagnet(40.0f);
    EXPECT_EQ(Label(stage, label), "00:40");
    EXPECT_TRUE(blue->enabled());
    EXPECT_TRUE(red->enabled());
    stage.Seconds(10.0, 0.1);
    EXPECT_TRUE(indicator->activeSelf());
    // 40 s less 10 s. The second pick below sets the timer to 40 again; adding to it would show
    // "01:10".
    EXPECT_EQ(Label(stage, label), "00:30");
    m->PickedMagnet(40.0f);  // picked again: back to the full time
    EXPECT_EQ(Label(stage, label), "00:40");
    stage.Seconds(39.5, 0.1);
    // 0.5 s is left and the label reads "00:00", so it cuts off the fraction. The magnet must go
    // by the timer, not by the label, and is still on here.
    EXPECT_EQ(Label(stage, label), "00:00") << "its last second";
    EXPECT_TRUE(indicator->activeSelf());
    EXPECT_TRUE(blue->enabled());
    stage.Seconds(0.6);
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_FALSE(blue->enabled());
    EXPECT_FALSE(red->enabled());
    // 0.5 s less 0.6 s ends just below zero, so a finished magnet is a negative time and testing
    // for exactly 0 would miss it.
    EXPECT_LT(m->magnetTime, 0.0f);
}

TEST(StickmanManagerZoom, TheCameraButtonZoomsOutSmoothlyToTheWholeLevelAndBack) {
    Stage stage;
    stage.Load("Level 6");
    auto* cam = stage.Get<Engine::KitCamera>("/LevelSystems/Main Camera");
    Engine::Camera* view = cam->camera();
    const Engine::RectF bounds = Engine::LevelManager::Instance()->levelBounds;
    ASSERT_GT(bounds.width(), 0.0f);
    const float start = stage.Manager()->startZoom;
    EXPECT_NEAR(start, cam->RestSize(), 0.01f);
    // The orthographic size is half the view's height, so twice the size times the aspect is its
    // width. If the level already fitted, zooming out would have nothing to show.
    EXPECT_LT(2.0f * start * view->aspect(), bounds.width()) << "the level is wider than the resting view";
    stage.input.Hold("Camera");
    stage.Seconds(0.2);
    const float whole = cam->WholeLevelSize();
    // After 0.2 s the view must be past 30 % of the way but not yet within 0.05 of the end, which
    // rules out both a button that does nothing and an instant jump.
    EXPECT_GT(view->orthographicSize, start + 0.3f * (whole - start)) << "on its way out";
    EXPECT_LT(view->orthographicSize, whole - 0.05f) << "gliding, not a jump";
    stage.Seconds(2.0);
    EXPECT_NEAR(view->orthographicSize, whole, 0.01f);
    const Engine::RectF seen = view->WorldView();
    EXPECT_LE(seen.xMin, bounds.xMin + 0.01f) << "the whole width shows";
    EXPECT_GE(seen.xMax, bounds.xMax - 0.01f);
    // Zooming around the centre would show space below the ground as the view grows, so the camera
    // has to rise with its size to keep the lower edge on the bounds.
    EXPECT_NEAR(seen.yMin, bounds.yMin, 0.01f) << "the ground stays at the bottom, the extra is sky";
    stage.input.Release("Camera");
    stage.Seconds(2.0);
    EXPECT_NEAR(view->orthographicSize, start, 0.01f);
    // The ease ends: the view stops changing, so the level's pictures are drawn from
    // their kept copies again instead of being resampled a hair differently each frame.
    stage.Seconds(0.5);
    const float rest = view->orthographicSize;
    // Exact equality on purpose: an ease that only comes closer each frame would pass a tolerance
    // yet never stop changing the view.
    EXPECT_EQ(rest, cam->RestSize());
    stage.Seconds(0.5);
    EXPECT_EQ(view->orthographicSize, rest);
}

// ---- Leaving ----------------------------------------------------------------------------

// Coins of the attempt reach the balance however the level is left; only the win and the
// lose count as a lost level in `isLose`.
TEST(StickmanManagerLeaving, CoinsReachTheBalanceWhicheverWayAndOnlyWinAndLoseMarkIsLose) {
    // Each way runs on a fresh stage with the same 100 coins, 25 points and 2 lives, so the ways
    // differ only in the next scene and in isLose.
    struct Case {
        const char* way;
        std::function<void(Stage&)> leave;
        const char* next;
        bool isLose;
    } cases[] = {
        {"exits",
         [](Stage& s) {
             s.Manager()->OpenedGate(0);
             s.Manager()->OpenedGate(1);
         },
         "Main", true},
        {"home",
         [](Stage& s) {
             s.Click("/LevelSystems/HUD/PauseButton");
             s.Frame();
             s.Click("/LevelSystems/PauseMenu/Panel/Home");
             // The first click has already saved 125; if this one paid again, the balance would be
             // 150.
             s.Click("/LevelSystems/PauseMenu/Panel/Home");  // twice: counted once
         },
         "Main", false},
        {"restart",
         [](Stage& s) {
             s.Click("/LevelSystems/HUD/PauseButton");
             s.Frame();
             s.Click("/LevelSystems/PauseMenu/Panel/Restart");
         },
         "Level 6", false},
        {"revive panel's close",
         [](Stage& s) {
             s.Manager()->ShowRevivePanel();
             s.Frame();
             s.Click("/LevelSystems/RevivePanel/Panel/Close");
         },
         "Level 6", false},
        {"lose to home", [](Stage& s) { s.Manager()->LoseToMain(); }, "Main", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        Stage stage;
        Config::currentCoins(100);
        Config::currentScene("Level 6");
        stage.Load("Level 6");
        stage.Game()->AddPoints(25);
        stage.Game()->currentLives = 2;
        // The checks that follow run before any further frame, so the saving must happen as the
        // player leaves and not when the next scene loads.
        c.leave(stage);
        EXPECT_EQ(Config::currentCoins(), 125);
        EXPECT_EQ(Config::currentLives(), 2);
        EXPECT_EQ(Config::isLose(), c.isLose);
        EXPECT_EQ(Config::lastScene(), "Level 6");
        EXPECT_FALSE(Engine::PreferenceStore::Shared().HasPendingChanges());
        // Cleared because the list may still hold the first load of "Level 6", which would make
        // the restart look done before it happened.
        stage.loaded.clear();
        ASSERT_TRUE(stage.RunUntil([&] { return !stage.loaded.empty(); }, 4.0));
        EXPECT_EQ(stage.loaded.front(), c.next);
        // Checked again after the scene change, since a second save on the way out would add the
        // 25 points once more.
        EXPECT_EQ(Config::currentCoins(), 125);
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "the next scene starts unpaused";
    }
}

}  // namespace
