// The home screen as shipped: what an arrival shows and opens, the last-win
// bonus, the carousel, the video rewards and leaving for a level (or, with
// every level passed, a replay), played through the real "Main" scene.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Config.h"
#include "home/HomeStage.h"
#include "platform/anim/skeleton/SkeletonView.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/ScreenFader.h"
#include "ui/SimpleTMPButton.h"

namespace {

using namespace HomeTest;
using Outcome = Engine::LocalAdService::ShowOutcome;

// Returns a marker text when the model's view isn't found, so a changed scene path shows up as a
// readable mismatch instead of a null dereference.
std::string Model1Animation(HomeStage& stage) {
    auto* view = stage.Get<Engine::SkeletonView>("/Canvas/Home/Middle/Model1");
    return view ? view->animation : "<no model>";
}

// The three rows separate the two things an arrival looks at. "Level 5" as both next and last
// level means it was not passed, and isLose then tells a loss from the pause menu. "Level 4" as
// the last level with "Level 5" next is a pass, and it counts as one even with isLose still true.
TEST(MainPanelArrival, ShowsHowTheLastLevelEnded) {
    struct Case {
        const char* how;
        const char* lastScene;
        bool isLose;
        const char* result;
        const char* animation;  // the models' loop (a pass celebrates first)
        bool firework;
    } cases[] = {
        {"after a loss", "Level 5", true, MainPanel::kFailed, "lose", false},
        {"through the pause menu", "Level 5", false, "", "idle", false},
        {"after a pass", "Level 4", true, MainPanel::kCompleted, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        HomeStage stage;
        Config::currentScene("Level 5");
        Config::lastScene(c.lastScene);
        Config::isLose(c.isLose);
        Config::SetUnlockSkin(1);  // the carousel shows a locked skin: not a celebration of its own
        // Load without Arrive, so the checks see the screen as the arrival sets it up, before the
        // buttons go live. The stored values must be in place before this call.
        stage.Load("Main");
        EXPECT_EQ(stage.TextAt(kComplete), c.result);
        EXPECT_EQ(stage.TextAt(kLastLevel), c.lastScene);
        EXPECT_EQ(stage.Active(kFirework), c.firework);
        // The row for a pass has no expected loop, because the celebration is still playing at
        // this point.
        if (c.animation) {
            EXPECT_EQ(Model1Animation(stage), c.animation);
        }
        EXPECT_FALSE(stage.Panel()->buttonsLive()) << "nothing works while the screen fades in";
        EXPECT_EQ(stage.TextAt("/Canvas/Home/Bottom/Start/Content/Level"), "Level 5");
    }
}

// Level 9 is a daily reward level, level 6 a spin level and level 7 neither. The flags then vary
// around them, so a row shows which condition keeps a panel shut.
TEST(MainPanelArrival, OpensAtMostOneOfTheDailyRewardAndTheSpinWheel) {
    struct Case {
        const char* how;
        int next;
        bool claimedToday;
        bool openedThisRun;
        bool spinFree;
        bool daily, spin;
    } cases[] = {
        {"daily reward due from level 9", 9, false, false, true, true, false},
        {"daily reward claimed: nothing at 9", 9, true, false, true, false, false},
        {"daily reward already opened this run", 9, false, true, true, false, false},
        {"spin level with a free spin", 6, false, false, true, false, true},
        {"spin level, no free spin but a video ready", 6, false, false, false, false, true},
        {"spin level on the daily level too: the daily reward wins", 9, false, false, true, true, false},
        {"any other level", 7, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        HomeStage stage([](nlohmann::json& main) {
            AddPanel(main, "dailyRewardPanel");
            AddPanel(main, "spinPanel");
        });
        // The row is recognised by its text. Keep "daily level too" in it when rewording: without
        // the moved spin level its values equal those of the first row, and it would still pass
        // without testing the tie.
        if (std::string(c.how).find("daily level too") != std::string::npos) Config::SHOW_SPIN_LEVEL = 9;
        // The row without a free spin opens the wheel on the strength of a ready video, so one has
        // to be loaded before the arrival.
        ASSERT_TRUE(stage.WaitForVideo());
        Config::currentScene("Level " + std::to_string(c.next));
        // The same level on both sides makes this an arrival without a pass.
        Config::lastScene("Level " + std::to_string(c.next));
        Config::dailyRewardClaimed(c.claimedToday);
        Config::dailyRewardOpened(c.openedThisRun);
        // 0 leaves a free spin due, while the present count of seconds means that it has just been
        // used.
        Config::lastSpinFree(c.spinFree ? 0 : Config::Epoch2021Seconds());
        stage.Arrive();
        // Automatic panels open once the buttons are live, which is where Arrive stops, so one
        // more frame is run before looking.
        stage.Frame();
        EXPECT_EQ(stage.Active("/dailyRewardPanel"), c.daily);
        EXPECT_EQ(stage.Active("/spinPanel"), c.spin);
        // The flag is checked only where the panel opened, since another row sets it beforehand.
        // It is what keeps the panel from opening again in the same run.
        if (c.daily) {
            EXPECT_TRUE(Config::dailyRewardOpened());
        }
    }
}

TEST(MainPanelArrival, PanelsThatAreNotInTheSceneAreSkippedAndTheirButtonsHidden) {
    // Take the spin wheel, the gifts and the daily reward out of the shipped scene.
    HomeStage stage([](nlohmann::json& main) {
        // Only the MainPanel's references are removed here. The panel objects themselves stay in
        // the scene's data.
        MainPanelData(main).erase("spinPanel");
        MainPanelData(main).erase("giftsPanel");
        MainPanelData(main).erase("dailyRewardPanel");
    });
    // Level 9 is where the daily reward comes due, so the arrival has a reason to reach for the
    // panel it lacks.
    Config::currentScene("Level 9");
    Config::lastScene("Level 9");
    stage.Arrive();
    for (const char* button :
         {"/Canvas/Home/Bottom/Row/Spin", "/Canvas/Home/Bottom/Row/Gifts", "/Canvas/Home/Bottom/Row/Daily"})
        EXPECT_FALSE(stage.Active(button)) << button;
    // Active also needs the parents to be active. These two checks show that the row and the
    // bottom bar are still there, so the buttons above are hidden one by one.
    EXPECT_TRUE(stage.Active("/Canvas/Home/Bottom/Row/Skins"));
    EXPECT_TRUE(stage.Active(kStart));
}

TEST(MainPanelArrival, TheRatePromptIsTriedEveryTenLevelsFromItsFirst) {
    // 15 and 17 are the neighbours of 16, and 26 and 36 are the next steps of ten. The remainder
    // test below is meant for these levels: 16, 26 and 36 leave 6, while 15 leaves 5 and 17 leaves
    // 7.
    for (int next : {15, 16, 17, 26, 36}) {
        SCOPED_TRACE(next);
        HomeStage stage([](nlohmann::json& main) { AddPanel(main, "ratePanel"); });
        Config::currentScene("Level " + std::to_string(next));
        Config::lastScene("Level " + std::to_string(next - 1));
        stage.Arrive();  // it opens with the buttons live, as the other automatic panels
        stage.Frame();
        EXPECT_EQ(stage.Active("/ratePanel"), next % 10 == 6);
    }
}

TEST(MainPanelArrival, OffersTheRescueSkinOfTheLevelJustPassedWhenAVideoIsReady) {
    // Skin 9 is the rescue skin of level 7 in the shipped catalogue.
    for (bool videoReady : {true, false}) {
        SCOPED_TRACE(videoReady ? "video ready" : "no video");
        // The latency has to be set through the constructor, which hands the settings on to the
        // base stage. At 1000 no video becomes ready during the test.
        HomeStage stage(nullptr, {}, [&](Engine::ServiceSettings& s) {
            if (!videoReady) s.adLoadLatency = 1000.0;
        });
        if (videoReady) {
            ASSERT_TRUE(stage.WaitForVideo());
        }
        Config::currentScene("Level 8");
        Config::lastScene("Level 7");
        // The offer is decided while the scene loads, hence the wait for the video before it and
        // the check right after it.
        stage.Load("Main");
        EXPECT_EQ(stage.Active(kGetSkinPanel), videoReady);
    }
    // With every skin owned the carousel shows the worn one and nothing is
    // offered.
    HomeStage stage;
    // Video and levels are as in the case that made the offer, so the ownership of the skins is
    // the only thing that can hold it back.
    ASSERT_TRUE(stage.WaitForVideo());
    for (int id = 0; id < MainPanel::kSkinCount; ++id) Config::SetUnlockSkin(id);
    Config::currentSkin(12);
    Config::currentScene("Level 8");
    Config::lastScene("Level 7");
    stage.Load("Main");
    EXPECT_EQ(stage.Panel()->currentSkin, 12);
    EXPECT_FALSE(stage.Active(kGetSkinPanel));
}

// The loop checks when the bonus is offered and how it gives way to the start button. The second
// half takes the bonus by video and follows the coins to the counter.
TEST(MainPanelLastWin, IsOfferedOnAlternateLevelsAndPaysOnceForAWatchedVideo) {
    for (int next = 2; next <= 11; ++next) {
        SCOPED_TRACE(next);
        HomeStage stage;
        Config::currentScene("Level " + std::to_string(next));
        Config::lastScene("Level " + std::to_string(next - 1));
        Config::lastWinCoin(150);
        Config::getLastWinCoin(false);
        stage.Load("Main");
        // Integer division makes the levels alternate in pairs: 2 and 3 give 1 and are offered, 4
        // and 5 give 2 and are not, 6 and 7 give 3 and are offered again.
        const bool offered = (next / 2) % 2 == 1;
        EXPECT_EQ(stage.Active(kLastWinCoin), offered);
        EXPECT_EQ(stage.Active(kStart), !offered);
        if (!offered) continue;
        EXPECT_EQ(stage.TextAt("/Canvas/Home/Bottom/LastWinCoin/Amount"), "650") << "150 and the bonus of 500";
        stage.Seconds(3.1);
        EXPECT_TRUE(stage.Active(kStart)) << "the start button comes back after 3 s";
        EXPECT_EQ(stage.TextAt("/Canvas/Home/Bottom/Start/Content/Level"), "Level " + std::to_string(next))
            << "it names the level it starts";
        if (next != 7) continue;  // no panel opens by itself over this arrival
        // Back for a finger, not under the declined bonus: it starts the level (once
        // its guard against early taps is over).
        stage.Seconds(0.4);
        stage.Click(kStart);
        EXPECT_TRUE(stage.RunUntil([&] { return stage.ActiveScene() == "Level 7"; }, 3.0));
    }

    HomeStage stage;
    ASSERT_TRUE(stage.WaitForVideo());
    Config::currentScene("Level 3");
    Config::lastScene("Level 2");
    Config::currentCoins(100);
    Config::lastWinCoin(150);
    stage.Arrive();
    // The outcome is queued before the tap, because the tap is what shows the video.
    stage.services->ads().QueueShowOutcome(Outcome::Watched);
    stage.Click(kLastWinCoin);
    ASSERT_TRUE(stage.RunUntil([] { return Config::getLastWinCoin(); }, 10.0));
    // 100 coins held, 150 from the last win and the bonus of 500 make 750. The stored win is then
    // 0 and the flag set, so the same win is not there to be paid again.
    EXPECT_EQ(Config::currentCoins(), 750);
    EXPECT_EQ(Config::lastWinCoin(), 0);
    EXPECT_FALSE(stage.Active(kLastWinCoin));
    EXPECT_TRUE(stage.Active(kStart));
    // The counter counts up to the new balance.
    stage.Seconds(0.3);
    // The balance is already paid in full here, and only the displayed number lags behind. After
    // 0.3 s it must lie strictly between the old and new values, and after 1.1 s it must have
    // arrived.
    const int shown = std::stoi(stage.TextAt(kCoins));
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 750);
    stage.Seconds(0.8);
    EXPECT_EQ(stage.TextAt(kCoins), "750");
}

TEST(MainPanelCarousel, WrapsAndOffersWhatTheShownSkinAllows) {
    {
        HomeStage stage;
        for (int id = 0; id < MainPanel::kSkinCount; ++id) Config::SetUnlockSkin(id);
        Config::currentSkin(0);
        stage.Arrive();
        ASSERT_EQ(stage.Panel()->currentSkin, 0);
        // Ids run from 0 to 27, so one step back from 0 lands on 27 and one step forward from
        // there returns to 0.
        stage.Click(kPre);
        EXPECT_EQ(stage.Panel()->currentSkin, 27);
        stage.Click(kNext);
        EXPECT_EQ(stage.Panel()->currentSkin, 0);
        // The panel's number alone would not show that the step reached the models, so the second
        // model's skin is read as well, after a frame.
        auto* model2 = stage.Get<Engine::SkeletonView>("/Canvas/Home/Middle/Model2");
        stage.Click(kNext);
        stage.Frame();
        EXPECT_EQ(model2->skin, "1_2");
    }

    struct Case {
        const char* how;
        int skin;
        bool owned;
        bool select, tryIt, buy;
    } cases[] = {
        {"the worn skin", 0, true, false, false, false},
        {"another owned skin", 20, true, true, false, false},
        {"a premium skin is always usable", 3, false, true, false, false},
        {"a locked coin skin", 21, false, false, true, true},
        {"a locked rescue skin", 10, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        HomeStage s;
        // Skin 0 is the one worn at the start and needs no unlocking here.
        if (c.owned && c.skin != 0) Config::SetUnlockSkin(c.skin);
        s.Arrive();
        // Choosing directly avoids tapping through the carousel, up to 21 steps for the furthest
        // row.
        s.Panel()->ChoiceSkin(c.skin);
        EXPECT_EQ(s.Active(kSelect), c.select);
        EXPECT_EQ(s.Active(kTry), c.tryIt);
        EXPECT_EQ(s.Active(kBuy), c.buy);
    }
}

// With 2 skins unlocked the price is 30000. A balance of exactly 30000 shows no marker and 30001
// does. The rescue rows have no coins at all: skin 7 belongs to level 3, which is passed when
// level 5 is next but not when level 3 itself is.
TEST(MainPanelInfo, TheSkinMarkerNeedsMoreCoinsThanThePriceOrAFreeRescue) {
    struct Case {
        const char* how;
        int coins;
        int next;
        bool marker;
    } cases[] = {
        {"exactly the price", 30000, 2, false},
        {"one coin more", 30001, 2, true},
        {"a rescue skin of a passed level", 0, 5, true},  // skin 7 belongs to level 3
        {"nothing to get", 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        HomeStage stage;
        Config::unlockSkinCount(2);  // price 20000 + 2 x 5000
        Config::currentCoins(c.coins);
        Config::currentScene("Level " + std::to_string(c.next));
        Config::lastScene(Config::currentScene());
        stage.Load("Main");
        EXPECT_EQ(stage.Active(kSkinNoti), c.marker);
    }
    HomeStage stage;
    Config::currentCoins(123456);
    Config::currentLives(7);
    stage.Load("Main");
    EXPECT_EQ(stage.TextAt(kCoins), "123K");
    EXPECT_EQ(stage.TextAt(kLives), "7");
}

TEST(MainPanelVideos, CoinsAndLivesArePaidOnlyForAWatchedVideo) {
    struct Case {
        const char* how;
        Outcome outcome;
        bool paid;
    } cases[] = {
        {"watched", Outcome::Watched, true},
        {"closed early", Outcome::ClosedEarly, false},
        {"failing to display", Outcome::DisplayFailed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        HomeStage stage;
        ASSERT_TRUE(stage.WaitForVideo());
        Config::currentCoins(10);
        Config::currentLives(1);  // lives run low: the lives video is the one offered
        stage.Arrive();
        ASSERT_TRUE(stage.Active(kLiveByAds));
        ASSERT_FALSE(stage.Active(kCoinByAds));
        stage.services->ads().QueueShowOutcome(c.outcome);
        stage.Click(kLiveByAds);
        // An unpaid outcome changes nothing that could be waited for, so a fixed time covers all
        // three cases.
        stage.Seconds(8.0);
        // The video pays 2 lives, 1 + 2 = 3. That is no longer low, which is why the coins video
        // takes over. Unpaid, the count stays at 1 and so does the lives video.
        EXPECT_EQ(Config::currentLives(), c.paid ? 3 : 1);
        EXPECT_EQ(stage.Active(kCoinByAds), c.paid) << "the coins video takes the lives video's place";
        if (!c.paid) continue;
        EXPECT_EQ(stage.TextAt(kLives), "3");
        // The first video has been used up, so the next one must be loaded before the coins button
        // is tapped.
        ASSERT_TRUE(stage.WaitForVideo());
        stage.services->ads().QueueShowOutcome(Outcome::Watched);
        stage.Click(kCoinByAds);
        stage.Seconds(8.0);
        // 10 coins and the 3000 for the video.
        EXPECT_EQ(Config::currentCoins(), 3010);
        EXPECT_FALSE(stage.Active(kCoinByAds));
    }
}

TEST(MainPanelLeaving, TheStartButtonLoadsTheStoredLevel) {
    HomeStage stage;
    Config::currentScene("Level 2");
    Config::lastScene("Level 2");
    stage.Arrive();
    stage.Click(kStart);
    stage.Click(kStart);  // a second tap while the screen covers changes nothing
    ASSERT_TRUE(stage.RunUntil([&] { return stage.ActiveScene() == "Level 2"; }, 3.0));
    EXPECT_FALSE(Config::maxLevel());
    // Reaching the level would not reveal a double start, so the loads of that scene are counted.
    EXPECT_EQ(std::count(stage.loaded.begin(), stage.loaded.end(), "Level 2"), 1);
}

TEST(MainPanelLeaving, WithEveryLevelPassedAReplayDrawsOnlyAmongTheLevels) {
    // Next the level after the build list's last one: every level is passed.
    std::set<std::string> drawn;
    // Fixed seeds make the twelve draws repeatable, and different ones give the draw a chance to
    // vary.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        HomeStage stage;
        int levels = 0;
        // rfind with position 0 matches only at the start of the name, so this counts the scenes
        // that begin with "Level " and leaves out others such as "Main".
        for (const std::string& scene : Engine::SceneManager::BuildList()) levels += scene.rfind("Level ", 0) == 0;
        ASSERT_GE(levels, 2);
        const std::string beyond = "Level " + std::to_string(levels + 1);
        Config::SeedSharedGenerator(seed);
        Config::currentScene(beyond);
        Config::lastScene("Level " + std::to_string(levels));
        stage.Arrive();
        stage.Panel()->GotoLevel(false);
        // The drawn level isn't known in advance, so the wait is for leaving "Main" rather than
        // for a given scene.
        ASSERT_TRUE(stage.RunUntil([&] { return stage.ActiveScene() != "Main"; }, 3.0));
        drawn.insert(stage.ActiveScene());
        EXPECT_TRUE(Config::maxLevel());
        EXPECT_EQ(Config::currentScene(), beyond) << "a replay keeps the stored progress";
    }
    for (const std::string& scene : drawn) EXPECT_EQ(scene.rfind("Level ", 0), 0u) << scene;
    EXPECT_GE(drawn.size(), 2u) << "the replay is drawn, not fixed";
}

// The refusal must leave three things intact: the stored level, an open fader and buttons that
// answer, including the start button itself.
TEST(MainPanelLeaving, ARefusedLoadKeepsTheProgressAndTheHomeUsable) {
    // "Level 2" is missing from this build list although the store names it.
    HomeStage stage(nullptr, {"Splash", "Main", "Level 1", "Level 3"});
    Config::currentScene("Level 2");
    Config::lastScene("Level 2");
    Config::SaveGame();
    stage.Arrive();
    stage.Click(kStart);
    // No scene change will come, so the stage runs for a fixed time, long enough for the cover to
    // close and open again.
    stage.Seconds(2.0);
    EXPECT_EQ(stage.ActiveScene(), "Main");
    EXPECT_EQ(Config::currentScene(), "Level 2");
    EXPECT_FALSE(Config::maxLevel());
    EXPECT_TRUE(stage.log.HasFragment(Engine::LogLevel::Error, "cannot be loaded; staying home"));
    EXPECT_EQ(stage.Get<Engine::ScreenFader>("/Fader/Cover")->alpha(), 0.0f);
    // The fader is open again and the buttons answer.
    const int before = stage.Panel()->currentSkin;
    stage.Click(kNext);
    EXPECT_EQ(stage.Panel()->currentSkin, (before + 1) % MainPanel::kSkinCount);
    // The message is counted rather than just looked for, since the first try already left one in
    // the log. Two lines prove that the second tap was accepted and went as far as the load.
    stage.Click(kStart);
    stage.Seconds(1.0);
    EXPECT_EQ(std::count_if(stage.log.Lines().begin(), stage.log.Lines().end(),
                            [](const auto& l) { return l.text.find("staying home") != std::string::npos; }),
              2)
        << "a second try is made, and refused again";
}

TEST(MainPanelCatalogue, AMalformedCatalogueIsReportedAndTheHomeStillWorks) {
    struct Case {
        const char* how;
        const char* catalogue;
        const char* logged;
    } cases[] = {
        {"a wrong type", R"([{"id": 0, "type": "premium"}])", "list[0].type"},
        {"not JSON", "[{", "skins"},
        {"ids out of order", nullptr, "list[0].id is 1, expected 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        HomeStage stage;
        // A null catalogue marks the row whose text is built below. It must not reach std::string,
        // which can't be made from a null pointer.
        std::string text = c.catalogue ? c.catalogue : "";
        if (!c.catalogue) {
            nlohmann::json list = nlohmann::json::array();
            // The ids are shifted by one, running 1, 2 and so on with 0 at the end. None is
            // missing or doubled, so the order is the only thing wrong, and the first entry
            // already shows it.
            for (int i = 0; i < MainPanel::kSkinCount; ++i)
                list.push_back({{"id", (i + 1) % MainPanel::kSkinCount}, {"type", 1}});
            text = list.dump();
        }
        // The temporary stream closes the file at the end of this statement, so the text is fully
        // written before the game folder is taken up again on the next line. Only the stage's
        // private copy is changed.
        std::ofstream(stage.game / "data" / "skins.json") << text;
        stage.UseGame(stage.game);
        Config::currentScene("Level 2");
        Config::lastScene("Level 1");
        stage.Arrive();
        EXPECT_TRUE(stage.log.HasFragment(Engine::LogLevel::Error, c.logged));
        EXPECT_TRUE(stage.log.HasFragment(Engine::LogLevel::Error, "data/skins.json"));
        // One bad entry costs the whole list, so nothing reads a half-filled catalogue.
        EXPECT_TRUE(stage.Panel()->skinDatas.empty());
        EXPECT_FALSE(stage.Active("/Canvas/Home/Bottom/Row/Skins"));
        // With no skins to step through the tap must do no harm, and the start button must still
        // lead to the level.
        stage.Click(kNext);
        stage.Click(kStart);
        ASSERT_TRUE(stage.RunUntil([&] { return stage.ActiveScene() == "Level 2"; }, 3.0));
    }
}

}  // namespace
