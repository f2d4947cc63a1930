// Lives stay within 0..maximumLives and the containers show them; points change through
// methods and events without counting twice; TogglePause alternates Pause and UnPause
// with the pause screen; points of entry outlive a scene.
#include "platform/kit/managers/GameManager.h"

#include <gtest/gtest.h>

#include <climits>

#include <functional>

#include "platform/input/InputTestSupport.h"
#include "platform/kit/gui/GUIManager.h"
#include "platform/kit/managers/KitLevelStage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

using namespace Engine;

namespace {

// Listening lasts as long as the object: a test hears only what is raised after it declares the
// log, and the destructor unregisters it even when a failed ASSERT leaves the test early.
struct PointsLog : PointsEventListener {
    PointsLog() { KitEventStartListening(); }
    ~PointsLog() override { KitEventStopListening(); }
    void OnKitEvent(const PointsEvent& e) override { heard.push_back(e); }
    std::vector<PointsEvent> heard;
};

// GoogleTest builds a new fixture for each test, so lives, points and the paused flag start fresh
// every time.
class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = stage.world->CreateGameObject("GameManager")->AddComponent<GameManager>();
        stage.world->Commit();
    }
    KitLevelTest::Stage stage;
    GameManager* game = nullptr;
};

TEST_F(GameManagerTest, LivesStayBetweenZeroAndTheMaximum) {
    struct Case {
        const char* what;
        int maximum, current;
        std::function<void(GameManager&)> act;
        int expectMaximum, expectCurrent;
    };
    // Each row gives the starting maximum and current lives, one action, and both values after it.
    // Gaining 5 from 2 of 3 would make 7 and is cut to 3; AddLives(-2, false) lowers the maximum
    // from 3 to 1 and pulls the current 3 down with it.
    const Case cases[] = {
        {"lose one", 3, 2, [](GameManager& g) { g.LoseLife(); }, 3, 1},
        {"lose at zero", 3, 0, [](GameManager& g) { g.LoseLife(); }, 3, 0},
        {"lose twice from one", 3, 1, [](GameManager& g) { g.LoseLife(); g.LoseLife(); }, 3, 0},
        {"lives not counted", 0, 0, [](GameManager& g) { g.LoseLife(); }, 0, 0},
        {"gain past the maximum", 3, 2, [](GameManager& g) { g.GainLives(5); }, 3, 3},
        {"gain a negative", 3, 2, [](GameManager& g) { g.GainLives(-4); }, 3, 2},
        {"add lives and current", 3, 3, [](GameManager& g) { g.AddLives(2, true); }, 5, 5},
        {"add lives only", 3, 3, [](GameManager& g) { g.AddLives(2, false); }, 5, 3},
        {"remove lives clamps current", 3, 3, [](GameManager& g) { g.AddLives(-2, false); }, 1, 1},
        // Counts near the int range hold there instead of wrapping to a negative.
        {"gain at the top", INT_MAX, INT_MAX - 1, [](GameManager& g) { g.GainLives(INT_MAX); }, INT_MAX, INT_MAX},
        {"add at the top", INT_MAX - 1, INT_MAX - 1, [](GameManager& g) { g.AddLives(5, true); }, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        // All rows share one manager, so both fields are overwritten before the action and no row
        // depends on the one before.
        game->maximumLives = c.maximum;
        game->currentLives = c.current;
        c.act(*game);
        EXPECT_EQ(game->maximumLives, c.expectMaximum) << c.what;
        EXPECT_EQ(game->currentLives, c.expectCurrent) << c.what;
    }
}

TEST_F(GameManagerTest, ContainersShowTheLivesLeft) {
    std::vector<UIImage*> images;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = stage.world->CreateGameObject("Life " + std::to_string(i));
        go->AddComponent<RectTransform>();
        images.push_back(go->AddComponent<UIImage>());
        game->lifeContainers.emplace_back(images.back());
    }
    game->maximumLives = 3;
    game->SetLives(3);
    // Two lives are left, so the containers at index 0 and 1 stay on. With no sprites set, the one
    // at index 2 is switched off.
    game->LoseLife();
    EXPECT_TRUE(images[0]->enabled());
    EXPECT_TRUE(images[1]->enabled());
    EXPECT_FALSE(images[2]->enabled());

    // With sprites the containers stay shown and swap pictures.
    game->lifeFullSprite = "life_full";
    game->lifeEmptySprite = "life_empty";
    // From 2 lives to 1: index 0 is full, 1 and 2 are empty. The container at index 2 was disabled
    // by the earlier loss, so this update also has to enable it again.
    game->LoseLife();
    EXPECT_EQ(images[0]->spriteName, "life_full");
    EXPECT_EQ(images[1]->spriteName, "life_empty");
    EXPECT_TRUE(images[2]->enabled());

    // A level controller writing the field directly is shown by the next frame.
    game->currentLives = 3;
    // No method runs on a direct write, so the container at index 2 keeps its empty picture until
    // this frame.
    stage.Frame();
    EXPECT_EQ(images[2]->spriteName, "life_full");
}

TEST_F(GameManagerTest, PointsChangeOnceWhetherByMethodOrByEvent) {
    PointsLog log;
    game->AddPoints(5);
    game->AddPoints(3);
    // Were the manager to apply the events it raises itself, each add would count twice and give
    // 16.
    EXPECT_EQ(game->points, 8) << "its own event is not applied a second time";
    ASSERT_EQ(log.heard.size(), 2u);
    EXPECT_EQ(log.heard[1].pointsType, PointsMethods::Add);
    EXPECT_EQ(log.heard[1].points, 3);

    // The total is checked with no frame in between: the manager has to apply the event during the
    // Trigger call.
    PointsEvent::Trigger(PointsMethods::Add, 10);  // a pickup
    EXPECT_EQ(game->points, 18);
    PointsEvent::Trigger(PointsMethods::Set, 0);   // a respawn loses the attempt's coins
    EXPECT_EQ(game->points, 0);

    game->SetPoints(7);
    EXPECT_EQ(game->points, 7);
    EXPECT_EQ(log.heard.back().pointsType, PointsMethods::Set);
    // Two AddPoints, two outside triggers and one SetPoints: each change is announced exactly
    // once.
    EXPECT_EQ(log.heard.size(), 5u);

    game->enabled(false);  // a disabled manager ignores the bus
    PointsEvent::Trigger(PointsMethods::Add, 1);
    EXPECT_EQ(game->points, 7);

    // A coin worth INT_MAX (a remote value) holds the points at the top, never wraps.
    game->enabled(true);
    // The first add starts from 7 and already passes the int range; the second starts from INT_MAX
    // itself. Both have to stop at the top.
    PointsEvent::Trigger(PointsMethods::Add, INT_MAX);
    PointsEvent::Trigger(PointsMethods::Add, INT_MAX);
    EXPECT_EQ(game->points, INT_MAX);
}

TEST_F(GameManagerTest, TogglePauseAlternatesPauseAndUnPauseWithThePauseScreen) {
    GameObject* screen = stage.world->CreateGameObject("PauseScreen");
    screen->SetActive(false);
    auto* gui = stage.world->CreateGameObject("GUI")->AddComponent<GUIManager>();
    gui->pauseScreen = screen;
    stage.world->Commit();

    KitLevelTest::EventLog log;
    EngineEvent::Trigger(EngineEventType::TogglePause);
    EXPECT_TRUE(game->paused);
    EXPECT_TRUE(screen->activeSelf());
    EngineEvent::Trigger(EngineEventType::TogglePause);
    EXPECT_FALSE(game->paused);
    EXPECT_FALSE(screen->activeSelf());
    // The third toggle leaves the game paused, so the UnPause raised further down has something to
    // undo.
    EngineEvent::Trigger(EngineEventType::TogglePause);
    using T = EngineEventType;
    // The log also holds the toggles themselves, so they are filtered out. The paused flag alone
    // would not reveal an answer raised twice; the exact sequence does.
    std::vector<T> answers;
    for (T t : log.heard)
        if (t != T::TogglePause) answers.push_back(t);
    EXPECT_EQ(answers, (std::vector<T>{T::Pause, T::UnPause, T::Pause})) << "one answer per toggle";

    // The level's loading step raises UnPause itself: the manager follows and hides the screen.
    EngineEvent::Trigger(EngineEventType::UnPause);
    EXPECT_FALSE(game->paused);
    EXPECT_FALSE(screen->activeSelf());
    // Had the manager missed the outside UnPause, it would still count as paused and this toggle
    // would unpause instead.
    EngineEvent::Trigger(EngineEventType::TogglePause);
    EXPECT_TRUE(game->paused) << "the next toggle pauses again";
}

TEST_F(GameManagerTest, ThePauseKeyTogglesPauseOncePerPress) {
    KitLevelTest::EventLog log;
    stage.input.HandleEvent(InputTest::Key(SDL_SCANCODE_ESCAPE, true));
    stage.Frame();
    stage.Frame();  // still held: no second toggle
    EXPECT_TRUE(game->paused);
    // The release gets a frame of its own, so that the next key down counts as a new press and not
    // as the same hold.
    stage.input.HandleEvent(InputTest::Key(SDL_SCANCODE_ESCAPE, false));
    stage.Frame();
    stage.input.HandleEvent(InputTest::Key(SDL_SCANCODE_ESCAPE, true));
    stage.Frame();
    EXPECT_FALSE(game->paused);
    EXPECT_EQ(log.Count(EngineEventType::TogglePause), 2);

    game->pauseWithPauseAction = false;
    // The key is still down from the second press. It is released first so that a real new press
    // follows; otherwise a count that stays at 2 would prove nothing.
    stage.input.HandleEvent(InputTest::Key(SDL_SCANCODE_ESCAPE, false));
    stage.Frame();
    stage.input.HandleEvent(InputTest::Key(SDL_SCANCODE_ESCAPE, true));
    stage.Frame();
    EXPECT_EQ(log.Count(EngineEventType::TogglePause), 2);
}

TEST(GameManagerPointsOfEntry, KeptPerSceneAcrossWorlds) {
    // The entries are static and outlive any fixture, so the test clears them before it starts and
    // again at the end, whatever order the tests run in.
    GameManager::ClearPointsOfEntry();
    GameManager::StorePointsOfEntry("Level 2", 1, FacingDirection::Left);
    GameManager::StorePointsOfEntry("Level 3", 0, FacingDirection::Right);
    GameManager::StorePointsOfEntry("Level 2", 2, FacingDirection::Right);  // replaces the first
    // Both start values differ from the expected 2 and Right, so the checks below show that the
    // lookup wrote them.
    int index = -1;
    FacingDirection facing = FacingDirection::Left;
    {
        KitLevelTest::Stage other;  // a new scene, a new world: the entries stay
        ASSERT_TRUE(GameManager::GetPointsOfEntry("Level 2", index, facing));
    }
    EXPECT_EQ(index, 2);
    EXPECT_EQ(facing, FacingDirection::Right);
    EXPECT_FALSE(GameManager::GetPointsOfEntry("Level 4", index, facing));
    GameManager::ClearPointsOfEntry();
    // Level 3 was stored above and never replaced, so its absence here comes from the clear.
    EXPECT_FALSE(GameManager::GetPointsOfEntry("Level 3", index, facing));
}

}  // namespace
