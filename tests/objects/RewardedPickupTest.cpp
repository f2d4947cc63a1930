// The pickups that may cost a rewarded video (life, magnet, skin): the pause while the
// video is up, what a watched, a closed and a failed video give, and callbacks that come
// back to a level that is gone.
#include "objects/RewardedPickableItem.h"

#include <gtest/gtest.h>

#include <functional>

#include "level/StickmanSkin.h"
#include "objects/LiveItem.h"
#include "objects/MagnetItem.h"
#include "objects/PickupStage.h"
#include "objects/SkinItem.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/kit/character/InputManager.h"

namespace {

using Engine::LocalAdService;
using State = AdsManager::ADS_CALLBACK_STATE;

// Counts TogglePause events.
struct ToggleCount : Engine::EngineEventListener {
    // Listens from construction to destruction, so a test creates it just before the step whose
    // events it wants to count.
    ToggleCount() { EventStartListening(); }
    ~ToggleCount() override { EventStopListening(); }
    // The comparison adds 1 for a TogglePause and 0 for other events.
    void OnEngineEvent(const Engine::EngineEvent& e) override { toggles += e.type == Engine::EngineEventType::TogglePause; }
    int toggles = 0;
};

// Takes the path of the stickman's root and reads the skin name from the skeleton on its Model
// child. Neither lookup is checked, so both must exist.
std::string SkinOf(PickupTest::Stage& s, const std::string& stickman) {
    return s.Find(stickman + "/Model")->GetComponent<Engine::SkeletonAnimation>()->initialSkinName;
}

// One pickup that can cost a video: its path in the scene, the placement name expected in the log
// (also used as the test's name), and a check of its gain.
struct VideoCase {
    const char* item;
    const char* placement;
    // Whether the item's gain has been given.
    std::function<bool(PickupTest::Stage&, RewardedPickableItem&)> gained;
};

class RewardedPickup : public ::testing::TestWithParam<VideoCase> {
protected:
    // The level must be loaded before its item can be looked up. The item is then made to cost a
    // video whatever the scene says, since this level's magnet is placed as free.
    void SetUp() override {
        s.Play("Level 4");
        ASSERT_TRUE(s.WaitForVideo());
        item = s.Get<RewardedPickableItem>(GetParam().item);
        ASSERT_NE(item, nullptr);
        item->byAds = true;
        input = s.Get<Engine::InputManager>("/LevelSystems");
    }
    // The stickman walks into the item.
    void Touch() {
        // Touch places the stickman directly, so this input is not what gets it there. It gives
        // the tests a nonzero value that the pause must bring back to 0.
        input->SetHorizontalMovement(1.0f);
        s.Touch("/StickmanBlue", GetParam().item);
    }
    PickupTest::Stage s;
    // Points into the loaded scene, as does the input below, so both hold only until another level
    // is loaded.
    RewardedPickableItem* item = nullptr;
    Engine::InputManager* input = nullptr;
};

TEST_P(RewardedPickup, AWatchedVideoPausesTheLevelUntilItClosesAndThenGives) {
    const VideoCase& c = GetParam();
    // Kept to show that the magnet and the skin leave the lives alone.
    const int lives = s.Game()->currentLives;
    Touch();
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "paused on touch";
    EXPECT_TRUE(s.Game()->paused);
    EXPECT_EQ(input->horizontal(), 0.0f) << "the stickman stops walking";
    EXPECT_TRUE(item->waitingForVideo());
    EXPECT_TRUE(s.log.Has(std::string("Firebase LogShowReward CurentLevel 4 ") + c.placement));
    EXPECT_FALSE(c.gained(s, *item));

    ASSERT_TRUE(s.RunUntil([] { return Engine::Time::timeScale() == 1.0f; }));
    EXPECT_FALSE(s.Game()->paused);
    EXPECT_TRUE(c.gained(s, *item));
    EXPECT_FALSE(s.Active(c.item));
    // The life pickup is left out because lives are exactly what it gives.
    if (std::string(c.item) != "/LiveItem") {
        EXPECT_EQ(s.Game()->currentLives, lives);
    }
}

TEST_P(RewardedPickup, AVideoClosedEarlyResumesGivesNothingAndIsOfferedAgain) {
    const VideoCase& c = GetParam();
    // Queued before the touch, because the touch shows the video. It is used up by that one
    // showing, so the second touch below gets a video watched to its end.
    s.services->ads().QueueShowOutcome(LocalAdService::ShowOutcome::ClosedEarly);
    Touch();
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(s.RunUntil([] { return Engine::Time::timeScale() == 1.0f; }));
    EXPECT_FALSE(s.Game()->paused);
    EXPECT_FALSE(c.gained(s, *item));
    EXPECT_TRUE(s.Active(c.item)) << "still in the level, its trigger on";
    EXPECT_FALSE(item->waitingForVideo());

    // Standing in it offers nothing more; leaving and coming back offers it again.
    s.Seconds(0.5);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    s.Place("/StickmanBlue", -8.0f);
    // The first video has been used, so another must be loaded before the stickman comes back.
    ASSERT_TRUE(s.WaitForVideo());
    Touch();
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(s.RunUntil([] { return Engine::Time::timeScale() == 1.0f; }));
    EXPECT_TRUE(c.gained(s, *item));
}

TEST_P(RewardedPickup, AVideoThatFailsToShowResumesTheLevelAndGivesNothing) {
    const VideoCase& c = GetParam();
    s.services->ads().QueueShowOutcome(LocalAdService::ShowOutcome::DisplayFailed);
    ToggleCount toggles;
    Touch();
    ASSERT_TRUE(s.RunUntil([] { return Engine::Time::timeScale() == 1.0f; }, 2.0));
    // One toggle pauses and the next resumes, so an odd count would leave the level paused.
    EXPECT_EQ(toggles.toggles, 2) << "paused and resumed once each";
    EXPECT_FALSE(c.gained(s, *item));
    EXPECT_TRUE(s.Active(c.item));
}

// The life check expects 4 because this level's item adds 1 to the 3 lives the player starts with.
// The magnet gives 40 seconds that then run down, so the check asks only for more than 30.
const VideoCase kVideos[] = {
    {"/LiveItem", "LiveItem", [](PickupTest::Stage& s, RewardedPickableItem&) { return s.Game()->currentLives == 4; }},
    {"/MagnetItem", "MagnetItem", [](PickupTest::Stage& s, RewardedPickableItem&) { return s.Manager()->magnetTime > 30.0f; }},
    {"/SkinItem", "SkinItem",
     [](PickupTest::Stage& s, RewardedPickableItem& item) {
         // The cast holds because this row's path names a SkinItem. Both stickmen must wear the
         // same skin, each in its own variant: for skin 5, "5_1" on the blue one and "5_2" on the
         // red one.
         const int id = static_cast<SkinItem&>(item).skinId;
         return SkinOf(s, "/StickmanBlue") == StickmanSkin::SkinName(id, 0) &&
                SkinOf(s, "/StickmanRed") == StickmanSkin::SkinName(id, 1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Items, RewardedPickup, ::testing::ValuesIn(kVideos),
                         [](const auto& info) { return std::string(info.param.placement); });

TEST(RewardedPickupCallbacks, WithNoVideoLoadedTheLevelGoesOnAtOnceWithTheToast) {
    PickupTest::Stage s;
    s.Play("Level 4");
    // WaitForVideo is left out on purpose, and this makes sure that no video has been loaded by
    // the time of the touch.
    ASSERT_FALSE(AdsManager::Instance()->IsRewardAd_Loaded()) << "the services are not up yet";
    ToggleCount toggles;
    const int lives = s.Game()->currentLives;
    s.Touch("/StickmanBlue", "/LiveItem");
    // Both toggles have already happened when Touch returns, so there is nothing to wait for as in
    // the tests with a video.
    EXPECT_EQ(toggles.toggles, 2);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(s.Game()->paused);
    EXPECT_EQ(s.toasts, (std::vector<std::string>{AdsManager::kAdsUnavailable}));
    EXPECT_EQ(s.Game()->currentLives, lives);
    EXPECT_TRUE(s.Active("/LiveItem"));
}

TEST(RewardedPickupCallbacks, CallbacksArrivingAfterTheLevelIsGoneDoNothing) {
    PickupTest::Stage s;
    s.Play("Level 4");
    ASSERT_TRUE(s.WaitForVideo());
    // Keeps the video from ending by itself, so the test decides when the callbacks arrive.
    s.services->ads().QueueShowOutcome(LocalAdService::ShowOutcome::Interactive);
    s.Touch("/StickmanBlue", "/LiveItem");
    ASSERT_EQ(Engine::Time::timeScale(), 0.0f);
    AdsManager* ads = AdsManager::Instance();
    // Both callbacks are copied before the next load, so the test can still call the old level's
    // pair whatever the manager holds by then.
    const AdsManager::RewardCallback reward = ads->RewardAd_CallBack;
    const AdsManager::ClosedCallback closed = ads->ClosedAd_CallBack;

    // Another level replaces this one while the video is up.
    s.Play("Level 2");
    // The old level's pause is still in force and its callbacks have not run, so the clock is set
    // going by hand. The counter is created after this and sees only what the late callbacks
    // cause.
    Engine::Time::timeScale(1.0f);
    const int lives = s.Game()->currentLives;
    ToggleCount toggles;
    reward(State::SUCCESS);
    closed();
    s.Frames(2);
    EXPECT_EQ(s.Game()->currentLives, lives);
    EXPECT_FALSE(s.Game()->paused);
    EXPECT_EQ(toggles.toggles, 0);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST(RewardedPickupCallbacks, AnItemRemovedDuringItsVideoStillLetsTheLevelResume) {
    PickupTest::Stage s;
    s.Play("Level 4");
    ASSERT_TRUE(s.WaitForVideo());
    s.Touch("/StickmanBlue", "/LiveItem");
    ASSERT_EQ(Engine::Time::timeScale(), 0.0f);
    // Destroyed while its video is up. The level must still resume, so resuming cannot depend on
    // the item being alive; the lives stay as they were because nothing is left to give them.
    s.world->Destroy(s.Find("/LiveItem"));
    const int lives = s.Game()->currentLives;
    ASSERT_TRUE(s.RunUntil([] { return Engine::Time::timeScale() == 1.0f; }));
    EXPECT_FALSE(s.Game()->paused);
    EXPECT_EQ(s.Game()->currentLives, lives);
}

}  // namespace
