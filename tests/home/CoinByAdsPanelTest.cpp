// Coins for a video, opened by the skin collection when one video would make up the
// price of a random unlock: every watched video pays, again and again while it is open;
// one closed early pays nothing and leaves it open.
#include <gtest/gtest.h>

#include "core/Config.h"
#include "home/SkinStage.h"

namespace {

using namespace HomeTest;
using Outcome = Engine::LocalAdService::ShowOutcome;

constexpr const char* kCoinDialog = "/CoinByAdsPanel";
constexpr const char* kCoinDialogWatch = "/CoinByAdsPanel/Card/WatchAds";

TEST(CoinByAdsPanel, EveryWatchedVideoPaysWhileItStaysOpen) {
    SkinStage s;
    Config::currentCoins(17000);  // 3000 short of the first unlock
    s.Arrive();
    s.Click(kSkinsButton);
    s.Seconds(0.5);
    s.Click(kTabCoin);
    s.Frame();
    s.Click(kUnlockRandom);
    s.Frame();
    ASSERT_TRUE(s.Active(kCoinDialog));
    EXPECT_EQ(s.TextAt("/CoinByAdsPanel/Card/Amount"), "+3000");
    EXPECT_EQ(Config::currentCoins(), 17000) << "nothing taken";

    int expected = 17000;
    for (Outcome outcome : {Outcome::Watched, Outcome::ClosedEarly, Outcome::Watched}) {
        ASSERT_TRUE(s.WaitForVideo());
        s.services->ads().QueueShowOutcome(outcome);
        const int closed = s.log.Count("Rewarded ad dismissed");
        s.Click(kCoinDialogWatch);
        ASSERT_TRUE(s.RunUntil([&] { return s.log.Count("Rewarded ad dismissed") > closed; }, 10.0));
        s.Frames(2);
        if (outcome == Outcome::Watched) expected += 3000;
        EXPECT_EQ(Config::currentCoins(), expected);
        EXPECT_TRUE(s.Active(kCoinDialog));
    }
    EXPECT_EQ(expected, 23000);
    EXPECT_TRUE(s.Active("/Fx/ParticleGold"));
    s.Seconds(1.0);
    EXPECT_EQ(s.TextAt("/CoinByAdsPanel/Wallet/Coins/Count"), "23K") << "the dialog's counter counted up";
    s.Click("/CoinByAdsPanel/Card/Later");
    EXPECT_FALSE(s.Active(kCoinDialog));
}

}  // namespace
