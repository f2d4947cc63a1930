// The offer of one skin for a video, as the home screen opens it: the models in that
// skin, the "No thanks" that waits four seconds, and the video, which unlocks the skin
// only when watched and closes the offer in every case.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Config.h"
#include "home/GetSkinPanel.h"
#include "home/SkinStage.h"
#include "platform/anim/skeleton/SkeletonView.h"

namespace {

using namespace HomeTest;
using Outcome = Engine::LocalAdService::ShowOutcome;

bool IsOneOf(const std::string& name, const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Arrives home with a video ready and the offer of `skin` open.
void Offer(SkinStage& s, int skin) {
    s.Arrive();
    ASSERT_TRUE(s.WaitForVideo());
    s.Panel()->ShowGetSkinPanel(skin);
    s.Frame();
    ASSERT_TRUE(s.Active(kGetSkinPanel));
}

TEST(GetSkinPanel, ShowsTheSkinOnBothModelsAndOffersNoThanksAfterFourSeconds) {
    SkinStage s;
    Offer(s, 9);
    GetSkinPanel* panel = s.Get<GetSkinPanel>(kGetSkinPanel);
    auto* m1 = s.Get<Engine::SkeletonView>(kOfferModel1);
    auto* m2 = s.Get<Engine::SkeletonView>(kOfferModel2);
    EXPECT_EQ(panel->skinId, 9);
    EXPECT_EQ(m1->skin, "9_1");
    EXPECT_EQ(m2->skin, "9_2");
    // A celebration pair, looping.
    const auto& names1 = panel->character1AnimWinNames;
    const auto& names2 = panel->character2AnimWinNames;
    ASSERT_TRUE(IsOneOf(m1->animation, names1)) << m1->animation;
    const size_t k = static_cast<size_t>(std::find(names1.begin(), names1.end(), m1->animation) - names1.begin());
    EXPECT_EQ(m2->animation, names2[k]);
    EXPECT_TRUE(m1->loop);
    s.Seconds(0.5);
    EXPECT_FLOAT_EQ(s.Alpha(kHome), 0.0f) << "the home screen fades out behind the offer";

    EXPECT_FALSE(s.Active(kOfferLater));
    s.Seconds(3.3);  // 3.8 s shown
    EXPECT_FALSE(s.Active(kOfferLater));
    s.Seconds(0.3);
    EXPECT_TRUE(s.Active(kOfferLater));

    s.Click(kOfferLater);
    EXPECT_FALSE(s.Active(kGetSkinPanel));
    EXPECT_FALSE(s.Find(kOfferModel1)->activeSelf());
    EXPECT_EQ(m1->animation, "") << "cleared";
    EXPECT_FALSE(Config::GetUnlockSkin(9));
    s.Seconds(0.5);
    EXPECT_FLOAT_EQ(s.Alpha(kHome), 1.0f);

    // Offered again in the same scene: no new wait, the models celebrate again.
    s.Panel()->ShowGetSkinPanel(10);
    s.Frame();
    EXPECT_TRUE(s.Active(kOfferLater));
    EXPECT_EQ(m1->skin, "10_1");
    EXPECT_TRUE(IsOneOf(m1->animation, names1)) << m1->animation;
    s.Click(kOfferBack);
    EXPECT_FALSE(s.Active(kGetSkinPanel));
}

TEST(GetSkinPanel, TheVideoClosesTheOfferAndOnlyAWatchedOneGivesTheSkin) {
    struct Case {
        const char* how;
        Outcome outcome;
        bool watched;
    } cases[] = {
        {"watched", Outcome::Watched, true},
        {"closed early", Outcome::ClosedEarly, false},
        {"failing to display", Outcome::DisplayFailed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        SkinStage s;
        Offer(s, 12);
        s.services->ads().QueueShowOutcome(c.outcome);
        s.Click(kOfferWatch);
        ASSERT_TRUE(s.RunUntil([&] { return !s.Active(kGetSkinPanel); }, 10.0));
        s.Seconds(1.0);  // whatever else the video reports arrives
        EXPECT_FALSE(s.Active(kGetSkinPanel));
        EXPECT_EQ(Config::GetUnlockSkin(12), c.watched);
        EXPECT_EQ(Config::currentSkin(), c.watched ? 12 : 0);
        if (c.watched) {
            EXPECT_EQ(s.Panel()->currentSkin, 12) << "the carousel shows the new skin";
        }
    }
}

}  // namespace
