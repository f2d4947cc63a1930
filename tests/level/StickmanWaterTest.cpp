// The water: which stickman it kills by order, and how it freezes (the ice shown and
// faded in once however often the beam calls, the bubbles stopped, its look by order).
#include "level/StickmanWater.h"

#include <gtest/gtest.h>

#include "StickmanStage.h"
#include "level/StickmanLevelManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

using namespace StickmanTest;

namespace {

// Ground with a pool trigger at x = 3 (1.6 wide, 0.8 high, on the ground), its ice child
// (a sprite) hidden, a bubbling particle child and a particle grandchild, and the game's
// level manager.
struct PoolStage : StickmanStage {
    GameObject* pool = nullptr;
    StickmanWater* water = nullptr;
    GameObject* ice = nullptr;
    SpriteRenderer* iceSprite = nullptr;
    ParticleSystem* bubbles = nullptr;
    ParticleSystem* deep = nullptr;  // not a direct child: left alone

    explicit PoolStage(int oderPlayerType = -1, bool frozen = false) {
        Ground();
        world.CreateGameObject("LevelManager")->AddComponent<StickmanLevelManager>();
        pool = world.CreateGameObject("Pool");
        pool->transform().position({3.0f, 0.0f, 0.0f});
        auto* trigger = pool->AddComponent<BoxCollider2D>();
        trigger->size = {1.6f, 0.8f};
        trigger->offset = {0.0f, 0.4f};
        trigger->isTrigger = true;
        water = pool->AddComponent<StickmanWater>();
        water->OderPlayerType = oderPlayerType;
        water->frozen = frozen;
        ice = world.CreateGameObject("Ice", &pool->transform());
        ice->SetActive(false);
        iceSprite = ice->AddComponent<SpriteRenderer>();
        water->frozenSurface = ice;
        bubbles = world.CreateGameObject("Bubbles", &pool->transform())->AddComponent<ParticleSystem>();
        bubbles->rateOverTime = 6.0f;
        GameObject* holder = world.CreateGameObject("Holder", &pool->transform());
        deep = world.CreateGameObject("Deep", &holder->transform())->AddComponent<ParticleSystem>();
        deep->rateOverTime = 4.0f;
        Frames(2);
    }
};

bool Dead(const Stick& s) { return s.stickman->conditionState.CurrentState == CharacterCondition::Dead; }

}  // namespace

TEST(StickmanWater, KillsTheStickmanOfItsOrderOrEitherWhenMinusOne) {
    struct Case {
        int oderPlayerType;
        int order;
        bool killed;
    } cases[] = {
        {-1, 0, true}, {-1, 1, true}, {0, 0, true}, {0, 1, false}, {1, 0, false}, {1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("water of order " + std::to_string(c.oderPlayerType) + ", stickman " + std::to_string(c.order));
        PoolStage s(c.oderPlayerType);
        Stick hero = s.Stickman("Hero", {0.0f, 0.0f}, CharacterType::Player, c.order);
        s.Frames(3);
        hero.controller->SetTransformPosition({3.0f, 1.0f});
        s.Frames(10);
        EXPECT_EQ(Dead(hero), c.killed);
        if (!c.killed) {
            EXPECT_NEAR(hero.position().y, 1.0f, 0.03f) << "wades through, standing on the bottom";
        }
    }
}

TEST(StickmanWater, FreezingShowsTheIceFadesItInOnceAndStopsTheBubbles) {
    PoolStage s;
    EXPECT_FALSE(s.ice->activeSelf());
    s.water->SetFrozen(true);
    EXPECT_TRUE(s.water->frozen);
    EXPECT_TRUE(s.ice->activeSelf());
    EXPECT_FLOAT_EQ(s.iceSprite->color.a, 0.0f) << "from clear at once";
    EXPECT_FLOAT_EQ(s.bubbles->rateOverTime, 0.0f);
    EXPECT_FLOAT_EQ(s.deep->rateOverTime, 4.0f) << "only the pool's own children";

    // The ice beam calls again every physics step while it hits the pool.
    float previous = 0.0f;
    for (int i = 0; i < 50; ++i) {  // 1 s
        s.water->SetFrozen(true);
        s.Frames(1);
        EXPECT_GE(s.iceSprite->color.a, previous) << "the fade is never restarted, step " << i;
        previous = s.iceSprite->color.a;
    }
    EXPECT_GT(previous, 0.5f);
    EXPECT_LT(previous, 1.0f) << "a 2 s fade";
    s.Seconds(1.05f);
    EXPECT_FLOAT_EQ(s.iceSprite->color.a, 1.0f);

    // Thawed: the ice goes and the bubbles come back.
    s.water->SetFrozen(false);
    EXPECT_FALSE(s.ice->activeSelf());
    EXPECT_FLOAT_EQ(s.bubbles->rateOverTime, 6.0f);
}

TEST(StickmanWater, APoolFrozenInTheLevelDataStartsFrozen) {
    PoolStage s(-1, true);
    EXPECT_TRUE(s.ice->activeSelf());
    EXPECT_FLOAT_EQ(s.iceSprite->color.a, 1.0f);
    EXPECT_FLOAT_EQ(s.bubbles->rateOverTime, 0.0f);
    s.water->SetFrozen(true);
    EXPECT_FLOAT_EQ(s.iceSprite->color.a, 1.0f) << "already frozen: nothing restarts";
}

TEST(StickmanWater, ShowsTheLookOfItsOrder) {
    for (int type : {-1, 0, 1}) {
        SCOPED_TRACE("water of order " + std::to_string(type));
        StickmanStage s;
        GameObject* pool = s.world.CreateGameObject("Pool");
        GameObject* looks[3];
        for (int i = 0; i < 3; ++i) looks[i] = s.world.CreateGameObject("Look" + std::to_string(i), &pool->transform());
        auto* water = pool->AddComponent<StickmanWater>();
        water->OderPlayerType = type;
        for (GameObject* look : looks) water->looks.emplace_back(look);
        s.Frames(1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(looks[i]->activeSelf(), i == type + 1) << "look " << i;
    }
}
