// The skin collection as shipped, played through the real home scene: the random unlock
// for coins (the draw, the price, the count, the worn skin), a shortfall of coins, the
// cells' states and the order of the grid, the buttons each kind of skin offers and what
// their videos pay, and the panel's fades and remembered tab.
#include <gtest/gtest.h>

#include "core/Config.h"
#include "home/SkinStage.h"
#include "home/Toast.h"
#include "level/StickmanSkin.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/anim/skeleton/SkeletonView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/SimpleTMPButton.h"

namespace {

using namespace HomeTest;
using Outcome = Engine::LocalAdService::ShowOutcome;
using Utilities::Components::SimpleTMPButton;

// A false result covers a missing component, a hidden object and a disabled button alike. A test
// that means "visible but dead" therefore pairs it with Shown() on the same path, as the premium
// test does for the worn skin.
bool ButtonWorks(SkinStage& s, const std::string& path) {
    auto* b = s.Get<SimpleTMPButton>(path);
    return b && s.Active(path) && b->Enabled();
}

// Opens the collection through the home screen's skin button, on the tab at `tab`.
void OpenOn(SkinStage& s, const char* tab) {
    // Arrive comes first, so coins, owned skins and edited data files have to be in place before
    // this helper is called. A frame follows each click, which lets the panel react before the
    // next step reads it.
    s.Arrive();
    s.Click(kSkinsButton);
    s.Frame();
    // Both sides are C strings, so one is wrapped in std::string to compare the text instead of
    // the addresses. Premium needs no click because a new home scene starts on that tab, which the
    // lifecycle test below checks.
    if (std::string(tab) != kTabPremium) {
        s.Click(tab);
        s.Frame();
    }
}

TEST(SkinPanelRandomUnlock, TwelveHighlightsAQuarterSecondApartThenTheLastOneIsUnlockedAndWorn) {
    SkinStage s;
    // The price with one earlier unlock is 25000: exactly that much works, but the
    // markers want more.
    Config::unlockSkinCount(1);
    Config::currentCoins(25000);
    // The coin skins are 17 to 27, eleven in all. Owning eight leaves 11 - 8 = 3 to draw from,
    // enough for a real draw: with a single one left there is no draw, as the next test shows.
    SkinStage::Own({17, 18, 19, 20, 21, 22, 23, 24});  // coin skins 25, 26 and 27 stay locked
    // Seeding makes the run repeatable, yet no winner is written down here. The test reads the
    // winner from the last highlight, so it still holds if another seed picks a different skin.
    Config::SeedSharedGenerator(3);
    OpenOn(s, kTabCoin);
    SkinPanel* p = s.Skins();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->skinUIItemsNotUnlocked.size(), 3u);
    EXPECT_EQ(s.TextAt(kUnlockCost), "25000");
    EXPECT_FALSE(s.Shown(kCoinNoti));
    EXPECT_FALSE(s.Shown(kUnlockNoti));
    // WinPlays counts the "unlock" and "win" clips together, so the test compares against this
    // baseline: one more play of either clip is what it expects from the unlock.
    const int wins = s.WinPlays();

    s.Click(kUnlockRandom);
    EXPECT_EQ(Config::currentCoins(), 0) << "the price is taken before the draw";
    EXPECT_EQ(s.TextAt(kCoins), "0");
    EXPECT_TRUE(s.Locked());

    // Each highlight ticks once; the focus moves at each one, so as many moves as ticks
    // means no cell was highlighted twice in a row.
    std::vector<std::pair<int, int>> highlights;  // (skin, frame)
    int frame = 0;
    // Stores an entry only when the focus has moved since the last one, with the frame on which
    // that was seen. The ASSERT leaves just this lambda, not the test; it is there so that
    // focused[0] is not read from an empty list.
    auto note = [&] {
        std::vector<int> focused = s.Focused();
        ASSERT_EQ(focused.size(), 1u) << "one cell in focus at frame " << frame;
        if (highlights.empty() || highlights.back().first != focused[0]) highlights.emplace_back(focused[0], frame);
    };
    note();
    // The 300-frame limit turns a draw that never ends into a failure at the check below the loop
    // instead of a hang. The frame on which the draw ends is not noted, so what the panel shows
    // after the unlock stays out of the list.
    while (p->unlocking() && frame < 300) {
        s.Frame();
        ++frame;
        ASSERT_EQ(s.Locked(), p->unlocking()) << "input stays blocked for the whole draw";
        if (p->unlocking()) note();
    }
    ASSERT_FALSE(p->unlocking());
    EXPECT_EQ(s.Plays("spin_tick"), SkinPanel::kHighlights);
    ASSERT_EQ(highlights.size(), static_cast<size_t>(SkinPanel::kHighlights));
    EXPECT_NE(highlights.front().first, 25) << "the first highlight never falls on the first locked cell";
    for (size_t i = 1; i < highlights.size(); ++i) {
        // Times are seen only on frame boundaries, so a highlight can show up to about a frame
        // after it is due. The upper bound allows for that with 1.5 frames, while the lower one
        // forgives just floating-point rounding.
        const double gap = (highlights[i].second - highlights[i - 1].second) * SkinStage::kFrame;
        EXPECT_GE(gap, SkinPanel::kHighlightStep - 1e-6) << "highlight " << i;
        EXPECT_LE(gap, SkinPanel::kHighlightStep + 1.5 * SkinStage::kFrame) << "highlight " << i;
    }
    for (const auto& [skin, at] : highlights) EXPECT_TRUE(skin >= 25 && skin <= 27) << skin << " is not a locked coin skin";

    // The draw has no separate result to ask for: the cell highlighted last is the winner, and the
    // ownership, worn skin, carousel and focus checks below all hang on this value.
    const int won = highlights.back().first;
    EXPECT_TRUE(Config::GetUnlockSkin(won));
    for (int other : {25, 26, 27}) {
        if (other != won) {
            EXPECT_FALSE(Config::GetUnlockSkin(other)) << other;
        }
    }
    EXPECT_EQ(Config::currentSkin(), won);
    EXPECT_EQ(Config::unlockSkinCount(), 2);
    EXPECT_EQ(s.Panel()->currentSkin, won) << "the carousel shows it";
    EXPECT_EQ(s.WinPlays(), wins + 1);
    EXPECT_FALSE(s.Locked());
    s.Frame();
    // The cell is looked up again in skinUIItems after the draw, not kept from before it, because
    // the panel can replace its cells and an earlier pointer could then belong to one waiting to
    // be destroyed.
    SkinUIItem* cell = s.Cell(won);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->unlocked());
    EXPECT_TRUE(cell->imgSelected->activeSelf()) << "worn";
    EXPECT_EQ(s.Focused(), std::vector<int>{won});
    // Two locked coin skins remain, at the next price.
    EXPECT_TRUE(s.Shown(kUnlockRandom));
    // Two unlocks are now on record, so the price is 20000 + 2 x 5000 = 30000. The button stays
    // visible although the balance is 0: what hides it is having no locked coin skin left, not a
    // lack of coins.
    EXPECT_EQ(s.TextAt(kUnlockCost), "30000");
    // The stage's models take the skin id plus a suffix for their place in the pair, so with skin
    // 26 worn Model1 would show "26_1" and Model2 "26_2".
    EXPECT_EQ(s.Get<Engine::SkeletonView>(kSkinsModel1)->skin, std::to_string(won) + "_1");
}

TEST(SkinPanelRandomUnlock, TheLastLockedCoinSkinIsUnlockedAtOnceWithoutADraw) {
    SkinStage s;
    Config::currentCoins(21000);
    // Ten of the eleven coin skins are owned, which leaves 27 as the only candidate. No frame runs
    // between the click and the checks below, so the payment, unlock, count and worn skin must all
    // be settled inside the click itself.
    SkinStage::Own({17, 18, 19, 20, 21, 22, 23, 24, 25, 26});
    OpenOn(s, kTabCoin);
    EXPECT_TRUE(s.Shown(kCoinNoti)) << "more coins than the price of 20000";
    EXPECT_TRUE(s.Shown(kUnlockNoti));

    s.Click(kUnlockRandom);
    EXPECT_TRUE(Config::GetUnlockSkin(27));
    EXPECT_EQ(Config::currentSkin(), 27);
    // 21000 - 20000 = 1000 is left. The next price is already 25000, which is why the coin tab's
    // marker has to be gone a few lines further down.
    EXPECT_EQ(Config::currentCoins(), 1000);
    EXPECT_EQ(Config::unlockSkinCount(), 1);
    EXPECT_EQ(s.Plays("spin_tick"), 1);
    EXPECT_FALSE(s.Locked());
    EXPECT_FALSE(s.Shown(kUnlockRandom)) << "no locked coin skin is left";
    EXPECT_FALSE(s.Shown(kCoinNoti));
    EXPECT_EQ(SkinPanel::UnlockPrice(), 25000);
}

TEST(SkinPanelRandomUnlock, ShortOfCoinsNothingIsTakenAndOneVideosCoinsAreOfferedWhenTheyCloseTheGap) {
    // The offer depends on the gap between price and coins, with 3000 as the largest gap that one
    // video closes. For two earlier unlocks the price is 20000 + 2 x 5000 = 30000: 27000 coins
    // leave a gap of 3000 and get the offer, 26999 leave 3001 and get the toast.
    struct Case {
        int earlierUnlocks;
        int coins;
        bool offered;
    } cases[] = {
        {0, 19999, true},   // one coin short of 20000
        {0, 17000, true},   // exactly one video's 3000 short
        {0, 16999, false},  // a video would not be enough
        {2, 27000, true},   // the price grows 5000 for each earlier unlock: 30000
        {2, 26999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins after " + std::to_string(c.earlierUnlocks) + " unlocks");
        // The patch puts a coinByAdsPanel object into the home scene's data before it loads, which
        // gives the offer something whose active state the test can read by path.
        SkinStage s([](nlohmann::json& main) { AddPanel(main, "coinByAdsPanel"); });
        Config::unlockSkinCount(c.earlierUnlocks);
        Config::currentCoins(c.coins);
        OpenOn(s, kTabCoin);
        const size_t locked = s.Skins()->skinUIItemsNotUnlocked.size();
        s.Click(kUnlockRandom);
        s.Frame();
        EXPECT_EQ(s.Active("/coinByAdsPanel"), c.offered);
        // Not offered, the player is told why nothing happened.
        Toast* toast = s.world->FindObjectOfType<Toast>();
        // The left side is false when there is no toast, no text or another message. The
        // comparison thus works both ways: the message must appear without an offer, and must be
        // absent when the video is offered.
        EXPECT_EQ(toast && toast->txtMessage && toast->txtMessage->text == MainPanel::kNotEnoughCoins, !c.offered);
        EXPECT_EQ(Config::currentCoins(), c.coins);
        EXPECT_EQ(Config::unlockSkinCount(), c.earlierUnlocks);
        // The locked skins are counted from the home panel's data, not from the cells on show, so
        // an unlock that had not reached the grid yet would still be noticed.
        EXPECT_EQ(s.Panel()->GetSkinDatasNotUnlocked(SkinPanel::kCoin).size(), locked);
        EXPECT_FALSE(s.Locked());
        EXPECT_EQ(s.Plays("spin_tick"), 0);
    }
}

TEST(SkinPanelGrid, PremiumSkinsAreAllUsableAndSelectingOneWearsIt) {
    SkinStage s;
    OpenOn(s, kTabPremium);
    ASSERT_EQ(s.GridOrder(), (std::vector<std::string>{"Skin0", "Skin1", "Skin2", "Skin3", "Skin4", "Skin5", "Skin6"}));
    for (int id = 0; id <= 6; ++id) {
        SCOPED_TRACE(id);
        SkinUIItem* cell = s.Cell(id);
        ASSERT_NE(cell, nullptr);
        EXPECT_FALSE(cell->imgLock->activeSelf());
        EXPECT_EQ(cell->imgSelected->activeSelf(), id == 0);
        EXPECT_EQ(s.TextAt(CellPath(id) + "/Level"), "");
    }
    // The worn skin is chosen; wearing it again is offered but does nothing.
    EXPECT_EQ(s.Focused(), std::vector<int>{0});
    EXPECT_TRUE(s.Shown(kSkinsSelect));
    EXPECT_FALSE(ButtonWorks(s, kSkinsSelect));
    EXPECT_FALSE(s.Shown(kSkinsTry));
    EXPECT_FALSE(s.Shown(kSkinsGetRescue));

    // Choosing a cell moves the focus and dresses the stage models, which is why Model2 now shows
    // "3_2". The change of the worn skin is checked after the Select button, which has just come
    // alive because 3 is not worn yet.
    s.Click(CellPath(3));
    EXPECT_EQ(s.Focused(), std::vector<int>{3});
    EXPECT_TRUE(ButtonWorks(s, kSkinsSelect));
    EXPECT_EQ(s.Get<Engine::SkeletonView>(kSkinsModel2)->skin, "3_2");
    const int wins = s.WinPlays();

    s.Click(kSkinsSelect);
    EXPECT_EQ(Config::currentSkin(), 3);
    EXPECT_EQ(s.Panel()->currentSkin, 3);
    EXPECT_EQ(s.WinPlays(), wins + 1);
    s.Frame();
    EXPECT_TRUE(s.Cell(3)->imgSelected->activeSelf());
    EXPECT_FALSE(s.Cell(0)->imgSelected->activeSelf());
    EXPECT_EQ(s.Focused(), std::vector<int>{3});
    EXPECT_FALSE(ButtonWorks(s, kSkinsSelect));
}

TEST(SkinPanelGrid, RescueSkinsOfferATryUntilTheirLevelIsPassedThenTheVideoUnlockWithAMarker) {
    // The level a skin belongs to is compared with the level to be played next. Skin 7 belongs to
    // level 3: with level 3 next it is still ahead and can be tried, with level 4 next it is
    // behind and the video unlock takes the place of the try.
    struct Case {
        const char* next;
        bool tryOffered;  // else the video unlock
    } cases[] = {
        {"Level 3", true},  // skin 7 belongs to level 3, not passed yet
        {"Level 4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        SkinStage s;
        Config::currentScene(c.next);
        Config::lastScene(c.next);  // back from the level without passing it: no offer on arrival
        s.Arrive();
        // The carousel's buy button: the collection opens on the skin's tab, the skin chosen.
        s.Panel()->ShowSkinPanel(SkinPanel::kRescue, 7);
        s.Frame();
        EXPECT_TRUE(s.Get<Engine::Toggle>(kTabRescue)->isOn());
        EXPECT_FALSE(s.Get<Engine::Toggle>(kTabPremium)->isOn());
        EXPECT_EQ(s.GridOrder().size(), 10u) << "the rescue skins, each once";
        EXPECT_EQ(s.Focused(), std::vector<int>{7});
        SkinUIItem* cell = s.Cell(7);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->imgLock->activeSelf());
        EXPECT_EQ(s.TextAt(CellPath(7) + "/Level"), "Level 3");
        // The cell's marker, the tab's marker and the video unlock button follow the same
        // condition, and the try button is its opposite. The four checks together keep them from
        // drifting apart.
        EXPECT_EQ(cell->imgNoti->activeSelf(), !c.tryOffered);
        EXPECT_EQ(s.Shown(kRescueNoti), !c.tryOffered);
        EXPECT_EQ(s.Shown(kSkinsTry), c.tryOffered);
        EXPECT_EQ(s.Shown(kSkinsGetRescue), !c.tryOffered);
        EXPECT_FALSE(s.Shown(kSkinsSelect));
        EXPECT_FALSE(s.Shown(kUnlockRandom)) << "the random unlock is for coin skins";
    }
}

TEST(SkinPanelGrid, CellsGoByLevelKeepingCatalogueOrderForEqualLevelsAndTheFirstIsChosen) {
    SkinStage s;
    // Rescue skins 7..11 given levels out of order, with ties.
    nlohmann::json skins = ReadJson(s.game / "data" / "skins.json");
    // The array index is the skin id, so the levels become 7:9, 8:3, 9:9, 10:3, 11:5. Sorting
    // gives 8 and 10 (level 3), 11 (level 5), then 7 and 9 (level 9); a sort that is not stable
    // could swap the members of a tie.
    const int levels[] = {9, 3, 9, 3, 5};
    for (int i = 0; i < 5; ++i) skins[7 + i]["level"] = levels[i];
    // The stage's own data folder is changed, and before OpenOn, because the home scene has to
    // find the new levels when it arrives.
    WriteJson(s.game / "data" / "skins.json", skins);
    OpenOn(s, kTabRescue);
    EXPECT_EQ(s.GridOrder(), (std::vector<std::string>{"Skin8", "Skin10", "Skin11", "Skin7", "Skin9", "Skin12", "Skin13",
                                                       "Skin14", "Skin15", "Skin16"}));
    EXPECT_EQ(s.Focused(), std::vector<int>{8}) << "the worn skin is not a rescue skin";
    // The grid places them in that order: left to right, then the next row.
    Engine::Vector3 first[4], second[4], fifth[4];
    // Skins 8, 10 and 9 are first, second and fifth in the sorted order. The first two must share
    // a row, and the fifth must lie wholly below the first, which makes four cells to a row.
    s.Get<Engine::RectTransform>(CellPath(8))->GetWorldCorners(first);
    s.Get<Engine::RectTransform>(CellPath(10))->GetWorldCorners(second);
    s.Get<Engine::RectTransform>(CellPath(9))->GetWorldCorners(fifth);
    EXPECT_LT(first[0].x, second[0].x);
    EXPECT_FLOAT_EQ(first[0].y, second[0].y);
    EXPECT_LT(fifth[1].y, first[0].y) << "the fifth cell starts the second row";
}

TEST(SkinPanelVideos, TryingASkinWearsItForTheNextLevelOnlyAfterAWatchedVideo) {
    for (Outcome outcome : {Outcome::Watched, Outcome::ClosedEarly}) {
        const bool watched = outcome == Outcome::Watched;
        SCOPED_TRACE(watched ? "watched" : "closed early");
        SkinStage s;
        OpenOn(s, kTabCoin);
        ASSERT_TRUE(s.WaitForVideo());
        EXPECT_EQ(s.Focused(), std::vector<int>{17}) << "the first coin skin, locked";
        // The outcome has to be queued before the click that shows the video, and the wait above
        // makes sure that a video is ready. Without either, the click would not test the chosen
        // ending.
        s.services->ads().QueueShowOutcome(outcome);
        s.Click(kSkinsTry);
        if (watched) {
            ASSERT_TRUE(s.RunUntil([&] { return s.ActiveScene() == "Level 1"; }, 12.0));
            s.Frames(2);
            // The level dresses both stickmen in the tried skin and uses the try up.
            for (const auto& [stickman, order] : {std::pair{"/StickmanBlue", 0}, std::pair{"/StickmanRed", 1}}) {
                auto* model = s.Get<Engine::SkeletonAnimation>(std::string(stickman) + "/Model");
                ASSERT_NE(model, nullptr) << stickman;
                EXPECT_EQ(model->initialSkinName, StickmanSkin::SkinName(17, order)) << stickman;
            }
            // -1 means that no try is pending. The level sets it back once it has dressed the
            // stickmen, so the tried skin does not carry over into a later level.
            EXPECT_EQ(Config::skinTryIndex(), -1);
        } else {
            // Five seconds leave time for the video to close and for a wrong scene change to show
            // itself; checking right after the click would pass without proving anything.
            s.Seconds(5.0);
            EXPECT_EQ(s.ActiveScene(), "Main");
            EXPECT_EQ(Config::skinTryIndex(), -1);
        }
        EXPECT_EQ(Config::currentSkin(), 0) << "trying is not owning";
        EXPECT_FALSE(Config::GetUnlockSkin(17));
    }
}

TEST(SkinPanelVideos, APassedLevelsRescueSkinIsUnlockedAndWornOnlyAfterAWatchedVideo) {
    for (Outcome outcome : {Outcome::Watched, Outcome::DisplayFailed}) {
        const bool watched = outcome == Outcome::Watched;
        SCOPED_TRACE(watched ? "watched" : "display failed");
        SkinStage s;
        Config::currentScene("Level 4");
        Config::lastScene("Level 4");
        s.Arrive();
        ASSERT_TRUE(s.WaitForVideo());
        s.Panel()->ShowSkinPanel(SkinPanel::kRescue, 7);
        s.Frame();
        const int wins = s.WinPlays();
        s.services->ads().QueueShowOutcome(outcome);
        s.Click(kSkinsGetRescue);
        s.Seconds(5.0);
        // Each expectation is written in terms of `watched`, so the same lines demand the unlock
        // in one run and an unchanged state in the other. Focus stays on skin 7 in both, and the
        // video button gives way to Select only once the skin is owned.
        EXPECT_EQ(Config::GetUnlockSkin(7), watched);
        EXPECT_EQ(Config::currentSkin(), watched ? 7 : 0);
        EXPECT_EQ(s.WinPlays(), wins + (watched ? 1 : 0));
        SkinUIItem* cell = s.Cell(7);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->imgLock->activeSelf(), !watched);
        EXPECT_EQ(cell->imgSelected->activeSelf(), watched);
        EXPECT_EQ(s.Focused(), std::vector<int>{7});
        EXPECT_EQ(s.Shown(kSkinsGetRescue), !watched);
        EXPECT_EQ(s.Shown(kSkinsSelect), watched);
        if (watched) {
            EXPECT_EQ(s.Panel()->currentSkin, 7);
        }
    }
}

TEST(SkinPanelLifecycle, FadesInAndOutAroundTheHomeScreenAndKeepsItsTabUntilTheSceneIsLeft) {
    SkinStage s;
    OpenOn(s, kTabPremium);
    EXPECT_TRUE(s.Shown(kSkinsModel1));
    // 0.15 s of a linear 0.35 s fade is about 0.43, near the middle of the 0.3 to 0.7 window, so a
    // frame more or less does not matter. The further 0.3 s below brings the total to 0.45 s, past
    // the end of the fade.
    s.Seconds(0.15);
    EXPECT_GT(s.Alpha(kSkinPanel), 0.3f) << "linear over 0.35 s";
    EXPECT_LT(s.Alpha(kSkinPanel), 0.7f);
    s.Seconds(0.3);
    EXPECT_FLOAT_EQ(s.Alpha(kSkinPanel), 1.0f);
    EXPECT_FLOAT_EQ(s.Alpha(kHome), 0.0f);

    s.Click(kTabCoin);
    s.Frame();
    s.Click(kSkinsBack);
    // The models must vanish on the click itself, before a frame has run, while the card around
    // them goes on fading for another 0.35 s.
    EXPECT_FALSE(s.Shown(kSkinsModel1));
    EXPECT_FALSE(s.Shown(kSkinsModel2));
    s.Seconds(0.15);
    EXPECT_TRUE(s.Shown(kSkinPanel)) << "still fading";
    EXPECT_GT(s.Alpha(kSkinPanel), 0.3f);
    EXPECT_LT(s.Alpha(kSkinPanel), 0.7f);
    s.Seconds(0.3);
    EXPECT_FALSE(s.Shown(kSkinPanel));
    EXPECT_FLOAT_EQ(s.Alpha(kHome), 1.0f);

    // Reopened by the skin button: still on the coin tab.
    s.Click(kSkinsButton);
    s.Frame();
    EXPECT_TRUE(s.Get<Engine::Toggle>(kTabCoin)->isOn());
    EXPECT_EQ(s.GridOrder().size(), 11u) << "the coin skins";
    EXPECT_TRUE(s.Shown(kSkinsModel1));
    s.Click(kSkinsClose);
    s.Seconds(0.5);
    EXPECT_FALSE(s.Shown(kSkinPanel));

    // A new home scene starts on the premium tab.
    s.Load("Main");
    // Load does not wait as Arrive does, so the test runs until the new scene has a panel and its
    // buttons accept presses. Panel() is checked first because it can still be null during the
    // change.
    ASSERT_TRUE(s.RunUntil([&] { return s.Panel() && s.Panel()->buttonsLive(); }, 3.0));
    s.Click(kSkinsButton);
    s.Frame();
    EXPECT_TRUE(s.Get<Engine::Toggle>(kTabPremium)->isOn());
    EXPECT_EQ(s.GridOrder().size(), 7u);
}

}  // namespace
