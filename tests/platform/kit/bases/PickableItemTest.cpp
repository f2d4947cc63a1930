#include "platform/kit/bases/PickableItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseStage.h"
#include "platform/kit/bases/ItemPicker.h"
#include "platform/kit/bases/PickableItemEvent.h"
#include "platform/kit/feedback/FeedbackPlayer.h"
#include "platform/render/ShapeRenderer.h"

using namespace KitBaseTest;

namespace {

// Counts what the item gives, and what the item looked like when it gave it.
class CountingItem : public PickableItem {
public:
    int picks = 0;
    GameObject* lastPicker = nullptr;
    bool activeDuringPick = false;
    std::vector<std::string>* trace = nullptr;

protected:
    void Pick(GameObject* picker) override {
        ++picks;
        lastPicker = picker;
        activeDuringPick = gameObject()->activeSelf();
        if (trace) trace->push_back("pick");
    }
};

// Waits before it gives (as a pickup behind a rewarded video does), then finishes.
class DeferredItem : public CountingItem {
public:
    bool waiting = false;
    void PickItem(GameObject*) override {
        if (CheckIfPickable()) waiting = true;
    }
    void Finish() {
        waiting = false;
        PickSuccess();
    }
};

// Allows only the item it names.
class OnlyThisItem : public ItemPicker {
public:
    PickableItem* allowed = nullptr;
    bool CanPick(PickableItem* item) override { return item == allowed; }
};

struct PickLog : PickableItemEventListener {
    PickLog() { KitEventStartListening(); }
    ~PickLog() override { KitEventStopListening(); }
    void OnKitEvent(const PickableItemEvent& e) override {
        items.push_back(e.pickedItem);
        pickers.push_back(e.picker);
        if (trace) trace->push_back("event");
    }
    std::vector<PickableItem*> items;
    std::vector<GameObject*> pickers;
    std::vector<std::string>* trace = nullptr;
};

// A character at x = 0 on the ground and items whose 1 × 1 triggers sit at feet level.
class PickableItemTest : public ::testing::Test {
protected:
    PickableItemTest() {
        s.Ground();
        hero = s.Character("Hero", {0.0f, 0.0f});
    }
    template <typename T = CountingItem>
    T* Item(const std::string& name, float x) {
        GameObject* go = TriggerBox(s, name, {x, 0.5f}, {1.0f, 1.0f});
        go->AddComponent<ShapeRenderer>()->points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}};
        return go->AddComponent<T>();
    }
    void Visit(float x) {
        Place(hero, {x, 0.0f});
        s.Frames(3);
    }

    Stage s;
    Hero hero;
};

TEST_F(PickableItemTest, ACharacterPicksItOnceWithEffectsThenEventThenPickThenOff) {
    CountingItem* item = Item("Coin", 3.0f);
    GameObject* fxObject = s.world.CreateGameObject("Fx");
    GameObject* punched = s.world.CreateGameObject("Punched");
    auto* fx = fxObject->AddComponent<FeedbackPlayer>();
    Feedback punch;
    punch.kind = FeedbackKind::ScalePunch;
    punch.target = punched;
    punch.duration = 0.5f;
    fx->feedbacks.push_back(punch);
    item->pickFeedbacks = fx;
    std::vector<std::string> trace;
    item->trace = &trace;
    PickLog log;
    log.trace = &trace;
    s.Frames(3);
    ASSERT_EQ(item->picks, 0);

    Visit(3.0f);
    EXPECT_EQ(item->picks, 1);
    EXPECT_EQ(item->lastPicker, hero.object);
    EXPECT_EQ(item->character(), hero.character);
    EXPECT_TRUE(item->activeDuringPick) << "the object goes off after Pick";
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(trace, (std::vector<std::string>{"event", "pick"}));
    ASSERT_EQ(log.items.size(), 1u);
    EXPECT_EQ(log.items[0], item);
    EXPECT_EQ(log.pickers[0], hero.object);

    Visit(-3.0f);
    Visit(3.0f);
    EXPECT_EQ(item->picks, 1);
    EXPECT_EQ(log.items.size(), 1u);
}

// The disable options, applied in order: the whole object, else the collider and then
// the renderer. Whatever is left on decides whether a second visit picks again.
struct DisableCase {
    const char* name;
    bool object, collider, renderer;
    bool activeAfter, colliderAfter, rendererAfter;
    int picksAfterSecondVisit;
};

class PickableItemDisable : public PickableItemTest, public ::testing::WithParamInterface<DisableCase> {};

TEST_P(PickableItemDisable, AppliesTheOptionsInOrder) {
    const DisableCase& c = GetParam();
    CountingItem* item = Item("Coin", 3.0f);
    item->disableObjectOnPick = c.object;
    item->disableColliderOnPick = c.collider;
    item->disableRendererOnPick = c.renderer;
    s.Frames(2);

    Visit(3.0f);
    ASSERT_EQ(item->picks, 1);
    EXPECT_EQ(item->gameObject()->activeSelf(), c.activeAfter);
    EXPECT_EQ(item->GetComponent<BoxCollider2D>()->enabled(), c.colliderAfter);
    EXPECT_EQ(item->GetComponent<ShapeRenderer>()->enabled(), c.rendererAfter);

    Visit(-3.0f);
    Visit(3.0f);
    EXPECT_EQ(item->picks, c.picksAfterSecondVisit);
}

const DisableCase kDisableCases[] = {
    {"ObjectOnly", true, false, false, false, true, true, 1},
    {"ObjectAndNothingElse", true, true, true, false, true, true, 1},
    {"Collider", false, true, false, true, false, true, 1},
    {"Renderer", false, false, true, true, true, false, 2},
    {"ColliderThenRenderer", false, true, true, true, false, false, 1},
    {"None", false, false, false, true, true, true, 2},
};

INSTANTIATE_TEST_SUITE_P(Options, PickableItemDisable, ::testing::ValuesIn(kDisableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickableItemTest, OnlyCharactersPickAndTwoCollidersOfOneCharacterPickOnce) {
    CountingItem* item = Item("Coin", 3.0f);
    item->disableObjectOnPick = false;
    item->disableRendererOnPick = true;  // stays in play: a second pick would show
    // A crate falls through the item: not a character.
    GameObject* crate = s.Block("Crate", {3.0f, 3.0f}, {0.5f, 0.5f});
    crate->AddComponent<Rigidbody2D>();
    s.Frames(60);
    ASSERT_LT(crate->transform().position().y, 0.6f) << "the crate came down through the item";
    EXPECT_EQ(item->picks, 0);
    EXPECT_EQ(item->character(), nullptr);
    s.world.Destroy(crate);

    // A second collider on the character (a sensor at its feet) enters with its box.
    GameObject* sensor = s.world.CreateGameObject("Feet", &hero.object->transform());
    sensor->transform().localPosition({0.0f, -0.7f, 0.0f});
    sensor->AddComponent<BoxCollider2D>()->size = {0.6f, 0.6f};
    s.Frames(1);
    Visit(3.0f);  // both enter in the same step
    EXPECT_EQ(item->picks, 1);
    Visit(3.2f);  // moving about inside with both
    EXPECT_EQ(item->picks, 1);
}

TEST_F(PickableItemTest, AnItemPickerCanForbidIt) {
    // On the item's own object: found by itself.
    CountingItem* locked = Item("Locked", 3.0f);
    locked->gameObject()->AddComponent<ItemPicker>()->allowPicking = false;
    // A picker elsewhere, named by the items, that allows one of them.
    GameObject* rules = s.world.CreateGameObject("Rules");
    auto* onlyB = rules->AddComponent<OnlyThisItem>();
    CountingItem* a = Item("A", 6.0f);
    CountingItem* b = Item("B", 9.0f);
    a->itemPicker = onlyB;
    b->itemPicker = onlyB;
    onlyB->allowed = b;
    s.Frames(2);

    Visit(3.0f);
    Visit(6.0f);
    Visit(9.0f);
    EXPECT_EQ(locked->picks, 0);
    EXPECT_TRUE(locked->gameObject()->activeSelf());
    EXPECT_EQ(locked->character(), hero.character) << "the test stored the character before the picker said no";
    EXPECT_EQ(a->picks, 0);
    EXPECT_EQ(b->picks, 1);
}

TEST_F(PickableItemTest, ADeferredPickRunsTheStepsWhenItFinishes) {
    auto* item = Item<DeferredItem>("Magnet", 3.0f);
    PickLog log;
    s.Frames(2);
    Visit(3.0f);
    ASSERT_TRUE(item->waiting);
    EXPECT_EQ(item->picks, 0);
    EXPECT_TRUE(log.items.empty());
    EXPECT_TRUE(item->gameObject()->activeSelf());

    Visit(-3.0f);  // the character walks off while the video plays
    item->Finish();
    EXPECT_EQ(item->picks, 1);
    EXPECT_EQ(item->lastPicker, hero.object);
    ASSERT_EQ(log.items.size(), 1u);
    EXPECT_FALSE(item->gameObject()->activeSelf());
}

}  // namespace
