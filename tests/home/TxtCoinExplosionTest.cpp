/*
 * Wakes a coin label component and checks that its text becomes a plus sign followed by
 * Config::COIN_ITEM.
 */
#include "home/TxtCoinExplosion.h"

#include <gtest/gtest.h>

#include "home/HomeFxStage.h"

namespace {

struct CoinTextCase {
    int coinItem;  // 0: leave the built-in value
    const char* expected;
};

class TxtCoinExplosionTest : public HomeTest::HomeFxStage, public ::testing::WithParamInterface<CoinTextCase> {};

TEST_P(TxtCoinExplosionTest, ShowsTheValueOfOneCoinPickupWhenItWakes) {
    // With 0 the setting is untouched, so expecting +50 also pins the default.
    if (GetParam().coinItem) Config::COIN_ITEM = GetParam().coinItem;
    Engine::GameObject* go = world.CreateGameObject("CoinText");
    auto* label = go->AddComponent<Engine::TextRenderer>();
    label->text = "+0";
    go->AddComponent<TxtCoinExplosion>()->txtCoin = label;
    // The component wakes in this commit, so txtCoin has to be assigned before it.
    world.Commit();
    EXPECT_EQ(label->text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, TxtCoinExplosionTest,
                         ::testing::Values(CoinTextCase{0, "+50"}, CoinTextCase{120, "+120"}));

}  // namespace
