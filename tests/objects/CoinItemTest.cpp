#include "objects/CoinItem.h"

#include <gtest/gtest.h>

#include "objects/PickupStage.h"
#include "platform/kit/bases/MagneticItem.h"
#include "platform/physics/LayerMask.h"

namespace {

TEST(CoinItem, EachCoinAddsTheCurrentCoinValueToTheAttemptsPoints) {
    PickupTest::Stage s;
    Config::COIN_ITEM = 7;  // as the remote configuration may set it
    s.Play("Level 4");
    ASSERT_EQ(s.Game()->points, 0);

    // Between the two coins: the stickman's box overlaps both.
    const float between = (s.Find("/Coin1")->transform().position().x + s.Find("/Coin2")->transform().position().x) / 2;
    s.Place("/StickmanBlue", between);
    EXPECT_EQ(s.Game()->points, 2 * 7);
    EXPECT_FALSE(s.Active("/Coin1"));
    EXPECT_FALSE(s.Active("/Coin2"));

    // Gone for this attempt: coming back takes nothing more.
    s.Place("/StickmanBlue", -8.0f);
    s.Place("/StickmanBlue", between);
    EXPECT_EQ(s.Game()->points, 2 * 7);
}

TEST(CoinItem, AMagnetPullsItToTheStickmanWhichThenTakesIt) {
    PickupTest::Stage s;
    s.Play("Level 4");
    Engine::GameObject* coin = s.Find("/Coin2");
    EXPECT_EQ(coin->layer(), Engine::LayerMask::NameToLayer("Items")) << "the layer the magnet's area looks on";
    auto* magnetic = coin->GetComponent<Engine::MagneticItem>();
    ASSERT_NE(magnetic, nullptr);

    // What a stickman's magnet does with a coin in its area.
    magnetic->SetTarget(&s.Find("/StickmanBlue")->transform());
    magnetic->StartFollowing();
    ASSERT_TRUE(s.RunUntil([&] { return !coin->activeInHierarchy(); }, 3.0));
    EXPECT_EQ(s.Game()->points, Config::COIN_ITEM);
    EXPECT_TRUE(s.Active("/Coin1")) << "only the pulled coin";
}

}  // namespace
