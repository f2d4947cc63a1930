// The gifts on the shipped home screen: the deal (two premium cards, then the others),
// the cards turning one after another, videos counted per card and kept across visits,
// taking a skin, a skin got elsewhere meanwhile, and the fresh deal once a set is done.
#include <gtest/gtest.h>

#include <set>

#include "core/Config.h"
#include "home/GiftUIItem.h"
#include "home/GiftsPanel.h"
#include "home/HomeStage.h"

namespace {

using namespace HomeTest;
using Outcome = Engine::LocalAdService::ShowOutcome;

constexpr const char* kGiftsButton = "/Canvas/Home/Bottom/Row/Gifts";
constexpr const char* kGifts = "/GiftsPanel";
constexpr const char* kGiftsClose = "/GiftsPanel/Card/Header/Close";

std::string CardPath(int pos, const std::string& part = "") {
    return "/GiftsPanel/Card/Cards/Gift" + std::to_string(pos) + (part.empty() ? "" : "/Card/" + part);
}

struct GiftStage : HomeStage {
    GiftStage() {
        Config::currentScene("Level 4");
        Config::lastScene("Level 4");
    }
    GiftsPanel* Gifts() const { return Get<GiftsPanel>(kGifts); }
    GiftUIItem* Card(int pos) const { return Gifts()->cards[static_cast<size_t>(pos)].Get(); }
    void Open() {
        Click(kGiftsButton);
        Frame();
        ASSERT_TRUE(Active(kGifts));
    }
    // Opens the panel and waits until every card has turned.
    void OpenRevealed() {
        Open();
        Seconds(2.7);
    }
    int Shown() const {
        int n = 0;
        for (const auto& c : Gifts()->cards) n += c ? 1 : 0;
        return n;
    }
};

TEST(GiftsPanel, AFirstVisitDealsTwoPremiumCardsAndThreeOthersThatTurnOneAfterAnother) {
    GiftStage s;
    s.Arrive();
    s.Open();
    ASSERT_EQ(s.Shown(), 5);
    for (int pos = 0; pos < 5; ++pos) {
        EXPECT_FALSE(s.Card(pos)->faceUp()) << pos;
        EXPECT_EQ(s.Card(pos)->skinData.type == 1, pos < 2) << pos;
    }
    // 0.5 s, then one every 0.4 s; each turn takes 0.5 s, the face shows at its middle.
    const double turns[] = {0.5, 0.9, 1.3, 1.7, 2.1};
    double at = 0.0;
    for (int pos = 0; pos < 5; ++pos) {
        s.Seconds(turns[pos] + 0.3 - at);
        at = turns[pos] + 0.3;
        EXPECT_TRUE(s.Card(pos)->faceUp()) << pos;
        if (pos < 4) {
            EXPECT_FALSE(s.Card(pos + 1)->faceUp()) << pos + 1;
        }
    }
    s.Seconds(0.5);
    const std::vector<int> stored = Config::GetGiftsSkin();
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(std::set<int>(stored.begin(), stored.end()).size(), 5u) << "no skin dealt twice";
    for (int pos = 0; pos < 5; ++pos) EXPECT_EQ(stored[static_cast<size_t>(pos)], s.Card(pos)->skinData.id);
    EXPECT_EQ(s.TextAt(CardPath(0, "Progress/Count")), "0/5") << "premium";
    EXPECT_EQ(s.TextAt(CardPath(2, "Progress/Count")), "0/4");
    EXPECT_TRUE(s.Active(CardPath(2, "Watch")));
    EXPECT_FALSE(s.Active(CardPath(2, "Get")));
}

TEST(GiftsPanel, ATappedCardTurnsAtOnceAndOnlyOnce) {
    GiftStage s;
    s.Arrive();
    s.Open();
    s.Click(CardPath(4, "Back"));  // waits out the tap guard (0.3 s): before any card's own turn
    bool flip = false;
    for (const auto& h : s.sound.Playing()) flip = flip || (h.clip() && h.clip()->name() == "flip");
    EXPECT_TRUE(flip) << "a card turns with its sound";
    s.Seconds(0.3);
    EXPECT_TRUE(s.Card(4)->faceUp());
    EXPECT_FALSE(s.Card(0)->faceUp());
    const int skin = s.Card(4)->skinId;
    EXPECT_EQ(Config::GetGiftsSkin()[4], skin) << "the reveal is stored";
    s.Seconds(2.5);  // its own turn comes and changes nothing
    EXPECT_EQ(s.Card(4)->skinId, skin);
    EXPECT_FALSE(s.Active(CardPath(4, "Back")));
    EXPECT_TRUE(s.Active(CardPath(4, "Watch")));
}

TEST(GiftsPanel, VideosAreCountedPerCardAndKeptAcrossVisitsUntilTheSkinIsTaken) {
    GiftStage s;
    s.Arrive();
    s.OpenRevealed();
    const int skin = s.Card(3)->skinId;
    Config::AddGiftsAdsCount(3);
    Config::AddGiftsAdsCount(3);
    s.Click(kGiftsClose);
    s.Frame();
    ASSERT_TRUE(s.WaitForVideo());
    s.Open();
    s.Frame();
    ASSERT_TRUE(s.Card(3)->faceUp()) << "a revealed card comes back face up";
    EXPECT_EQ(s.Card(3)->skinId, skin);
    EXPECT_EQ(s.TextAt(CardPath(3, "Progress/Count")), "2/4");

    // A video closed early counts nothing; a watched one counts for its card only.
    for (Outcome outcome : {Outcome::ClosedEarly, Outcome::Watched, Outcome::Watched}) {
        s.Seconds(0.5);
        ASSERT_TRUE(s.WaitForVideo());
        s.services->ads().QueueShowOutcome(outcome);
        const int closed = s.log.Count("Rewarded ad dismissed");
        s.Click(CardPath(3, "Watch"));
        ASSERT_TRUE(s.RunUntil([&] { return s.log.Count("Rewarded ad dismissed") > closed; }, 10.0));
        s.Frames(2);
    }
    EXPECT_EQ(Config::GetGiftsAdsCount(), (std::vector<int>{0, 0, 0, 4, 0}));
    EXPECT_EQ(s.TextAt(CardPath(3, "Progress/Count")), "4/4");
    EXPECT_FALSE(s.Active(CardPath(3, "Watch")));
    ASSERT_TRUE(s.Active(CardPath(3, "Get")));

    s.Click(CardPath(3, "Get"));
    EXPECT_TRUE(Config::GetUnlockSkin(skin));
    EXPECT_EQ(Config::currentSkin(), skin) << "the won skin is worn";
    EXPECT_EQ(s.Panel()->currentSkin, skin);
    EXPECT_EQ(Config::GetGiftsGet()[3], 1);
    EXPECT_TRUE(s.Active(CardPath(3, "Owned")));
    s.Seconds(1.0);
    EXPECT_EQ(Config::GetGiftsSkin()[3], skin) << "the other cards are still to win: no new set";
}

TEST(GiftsPanel, ASkinGotElsewhereShowsOwnedAndTheLastTakeDealsANewSet) {
    GiftStage s;
    s.Arrive();
    s.OpenRevealed();
    const std::vector<int> first = Config::GetGiftsSkin();
    // Four of the five skins got elsewhere meanwhile (the daily prize, the collection).
    for (int pos : {0, 1, 2, 3}) Config::SetUnlockSkin(first[static_cast<size_t>(pos)]);
    s.Click(kGiftsClose);
    s.Frame();
    s.Open();
    s.Frame();
    for (int pos : {0, 1, 2, 3}) EXPECT_TRUE(s.Active(CardPath(pos, "Owned"))) << pos;
    EXPECT_FALSE(s.Active(CardPath(4, "Owned")));
    for (int i = 0; i < GiftUIItem::Need(s.Card(4)->skinData); ++i) Config::AddGiftsAdsCount(4);
    s.Gifts()->Init();
    s.Frame();
    s.Click(CardPath(4, "Get"));
    s.Seconds(0.6);
    EXPECT_EQ(Config::GetGiftsSkin(), first) << "the new set waits 0.7 s";
    s.Seconds(0.2);
    EXPECT_EQ(Config::GetGiftsSkin(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Config::GetGiftsGet(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Config::GetGiftsAdsCount(), (std::vector<int>{0, 0, 0, 0, 0}));
    ASSERT_EQ(s.Shown(), 5);
    EXPECT_FALSE(s.Card(0)->faceUp());
    // The replaced cards still counted in the turn order: the first new card waits 2.5 s.
    s.Seconds(2.3);
    EXPECT_FALSE(s.Card(0)->faceUp());
    s.Seconds(0.5);
    EXPECT_TRUE(s.Card(0)->faceUp());
    for (int id : Config::GetGiftsSkin()) EXPECT_FALSE(id != 0 && Config::GetUnlockSkin(id)) << id;
}

TEST(GiftsPanel, TheDealFollowsWhatIsLeftToWin) {
    // Every premium skin owned: five cards of the others.
    {
        GiftStage s;
        for (int id = 1; id <= 6; ++id) Config::SetUnlockSkin(id);
        s.Arrive();
        s.Open();
        ASSERT_EQ(s.Shown(), 5);
        for (int pos = 0; pos < 5; ++pos) EXPECT_NE(s.Card(pos)->skinData.type, 1) << pos;
    }
    // Two skins left in all: two cards, the rest hidden.
    {
        GiftStage s;
        for (int id = 1; id <= 27; ++id)
            if (id != 3 && id != 20) Config::SetUnlockSkin(id);
        s.Arrive();
        s.Open();
        EXPECT_EQ(s.Shown(), 2);
        EXPECT_EQ(s.Card(0)->skinData.id, 3);
        EXPECT_FALSE(s.Card(1));
        EXPECT_EQ(s.Card(2)->skinData.id, 20);
    }
    // Nothing left: no card, and no endless redealing.
    {
        GiftStage s;
        for (int id = 1; id <= 27; ++id) Config::SetUnlockSkin(id);
        s.Arrive();
        s.Open();
        EXPECT_EQ(s.Shown(), 0);
        s.Click(kGiftsClose);
        EXPECT_FALSE(s.Active(kGifts));
    }
}

}  // namespace
