/*
 * Checks the message banner from showing to fade, and that one banner survives scene loads.
 * Messages go in through the AdsManager::showToast hook, whose first call also creates the banner,
 * and the tests then read text and opacity off the shared instance. The timed test steps through
 * hold and fade; the others swap scenes or take the scene loader away.
 */
#include "home/Toast.h"

#include <gtest/gtest.h>

#include "home/HomeFxStage.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneManager.h"

namespace {

class ToastTest : public HomeTest::HomeFxStage {
protected:
    // The banner of the run, made through the hook every video failure uses.
    Toast* ShowThroughAds(const std::string& message) {
        // EXPECT rather than ASSERT, because gtest's fatal checks cannot be used in a function
        // that returns a value. The test carries on after a failure here, so the call below has to
        // check for an empty hook itself.
        EXPECT_TRUE(AdsManager::showToast) << "the registrations in Toast.cpp set the hook";
        if (AdsManager::showToast) AdsManager::showToast(message);
        return Toast::Instance();
    }
    static float BgAlpha(Toast* t) { return t->imgBG->color.a; }
    static float TextAlpha(Toast* t) { return t->txtMessage->color.a; }
};

// The same story at full speed and while the game is paused: the fades run in real time.
class ToastTimingTest : public ToastTest, public ::testing::WithParamInterface<float> {};

TEST_P(ToastTimingTest, ASecondMessageWithinASecondReplacesTheFirstAndStaysFullyVisibleForASecond) {
    Engine::Time::timeScale(GetParam());
    Toast* toast = ShowThroughAds("first");
    ASSERT_NE(toast, nullptr);
    Seconds(0.6);
    ASSERT_EQ(BgAlpha(toast), 1.0f);
    toast->ShowInfo("second");
    EXPECT_EQ(toast->txtMessage->text, "second");

    Seconds(0.95);  // 1.55 s after the first message, whose fade would be over by now
    EXPECT_EQ(BgAlpha(toast), 1.0f);
    EXPECT_EQ(TextAlpha(toast), 1.0f);
    Seconds(0.3);  // into the fade
    EXPECT_GT(BgAlpha(toast), 0.0f);
    EXPECT_LT(BgAlpha(toast), 1.0f);
    // Reaches 0.95 + 0.3 + 0.3 = 1.55 s after the second message, by which time its own fade is
    // over.
    Seconds(0.3);
    EXPECT_EQ(BgAlpha(toast), 0.0f);
    EXPECT_EQ(TextAlpha(toast), 0.0f);
    EXPECT_TRUE(toast->imgBG->gameObject()->activeSelf()) << "the background stays active at opacity 0";
    EXPECT_EQ(toast->txtMessage->text, "second");
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ToastTimingTest, ::testing::Values(1.0f, 0.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // gtest accepts just letters, digits and underscores in these names,
                             // so the printed float could not serve for fractional scales.
                             return info.param == 0.0f ? std::string("Paused") : std::string("Running");
                         });

TEST_F(ToastTest, TheFirstMessageMakesTheBannerFromItsPrefabAndItOutlivesSceneLoadsWhileCopiesGo) {
    ASSERT_TRUE(world.LoadSceneNow("Home", 0, [](Engine::World&, std::string&) { return true; }));
    Toast* toast = ShowThroughAds(AdsManager::kAdsUnavailable);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->txtMessage->text, "Video Ads are unavailable\nat the moment");
    EXPECT_EQ(Toast::Instance(), toast) << "one banner, however often it is asked for";
    Frames(1);
    EXPECT_EQ(toast->gameObject()->scene(), &world.persistentScene());
    EXPECT_FALSE(toast->imgBG->raycastTarget);

    // A scene that brings a banner of its own: the copy removes itself.
    const Engine::SceneLoader* l = loader.get();
    ASSERT_TRUE(world.LoadSceneNow("Other", 1, [l](Engine::World& w, std::string&) {
        l->InstantiatePrefab(w, Toast::kPrefab);
        return true;
    }));
    Frames(1);
    EXPECT_EQ(Toast::Instance(), toast);
    EXPECT_EQ(world.FindObjectsOfType<Toast>(true).size(), 1u);
    ShowThroughAds("again");
    EXPECT_EQ(toast->txtMessage->text, "again");
    EXPECT_EQ(BgAlpha(toast), 1.0f);
}

TEST_F(ToastTest, WithoutASceneLoaderTheMessageIsDroppedWithAnError) {
    // Has to come before the first message: a banner that already existed would be reused and need
    // no loader.
    Engine::SceneManager::Uninstall();
    EXPECT_EQ(ShowThroughAds("lost"), nullptr);
    EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Error, "Toast: no scene loader"));
}

}  // namespace
