// The magnet pickup, and level 2's offer (its controller's freePickOncePerRun): its first
// free magnet and first free life are free once per run of the game, each until it has
// itself been taken.
#include "objects/MagnetItem.h"

#include <gtest/gtest.h>

#include "objects/LiveItem.h"
#include "objects/PickupStage.h"

namespace {

bool Taken(const char* scene, const char* kind) { return FreePickOffers::Taken(scene, kind); }

TEST(MagnetItem, AFreeMagnetGivesEveryStickmanFortySecondsAtOnce) {
    PickupTest::Stage s;
    s.Play("Level 4");
    ASSERT_FALSE(s.Get<MagnetItem>("/MagnetItem")->byAds);
    s.Touch("/StickmanRed", "/MagnetItem");
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "no video, no pause";
    EXPECT_FALSE(s.Active("/MagnetItem"));
    EXPECT_NEAR(s.Manager()->magnetTime, 40.0f, 0.1f);
    EXPECT_FALSE(Taken("Level 4", MagnetItem::kKind)) << "only level 2 keeps the offer";
}

TEST(LevelTwoOffer, AFreeMagnetTakenInLevelTwoAsksForAVideoNextTimeWhileTheLifeStaysFree) {
    PickupTest::Stage s;
    s.Play("Level 2");
    auto* magnet = s.Get<MagnetItem>("/MagnetItem");
    EXPECT_FALSE(magnet->byAds);
    EXPECT_TRUE(s.Active("/MagnetItem/Art/FreeBadge"));
    EXPECT_FALSE(s.Active("/MagnetItem/Art/AdsBadge"));

    s.Touch("/StickmanBlue", "/MagnetItem");
    EXPECT_FALSE(s.Active("/MagnetItem"));
    EXPECT_TRUE(Taken("Level 2", MagnetItem::kKind));
    EXPECT_FALSE(Taken("Level 2", LiveItem::kKind));

    // Level 2 again in the same run: the magnet now costs a video, the life does not.
    s.Play("Level 2");
    magnet = s.Get<MagnetItem>("/MagnetItem");
    auto* live = s.Get<LiveItem>("/LiveItem");
    EXPECT_TRUE(magnet->byAds);
    EXPECT_TRUE(s.Active("/MagnetItem/Art/AdsBadge"));
    EXPECT_FALSE(s.Active("/MagnetItem/Art/FreeBadge"));
    EXPECT_FALSE(live->byAds);
    EXPECT_TRUE(s.Active("/LiveItem/Art/FreeBadge"));

    ASSERT_TRUE(s.WaitForVideo());
    s.Touch("/StickmanBlue", "/MagnetItem");
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(s.log.Has("Firebase LogShowReward CurentLevel 2 MagnetItem"));
    ASSERT_TRUE(s.RunUntil([] { return Engine::Time::timeScale() == 1.0f; }));
    EXPECT_FALSE(s.Active("/MagnetItem")) << "taken with the video";

    const int lives = s.Game()->currentLives;
    s.Touch("/StickmanBlue", "/LiveItem");
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(s.Game()->currentLives, lives + 2);
    EXPECT_TRUE(Taken("Level 2", LiveItem::kKind));

    s.Play("Level 2");
    EXPECT_TRUE(s.Get<LiveItem>("/LiveItem")->byAds);
    EXPECT_TRUE(s.Active("/LiveItem/Art/AdsBadge"));
}

TEST(LevelTwoOffer, AnotherLevelNeitherSetsNorReadsTheFlags) {
    PickupTest::Stage s;
    FreePickOffers::Take("Level 4", MagnetItem::kKind);
    FreePickOffers::Take("Level 2", MagnetItem::kKind);
    s.Play("Level 4");
    auto* magnet = s.Get<MagnetItem>("/MagnetItem");
    EXPECT_FALSE(magnet->byAds) << "level 4 has no once-per-run rule";
    FreePickOffers::Clear();
    s.Touch("/StickmanBlue", "/MagnetItem");
    EXPECT_FALSE(Taken("Level 4", MagnetItem::kKind));
    EXPECT_FALSE(Taken("Level 2", MagnetItem::kKind));
}

// Level 2 played while the stored level is another (every level passed, a start-up
// fallback): its pickups are as their data says and take nothing from the run's offer.
TEST(LevelTwoOffer, LevelTwoPlayedOutOfTurnNeitherSetsNorReadsTheOffer) {
    for (const char* stored : {"Level 1", "Level 5"}) {
        SCOPED_TRACE(stored);
        PickupTest::Stage s;
        FreePickOffers::Take("Level 2", LiveItem::kKind);
        Config::currentScene(stored);
        s.Load("Level 2");
        EXPECT_FALSE(s.Get<LiveItem>("/LiveItem")->byAds);
        EXPECT_TRUE(s.Active("/LiveItem/Art/FreeBadge"));
        s.Touch("/StickmanBlue", "/MagnetItem");
        EXPECT_FALSE(s.Active("/MagnetItem")) << "taken free";
        EXPECT_FALSE(Taken("Level 2", MagnetItem::kKind));

        // Back in turn: the life taken before now costs a video, the magnet is still free.
        s.Play("Level 2");
        EXPECT_TRUE(s.Get<LiveItem>("/LiveItem")->byAds);
        EXPECT_FALSE(s.Get<MagnetItem>("/MagnetItem")->byAds);
    }
}

TEST(LevelTwoOffer, NoFreePickIsTakenWhenTheProgramStarts) {
    // Nothing before the first pickup stage takes one; each stage clears them after it.
    EXPECT_FALSE(Taken("Level 2", MagnetItem::kKind));
    EXPECT_FALSE(Taken("Level 2", LiveItem::kKind));
}

}  // namespace
