// A stickman's magnet: the sweeps when it is switched on, items entering the area
// later, which items it takes, and its look.
#include "level/StickmanMagneticEnabler.h"

#include <gtest/gtest.h>

#include <vector>

#include "StickmanStage.h"
#include "platform/kit/bases/MagneticItem.h"

using namespace StickmanTest;

namespace {

// Ground, a stickman at x = 0 with its magnet (a 6 x 6 area, switched off) and the
// magnet's look, and coins on the Items layer.
struct MagnetStage : StickmanStage {
    Stick hero;
    GameObject* magnetObject = nullptr;
    GameObject* aura = nullptr;
    StickmanMagneticEnabler* magnet = nullptr;

    MagnetStage() {
        Ground();
        hero = Stickman("Hero", {0.0f, 0.0f});
        magnetObject = world.CreateGameObject("Magnet", &hero.object->transform());
        auto* area = magnetObject->AddComponent<BoxCollider2D>();
        area->size = {6.0f, 6.0f};
        area->isTrigger = true;
        aura = world.CreateGameObject("Aura", &magnetObject->transform());
        magnet = magnetObject->AddComponent<StickmanMagneticEnabler>();
        magnet->magnet = aura;
        magnet->TargetLayerMask = LayerMask::Of(LayerMask::NameToLayer("Items"));
        magnet->enabled(false);
        Frames(2);
    }
    // A coin (a static trigger) at `at`.
    MagneticItem* Coin(Vector2 at, int typeId = 0) {
        GameObject* go = world.CreateGameObject("Coin");
        go->layer(LayerMask::NameToLayer("Items"));
        go->transform().position({at.x, at.y, 0.0f});
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = {0.5f, 0.5f};
        box->isTrigger = true;
        auto* item = go->AddComponent<MagneticItem>();
        item->magneticTypeID = typeId;
        return item;
    }
};

bool Pulled(const MagneticItem* item, const Stick& to) {
    return item->isFollowing() && item->target() == &to.object->transform();
}

}  // namespace

TEST(StickmanMagneticEnabler, SwitchedOnNextToCoinsItPullsAllOfThemWithinHalfASecond) {
    MagnetStage s;
    std::vector<MagneticItem*> near = {s.Coin({2.0f, 1.0f}), s.Coin({-2.5f, 2.5f}), s.Coin({0.5f, 3.8f})};
    MagneticItem* far = s.Coin({5.0f, 1.0f});
    s.Seconds(0.5f);  // they lie in the area long before the magnet comes on: nothing enters later
    EXPECT_FALSE(s.aura->activeSelf());
    for (MagneticItem* coin : near) EXPECT_FALSE(coin->isFollowing()) << "no pull before the pickup";

    s.magnet->enabled(true);
    EXPECT_TRUE(s.aura->activeSelf());
    s.Seconds(0.5f);
    for (MagneticItem* coin : near) EXPECT_TRUE(Pulled(coin, s.hero));
    EXPECT_FALSE(far->isFollowing()) << "outside the area";
    s.Seconds(1.0f);
    for (MagneticItem* coin : near)
        EXPECT_NEAR(Vector2::Distance({coin->transform().position().x, coin->transform().position().y}, {0.0f, 1.0f}),
                    0.0f, 0.01f)
            << "at the stickman";
}

TEST(StickmanMagneticEnabler, ItemsEnteringTheAreaWhileItIsOnAreTakenAndNotAfter) {
    MagnetStage s;
    s.magnet->enabled(true);
    s.Seconds(0.2f);
    MagneticItem* spawned = s.Coin({1.0f, 2.0f});  // appears inside between two sweeps
    s.Seconds(0.1f);
    EXPECT_TRUE(Pulled(spawned, s.hero));

    MagneticItem* ahead = s.Coin({4.5f, 1.0f});  // outside until the stickman walks to it
    s.Seconds(1.0f);                              // every sweep is over
    EXPECT_FALSE(ahead->isFollowing());
    s.hero.controller->SetTransformPosition({2.0f, 1.0f});
    s.Frames(3);
    EXPECT_TRUE(Pulled(ahead, s.hero)) << "it entered the area";

    s.magnet->enabled(false);
    EXPECT_FALSE(s.aura->activeSelf());
    MagneticItem* late = s.Coin({3.0f, 1.0f});
    s.Seconds(1.0f);
    EXPECT_FALSE(late->isFollowing()) << "the magnet is off";
}

TEST(StickmanMagneticEnabler, TakesItemsOfItsTypesAndGivesThemItsSpeedsWhereOverridden) {
    struct Case {
        int itemType;
        std::vector<int> magnetTypes;
        bool pulled;
    } cases[] = {
        {0, {}, true}, {2, {}, false}, {2, {1, 2}, true}, {3, {1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("item type " + std::to_string(c.itemType));
        MagnetStage s;
        s.magnet->MagneticTypeIDs = c.magnetTypes;
        MagneticItem* coin = s.Coin({1.0f, 1.0f}, c.itemType);
        s.Frames(2);
        s.magnet->enabled(true);
        s.Frames(2);
        EXPECT_EQ(coin->isFollowing(), c.pulled);
    }

    MagnetStage s;
    s.magnet->OverrideFollowPositionSpeed = true;
    s.magnet->FollowPositionSpeed = 9.0f;
    s.magnet->FollowAcceleration = 3.0f;  // not overridden: the item keeps its own
    MagneticItem* coin = s.Coin({1.0f, 1.0f});
    coin->followAcceleration = 0.5f;
    s.Frames(2);
    s.magnet->enabled(true);
    EXPECT_FLOAT_EQ(coin->followPositionSpeed, 9.0f);
    EXPECT_FLOAT_EQ(coin->followAcceleration, 0.5f);
}

TEST(StickmanMagneticEnabler, ItsAreaIsNeverALiveTriggerAndNeverPullsTheStickman) {
    MagnetStage s;
    const auto* area = s.magnetObject->GetComponent<BoxCollider2D>();
    EXPECT_FALSE(area->enabled()) << "a live trigger under the stickman would pick and open for it";
    // A mask that takes the players too finds the other stickman's items, never its own body.
    s.magnet->TargetLayerMask = LayerMask::kEverything;
    auto* self = s.hero.object->AddComponent<MagneticItem>();
    s.Frames(1);
    s.magnet->enabled(true);
    s.Frames(2);
    EXPECT_FALSE(self->isFollowing());
}
