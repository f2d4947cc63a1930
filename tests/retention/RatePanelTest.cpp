// The rate prompt of the shipped home screen: when it opens by itself, what it shows, and
// what each end of the store's review flow pays (only a flow that closes without error
// pays on its own; the later button pays only a player who chose to rate), never twice.
#include <gtest/gtest.h>

#include <string>

#include "core/Config.h"
#include "home/HomeStage.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "retention/RatePanel.h"

namespace {

constexpr const char* kRatePanel = "/RatePanel";
constexpr const char* kRateNow = "/RatePanel/Card/RateNow";
constexpr const char* kLater = "/RatePanel/Card/Later";
constexpr const char* kBadge = "/RatePanel/Card/Reward";
using ReviewOutcome = Engine::LocalReviewService::Outcome;

// Home after passing the level before `next`, arrived and settled.
void ArriveAfterPassing(HomeTest::HomeStage& stage, int next) {
    Config::currentScene("Level " + std::to_string(next));
    Config::lastScene("Level " + std::to_string(next - 1));
    stage.Arrive();
    stage.Frame();
}

RatePanel* Prompt(HomeTest::HomeStage& stage) { return stage.Get<RatePanel>(kRatePanel); }

TEST(RatePanelArrival, OpensAfterAPassedLevelEveryTenLevelsUntilRated) {
    struct Case {
        const char* how;
        int next;
        bool passed;
        bool rated;
        bool opens;
    } cases[] = {
        {"next level 16", 16, true, false, true},
        {"next level 26", 26, true, false, true},
        {"next level 15", 15, true, false, false},
        {"next level 17", 17, true, false, false},
        {"back from losing level 16", 16, false, false, false},
        {"already rated", 26, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        HomeTest::HomeStage stage;
        Config::Rated(c.rated);
        Config::currentScene("Level " + std::to_string(c.next));
        Config::lastScene("Level " + std::to_string(c.passed ? c.next - 1 : c.next));
        stage.Arrive();
        stage.Frame();
        EXPECT_EQ(stage.Active(kRatePanel), c.opens);
    }
    // The daily reward, due as well, waits for the next arrival of the run.
    HomeTest::HomeStage stage;
    ArriveAfterPassing(stage, 16);
    EXPECT_TRUE(stage.Active(kRatePanel));
    EXPECT_FALSE(stage.Active("/DailyRewardPanel"));
    EXPECT_FALSE(Config::dailyRewardOpened());
}

TEST(RatePanelShow, FiveLitStarsTheRewardAndLaterAfterTwoSeconds) {
    for (int reward : {1000, 0}) {
        SCOPED_TRACE(reward);
        HomeTest::HomeStage stage;
        Config::RATE_REWARD = reward;
        ArriveAfterPassing(stage, 16);
        ASSERT_TRUE(stage.Active(kRatePanel));
        for (int i = 1; i <= 5; ++i) {
            auto* star = stage.Get<Engine::UIImage>("/RatePanel/Card/Stars/Star" + std::to_string(i));
            ASSERT_NE(star, nullptr);
            EXPECT_EQ(star->spriteName, "home/star_lit") << i;
        }
        EXPECT_EQ(Prompt(stage)->rate, 5);
        EXPECT_EQ(stage.Active(kBadge), reward > 0);
        if (reward > 0) {
            EXPECT_EQ(stage.TextAt("/RatePanel/Card/Reward/Amount"), "+1000");
        }
        stage.Seconds(1.9);
        auto* home = stage.Get<Engine::CanvasGroup>(HomeTest::kHome);
        ASSERT_NE(home, nullptr);
        EXPECT_LT(home->alpha, 0.01f) << "the home screen fades out under the prompt";
        EXPECT_FALSE(stage.Active(kLater));
        stage.Seconds(0.2);
        EXPECT_TRUE(stage.Active(kLater));
    }
}

TEST(RatePanelReview, PaysOnlyWhenTheFlowClosesWithoutError) {
    struct Case {
        const char* how;
        ReviewOutcome outcome;
        bool closesAndPays;
    } cases[] = {
        {"the flow closes", ReviewOutcome::Success, true},
        {"the request fails", ReviewOutcome::RequestError, false},
        {"the launch fails", ReviewOutcome::LaunchError, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        HomeTest::HomeStage stage;
        Config::currentCoins(200);
        ArriveAfterPassing(stage, 16);
        stage.services->review().QueueOutcome(c.outcome);
        stage.Click(kRateNow);
        EXPECT_TRUE(Config::Rated()) << "rated from the press on";
        stage.Seconds(1.0);
        EXPECT_FALSE(Prompt(stage)->reviewing());
        EXPECT_EQ(Config::currentCoins(), c.closesAndPays ? 1200 : 200);
        EXPECT_EQ(stage.Active(kRatePanel), !c.closesAndPays);
        const auto events = stage.Analytics();
        EXPECT_NE(std::find(events.begin(), events.end(), "Rate"), events.end());
        if (c.closesAndPays) {
            EXPECT_TRUE(stage.log.HasFragment("RatePanel: paid 1000 coins"));
            continue;
        }
        // The player did choose to rate: the later button pays and closes.
        stage.Seconds(1.0);
        stage.Click(kLater);
        EXPECT_EQ(Config::currentCoins(), 1200);
        EXPECT_FALSE(stage.Active(kRatePanel));
    }
}

TEST(RatePanelReview, LaterWithoutRatingPaysNothingAndTheRewardIsNeverPaidTwice) {
    {
        HomeTest::HomeStage stage;
        ArriveAfterPassing(stage, 16);
        stage.Seconds(2.1);
        stage.Click(kLater);
        EXPECT_FALSE(stage.Active(kRatePanel));
        EXPECT_EQ(Config::currentCoins(), 0);
        EXPECT_FALSE(Config::Rated());
    }
    // A second press while the flow runs starts no second flow; later pressed before the
    // flow ends pays once, and the flow's close afterwards pays nothing more.
    HomeTest::HomeStage stage([](nlohmann::json&) {}, {}, [](Engine::ServiceSettings& s) { s.reviewLatency = 1.5; });
    ArriveAfterPassing(stage, 16);
    stage.Seconds(2.1);
    stage.Click(kRateNow);
    stage.Click(kRateNow);
    EXPECT_TRUE(Prompt(stage)->reviewing());
    stage.Click(kLater);
    EXPECT_EQ(Config::currentCoins(), 1000);
    stage.Seconds(4.0);
    EXPECT_EQ(Config::currentCoins(), 1000);
    const nlohmann::json review = HomeTest::ReadJson(stage.services->review().file());
    EXPECT_EQ(review["flows"].size(), 1u);
}

}  // namespace
