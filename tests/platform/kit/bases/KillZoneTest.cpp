#include "platform/kit/bases/KillZone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseStage.h"

using namespace KitBaseTest;

namespace {

// A hazard that sends what it touches elsewhere instead of killing it.
class RecordingZone : public KillZone {
public:
    std::vector<GameObject*> touched;
    void OnCollideWith(GameObject* object) override { touched.push_back(object); }
};

class KillZoneTest : public ::testing::Test {
protected:
    KillZoneTest() {
        s.Ground();
        hero = s.Character("Hero", {0.0f, 0.0f});
        hero.health->onDeath.push_back([this] { ++deaths; });
    }
    void Visit(float x, float feet = 0.0f) {
        Place(hero, {x, feet});
        s.Frames(3);
    }

    Stage s;
    Hero hero;
    int deaths = 0;
};

TEST_F(KillZoneTest, ATriggerKillsOnceAndNeverTheDead) {
    TriggerBox(s, "Pit", {3.0f, 0.5f}, {1.0f, 1.0f})->AddComponent<KillZone>();
    // A second collider on the character enters in the same step as its box.
    GameObject* sensor = s.world.CreateGameObject("Feet", &hero.object->transform());
    sensor->transform().localPosition({0.0f, -0.7f, 0.0f});
    sensor->AddComponent<BoxCollider2D>()->size = {0.6f, 0.6f};
    s.Frames(2);
    Visit(3.0f);
    EXPECT_TRUE(hero.health->isDead());
    EXPECT_EQ(hero.character->conditionState.CurrentState, CharacterCondition::Dead);
    EXPECT_EQ(deaths, 1);

    // Dead but still touchable (its collider kept): in and out again, no second death.
    hero.health->disableControllerOnDeath = false;
    hero.health->Revive();
    hero.health->Kill();
    ASSERT_EQ(deaths, 2);
    Visit(-3.0f);
    Visit(3.0f);
    EXPECT_EQ(deaths, 2);
}

struct MaskCase {
    const char* name;
    const char* targetLayer;
    bool killed;
};

class KillZoneMask : public KillZoneTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(KillZoneMask, KillsOnlyItsTargetLayers) {
    auto* zone = TriggerBox(s, "Pit", {3.0f, 0.5f}, {1.0f, 1.0f})->AddComponent<KillZone>();
    zone->targetLayerMask = LayerMask::Of(LayerMask::NameToLayer(GetParam().targetLayer));
    s.Frames(2);
    Visit(3.0f);
    EXPECT_EQ(hero.health->isDead(), GetParam().killed);
}

const MaskCase kMaskCases[] = {
    {"PlayerLayer", "Player", true},
    {"ItemsLayer", "Items", false},
};

INSTANTIATE_TEST_SUITE_P(Layers, KillZoneMask, ::testing::ValuesIn(kMaskCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KillZoneTest, ASolidHazardKillsACharacterThatStandsOnItAndABodyThatFallsOnIt) {
    // Spikes the characters can stand on: the solver never reports a kinematic
    // character against them, the contact check does.
    GameObject* spikes = s.Block("Spikes", {3.0f, 0.5f}, {1.0f, 1.0f});
    auto* zone = spikes->AddComponent<KillZone>();
    zone->targetLayerMask = LayerMask::kEverything;
    // A crate with health, falling from above.
    GameObject* crate = s.Block("Crate", {6.0f, 4.0f}, {0.5f, 0.5f}, "Items");
    crate->AddComponent<Rigidbody2D>();
    auto* crateHealth = crate->AddComponent<Health>();
    GameObject* shelf = s.Block("Shelf", {6.0f, 0.5f}, {1.0f, 1.0f});
    auto* shelfZone = shelf->AddComponent<KillZone>();
    shelfZone->targetLayerMask = LayerMask::Of(LayerMask::NameToLayer("Items"));
    s.Frames(2);
    EXPECT_FALSE(hero.health->isDead()) << "not touching yet";

    Visit(3.0f, 1.0f);
    EXPECT_TRUE(hero.health->isDead());
    EXPECT_EQ(deaths, 1);
    s.Frames(60);
    EXPECT_TRUE(crateHealth->isDead());
}

TEST_F(KillZoneTest, ASubclassReplacesTheKillAndHearsEachTouchOnce) {
    auto* zone = TriggerBox(s, "Water", {3.0f, 0.5f}, {1.0f, 1.0f})->AddComponent<RecordingZone>();
    auto* solid = s.Block("Saw", {-3.0f, 0.5f}, {1.0f, 1.0f})->AddComponent<RecordingZone>();
    s.Frames(2);
    Visit(3.0f);
    Visit(3.2f);
    EXPECT_EQ(zone->touched, std::vector<GameObject*>{hero.object});
    EXPECT_FALSE(hero.health->isDead());

    Visit(-3.0f, 1.0f);  // standing on the saw for a few steps
    s.Frames(10);
    EXPECT_EQ(solid->touched, std::vector<GameObject*>{hero.object});
    Visit(0.0f);
    Visit(-3.0f, 1.0f);
    EXPECT_EQ(solid->touched.size(), 2u) << "a new touch after leaving";
}

}  // namespace
