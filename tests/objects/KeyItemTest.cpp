#include "objects/KeyItem.h"

#include <gtest/gtest.h>

#include <functional>

#include "objects/PickupStage.h"
#include "platform/kit/bases/PickableItemEvent.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasUtility.h"
#include "platform/ui/RectTransform.h"

namespace {

// Counts picks and runs `atPick` at the moment of each (just before the item's Pick).
struct PickCount : Engine::PickableItemEventListener {
    PickCount() { KitEventStartListening(); }
    ~PickCount() override { KitEventStopListening(); }
    void OnKitEvent(const Engine::PickableItemEvent&) override {
        ++picks;
        if (atPick) atPick();
    }
    int picks = 0;
    std::function<void()> atPick;
};

// Each key against the stickman it belongs to and the other one.
struct KeyCase {
    const char* key;
    int order;
    const char* owner;
    const char* other;
    const char* icon;
};

class KeyItemTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyItemTest, OnlyItsOwnStickmanTakesItAndTheOrderAndPositionAreReported) {
    const KeyCase& c = GetParam();
    PickupTest::Stage s;
    s.Play("Level 4");
    PickCount events;
    ASSERT_EQ(s.Get<KeyItem>(c.key)->OderPlayerType, c.order);

    s.Touch(c.other, c.key);
    s.Seconds(0.3);
    EXPECT_TRUE(s.Active(c.key)) << "the other stickman leaves it";
    EXPECT_FALSE(s.Manager()->HasKey(0));
    EXPECT_FALSE(s.Manager()->HasKey(1));
    EXPECT_FALSE(s.Active(c.icon));
    EXPECT_EQ(events.picks, 0);

    s.Place(c.other, -9.0f);
    // Where the key is on the HUD when it is picked (the camera follows the blue stickman,
    // so it moves on afterwards). The icon's flight would move the icon on too: hold the
    // tweens to see where it started.
    Engine::Vector2 expected;
    events.atPick = [&] {
        expected = Engine::CanvasUtility::WorldToCanvas(*Engine::Camera::main(), s.Find(c.key)->transform().position(),
                                                        *s.Get<Engine::RectTransform>("/LevelSystems/HUD"), {0.5f, 1.0f});
    };
    s.world->RemoveSystem(&s.tweens);
    s.Touch(c.owner, c.key);
    EXPECT_FALSE(s.Active(c.key));
    EXPECT_TRUE(s.Manager()->HasKey(c.order));
    EXPECT_FALSE(s.Manager()->HasKey(1 - c.order));
    EXPECT_EQ(events.picks, 1);
    ASSERT_TRUE(s.Active(c.icon));
    const Engine::Vector2 start = s.Get<Engine::RectTransform>(c.icon)->anchoredPosition();
    EXPECT_NEAR(start.x, expected.x, 1.0f) << "the icon starts where the key was";
    EXPECT_NEAR(start.y, expected.y, 1.0f);
    s.world->AddSystem(&s.tweens);
}

const KeyCase kKeys[] = {
    {"/KeyRed", 1, "/StickmanRed", "/StickmanBlue", "/LevelSystems/HUD/Key1"},
    {"/KeyBlue", 0, "/StickmanBlue", "/StickmanRed", "/LevelSystems/HUD/Key0"},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyItemTest, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.key + 1); });

}  // namespace
