// The level manager: who the players are, where they start and come back, and how a
// level is left (LevelEnd, save, fade, then the loading step) for a scene of the
// fixture build list.
#include "platform/kit/managers/LevelManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/kit/character/CharacterBindings.h"
#include "platform/kit/managers/CameraEvent.h"
#include "platform/kit/managers/CheckPoint.h"
#include "platform/kit/managers/GameEvent.h"
#include "platform/kit/managers/GameManager.h"
#include "platform/kit/managers/KitLevelStage.h"
#include "platform/kit/managers/LoadingSceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/ScreenFader.h"

using namespace Engine;

namespace {

// Notes, at each kit game event, how many LevelEnd events the engine log already holds, which
// turns two separate event streams into a checkable order. The log passed in must outlive this
// object, since only a pointer to it is kept.
struct SaveLog : GameEventListener {
    SaveLog(KitLevelTest::EventLog* events) : engine(events) { KitEventStartListening(); }
    ~SaveLog() override { KitEventStopListening(); }
    void OnKitEvent(const GameEvent& e) override {
        names.push_back(e.eventName);
        // Overwritten by each event, so it speaks for the latest one. A value of 1 means LevelEnd
        // had gone out before the save, 0 would mean the save came first, and -1 that no event was
        // heard.
        levelEndsBefore = engine->Count(EngineEventType::LevelEnd);
    }
    KitLevelTest::EventLog* engine;
    std::vector<std::string> names;
    int levelEndsBefore = -1;
};

// Keeps the camera events in the order heard, so a test can compare the whole sequence and catch
// an extra or swapped event as well as an absent one.
struct CameraLog : CameraEventListener {
    CameraLog() { KitEventStartListening(); }
    ~CameraLog() override { KitEventStopListening(); }
    void OnKitEvent(const CameraEvent& e) override { heard.push_back(e.eventType); }
    std::vector<CameraEventTypes> heard;
};

// The game replaces the loading step; this one records that it ran and when.
class SteppedLevelManager : public LevelManager {
public:
    // The three fields are set before the first co_await, because the test reads them straight
    // after GotoLevel, with no frame in between. The name is taken by value so that the
    // coroutine's own frame holds the text after the caller has returned.
    Routine GotoLevelCo(std::string levelName, bool fadeOut) override {
        stepLevel = levelName;
        stepFade = fadeOut;
        stepAt = Time::unscaledTime();
        co_await NextFrame();
    }
    std::string stepLevel;
    bool stepFade = false;
    // Stays at -1 if the step never ran, a value that unscaled time does not take.
    float stepAt = -1.0f;
};

// Each test gets a fresh stage and the fixture's build list. A test builds its objects through
// Scene, runs a frame so that the manager can start, and only then acts on it.
class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto dir = std::filesystem::path(STICKDUO_TEST_FIXTURES) / "game";
        loader = std::make_unique<SceneLoader>(registry, dir);
        // The scene manager is handed a bare pointer, so the fixture keeps the loader and TearDown
        // uninstalls it before the members are destroyed.
        SceneManager::Install(SceneManager::ReadBuildList(dir / "build.json"), loader.get());
    }
    void TearDown() override {
        SceneManager::Uninstall();
    }
    // Builds the "Sandbox" scene of the build list in code: `build` makes its objects.
    void Scene(const std::function<void(World&)>& build) {
        std::string error;
        // A failed ASSERT leaves only this helper, not the test that called it. The build callback
        // itself always reports success, so a failure here comes from the load.
        ASSERT_TRUE(stage.world->LoadSceneNow("Sandbox", 1, [&](World& w, std::string&) {
            build(w);
            return true;
        }, &error)) << error;
    }
    // The type parameter lets a test put a derived manager in the same place. The world owns the
    // component, and the returned pointer is only borrowed.
    template <typename T = LevelManager>
    T* Manager(World& w) {
        return w.CreateGameObject("LevelManager")->AddComponent<T>();
    }

    KitLevelTest::Stage stage;
    ComponentRegistry registry;
    std::unique_ptr<SceneLoader> loader;
};

// LevelEnd and the save are expected during the GotoLevel call itself, so they are checked before
// any frame runs. The scene change has to wait for the fade.
TEST_F(LevelManagerTest, GotoLevelFadesThenTheKitStepLoadsTheScene) {
    LevelManager* level = nullptr;
    Scene([&](World& w) {
        level = Manager(w);
        level->outroFadeDuration = 0.5f;
    });
    stage.Frame();
    KitLevelTest::EventLog events;
    SaveLog saves(&events);
    level->GotoLevel("Level 1");
    EXPECT_EQ(events.Count(EngineEventType::LevelEnd), 1);
    EXPECT_EQ(saves.names, (std::vector<std::string>{"Save"}));
    EXPECT_EQ(saves.levelEndsBefore, 1) << "LevelEnd comes before the save";
    // 0.4 s is 24 frames, short of the 0.5 s fade. The fader should be about four fifths dark by
    // then, hence the 0.7 bound below.
    stage.Run(0.4f);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Sandbox") << "still fading";
    auto faders = stage.world->FindObjectsOfType<ScreenFader>();
    ASSERT_EQ(faders.size(), 1u);
    EXPECT_GT(faders[0]->alpha(), 0.7f);
    // Another 12 frames bring the total to 0.6 s, which leaves 0.1 s after the fade for the load
    // to finish.
    stage.Run(0.2f);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Level 1");
    // No code in this test makes an object of this name, so finding it shows that the scene's
    // contents were built and not only that the active name changed.
    EXPECT_NE(stage.world->Find("LevelRoot"), nullptr);
}

// At time scale 0 a wait in scaled time would never end. The stage still feeds 1/60 s frames, so
// 24 of them give 0.4 s of unscaled time, enough for the 0.3 s fade.
TEST_F(LevelManagerTest, WhilePausedTheFadeWaitRunsInRealTime) {
    LevelManager* level = nullptr;
    Scene([&](World& w) {
        level = Manager(w);
        level->outroFadeDuration = 0.3f;
    });
    stage.Frame();
    Time::timeScale(0.0f);  // the pause menu's home button
    level->GotoLevel("Level 1");
    stage.Run(0.4f);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Level 1");

    // Without a fade the scene is asked for at once.
    Time::timeScale(1.0f);
    // Goes back to Sandbox with a new manager. The earlier pointer belonged to a scene that has
    // since been replaced, so it must be assigned again before use.
    Scene([&](World& w) { level = Manager(w); });
    level->GotoLevel("Level 1", false);
    stage.Frame();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Level 1");
}

TEST_F(LevelManagerTest, TheLoadingScreenCoversTheLoadAndThenGoes) {
    LevelManager* level = nullptr;
    Scene([&](World& w) {
        level = Manager(w);
        level->useLoadingScreen = true;
    });
    stage.Frame();
    level->GotoLevel("Level 1", false);
    // Commit without a frame lets the screen be examined before the load has had a frame to go
    // ahead.
    stage.world->Commit();
    LoadingSceneManager* screen = LoadingSceneManager::Current();
    ASSERT_NE(screen, nullptr);
    // The screen is timed by the real clock and not by the stage's fed frames, so the loop below
    // runs frames until real time has passed. Its 2 s cap makes a stuck screen fail the test
    // instead of hanging it.
    const float shownAt = Time::realtimeSinceStartup();
    EXPECT_EQ(screen->gameObject()->scene(), &stage.world->persistentScene()) << "kept across the load";
    stage.Frame();
    stage.Frame();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Level 1");
    EXPECT_NE(LoadingSceneManager::Current(), nullptr) << "still up: shown for at least its minimum";
    while (LoadingSceneManager::Current() && Time::realtimeSinceStartup() - shownAt < 2.0f) stage.Frame();
    EXPECT_EQ(LoadingSceneManager::Current(), nullptr);
    // 0.3 s of minimum display plus 0.25 s of fade, less 0.05 s of tolerance, gives a lower bound
    // of 0.5 s. The tolerance is needed because the start was read after the screen had already
    // appeared.
    EXPECT_GE(Time::realtimeSinceStartup() - shownAt, 0.3f + 0.25f - 0.05f) << "its minimum, then its fade";
    // One more frame lets the screen's object leave the world, which may come after Current has
    // turned null.
    stage.Frame();
    EXPECT_EQ(stage.world->Find("LoadingScreen"), nullptr);

    // A name outside the build list shows nothing and loads nothing.
    LogCapture log;
    LoadingSceneManager::LoadScene("Level 99");
    stage.Frame();
    EXPECT_EQ(LoadingSceneManager::Current(), nullptr);
    EXPECT_TRUE(log.HasFragment(LogLevel::Error, "not in the build list"));
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Level 1");
}

TEST_F(LevelManagerTest, AReplacedLoadingStepRunsRightAfterTheFadeStarts) {
    SteppedLevelManager* level = nullptr;
    Scene([&](World& w) {
        level = Manager<SteppedLevelManager>(w);
        level->outroFadeDuration = 0.5f;
    });
    stage.Frame();
    // Unscaled time moves on only with frames, so an equal stepAt shows that the step began within
    // the GotoLevel call and did not wait out the 0.5 s fade.
    const float asked = Time::unscaledTime();
    level->GotoLevel("Level 1", true);
    EXPECT_EQ(level->stepLevel, "Level 1");
    EXPECT_TRUE(level->stepFade);
    EXPECT_FLOAT_EQ(level->stepAt, asked) << "the step itself decides what to wait for";
    ASSERT_EQ(stage.world->FindObjectsOfType<ScreenFader>().size(), 1u) << "the fade was started first";
    // Twice the length of the fade, so a load that was merely waiting for it would have shown by
    // now.
    stage.Run(1.0f);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Sandbox") << "the game's step did not load: nothing else does";
}

TEST_F(LevelManagerTest, PlayersAreTheSceneCharactersOrThePrefabsMade) {
    Character *a = nullptr, *b = nullptr;
    LevelManager* level = nullptr;
    Scene([&](World& w) {
        a = stage.MakeCharacter("A");
        b = stage.MakeCharacter("B");
        level = Manager(w);
        // Only A is listed. B is in the same scene but must not be picked up as a player just for
        // being there.
        level->sceneCharacters = {a};
    });
    stage.Frame();
    EXPECT_EQ(level->Players, (std::vector<Character*>{a})) << "the second stickman joins through the swap";
    EXPECT_TRUE(level->IsPlayer(a));
    EXPECT_FALSE(level->IsPlayer(b));
    level->Players.push_back(b);  // as the swap does
    // B was added by hand first, so the list must lose A and keep B, not simply be emptied. The
    // two frames give the destruction and the manager's update time to happen.
    stage.world->Destroy(a->gameObject());
    stage.Frame();
    stage.Frame();
    EXPECT_EQ(level->Players, (std::vector<Character*>{b})) << "destroyed players leave the list";

    // No scene characters: one of each player prefab, made at the manager.
    KitLevelTest::TempDir assets;
    std::filesystem::create_directories(assets.path / "prefabs");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader reads it.
    std::ofstream(assets.path / "prefabs" / "Hero.json") << R"({"name": "Hero", "components": [{"Character": {}}]})";
    registry.AddCatalogue(Engine::ComponentCatalogue::Main());
    SceneLoader prefabs(registry, assets.path);
    // Replaces the fixture's loader with one that reads the temporary folder. Sandbox must stay at
    // index 1, the index that Scene passes.
    SceneManager::Install({"Splash", "Sandbox", "Level 1"}, &prefabs);
    Scene([&](World& w) {
        level = Manager(w);
        level->transform().position({3, 4, 0});
        level->playerPrefabs = {"Hero"};
    });
    stage.Frame();
    ASSERT_EQ(level->Players.size(), 1u);
    EXPECT_EQ(level->Players[0]->gameObject()->name(), "Hero");
    EXPECT_EQ(level->Players[0]->transform().position(), (Vector3{3, 4, 0}));
}

// A stored entry wins if its index exists. Otherwise the first checkpoint is used, either by its
// order number or, with auto order, by position. The stored Left facing counts only along with a
// valid entry: index 2 of two entries falls back to (7, 1) facing right.
TEST_F(LevelManagerTest, TheFirstPlayerEntersAtTheStoredPointOfEntryElseTheFirstCheckpoint) {
    struct Case {
        const char* what;
        bool stored;
        int index;
        bool autoOrder;
        Vector3 expect;
        FacingDirection facing;
    };
    // Entries at (10, 0) and (20, 0); checkpoints of order 2 at (-5, 1) and order 1 at (7, 1).
    const Case cases[] = {
        {"stored entry 1", true, 1, false, {20, 0, 0}, FacingDirection::Left},
        {"stored entry out of range", true, 2, false, {7, 1, 0}, FacingDirection::Right},
        {"nothing stored: the lowest order", false, 0, false, {7, 1, 0}, FacingDirection::Right},
        {"auto order: the leftmost", false, 0, true, {-5, 1, 0}, FacingDirection::Right},
    };
    for (const Case& c : cases) {
        // Stored entries live in the game manager's static state and outlast a scene, so each case
        // clears what the one before it left.
        GameManager::ClearPointsOfEntry();
        // The entry is stored under the scene's name, so it has to match the one Scene loads.
        if (c.stored) GameManager::StorePointsOfEntry("Sandbox", c.index, FacingDirection::Left);
        Character* hero = nullptr;
        LevelManager* level = nullptr;
        Scene([&](World& w) {
            // Starts far from all the expected points, so a hero that was never moved cannot pass.
            hero = stage.MakeCharacter("Hero", {50, 50, 0});
            level = Manager(w);
            level->sceneCharacters = {hero};
            level->checkpointsAutoOrder = c.autoOrder;
            for (float x : {10.0f, 20.0f}) {
                GameObject* e = w.CreateGameObject("Entry");
                e->transform().position({x, 0, 0});
                level->pointsOfEntry.emplace_back(e);
            }
            // The leftmost checkpoint has the higher order and is made first. Sorting by order
            // gives 7 and sorting by position gives -5, so the two modes cannot be confused.
            for (auto [x, order] : {std::pair{-5.0f, 2}, std::pair{7.0f, 1}}) {
                GameObject* go = w.CreateGameObject("CheckPoint");
                go->transform().position({x, 1, 0});
                go->AddComponent<CheckPoint>()->checkPointOrder = order;
            }
        });
        stage.Frame();
        EXPECT_EQ(hero->transform().position(), c.expect) << c.what;
        EXPECT_EQ(hero->isFacingRight(), c.facing == FacingDirection::Right) << c.what;
    }
}

TEST_F(LevelManagerTest, ACheckpointIsTakenByPlayersOnlyAndOnlyForward) {
    Character *hero = nullptr, *other = nullptr;
    LevelManager* level = nullptr;
    CheckPoint *first = nullptr, *second = nullptr, *back = nullptr;
    BoxCollider2D *heroBox = nullptr, *otherBox = nullptr;
    Scene([&](World& w) {
        hero = stage.MakeCharacter("Hero");
        // The stage has no physics system. The boxes exist only to be passed to OnTriggerEnter2D
        // by hand.
        heroBox = hero->gameObject()->AddComponent<BoxCollider2D>();
        other = stage.MakeCharacter("Other");
        otherBox = other->gameObject()->AddComponent<BoxCollider2D>();
        level = Manager(w);
        level->sceneCharacters = {hero};
        auto make = [&w](int order, bool force) {
            auto* cp = w.CreateGameObject("CP" + std::to_string(order))->AddComponent<CheckPoint>();
            cp->checkPointOrder = order;
            cp->forceAssignation = force;
            return cp;
        };
        // Orders 0, 5 and 2 are tried in that sequence, so the last one is a step back from 5 that
        // only its force flag allows.
        first = make(0, false);
        second = make(5, false);
        back = make(2, true);
    });
    stage.Frame();
    ASSERT_EQ(level->currentCheckPoint, first);
    KitLevelTest::EventLog events;
    second->OnTriggerEnter2D(*otherBox);
    EXPECT_EQ(level->currentCheckPoint, first) << "not a player of the level";
    second->OnTriggerEnter2D(*heroBox);
    EXPECT_EQ(level->currentCheckPoint, second);
    first->OnTriggerEnter2D(*heroBox);
    EXPECT_EQ(level->currentCheckPoint, second) << "never backwards";
    back->OnTriggerEnter2D(*heroBox);
    EXPECT_EQ(level->currentCheckPoint, back) << "unless forced";
    // Just the two accepted changes count. The starting checkpoint was assigned before the log
    // existed, and the two refused triggers must send nothing.
    EXPECT_EQ(events.Count(EngineEventType::CheckpointReached), 2);
    stage.world->Destroy(back->gameObject());
    stage.Frame();
    EXPECT_EQ(level->LiveCheckPoint(), nullptr);
    EXPECT_EQ(level->currentCheckPoint, nullptr) << "a destroyed checkpoint is dropped";
}

TEST_F(LevelManagerTest, DeathSpendsALifeAndRespawnsAtTheCheckpointUntilNoneIsLeft) {
    Character* hero = nullptr;
    LevelManager* level = nullptr;
    GameManager* game = nullptr;
    Scene([&](World& w) {
        hero = stage.MakeCharacter("Hero", {0, 0, 0});
        level = Manager(w);
        level->sceneCharacters = {hero};
        level->respawnDelay = 0.5f;
        level->levelBounds = {0, 0, 40, 20};
        auto* cp = w.CreateGameObject("CP")->AddComponent<CheckPoint>();
        cp->transform().position({6, 2, 0});
        game = w.CreateGameObject("GameManager")->AddComponent<GameManager>();
        game->maximumLives = 3;
        game->currentLives = 2;
    });
    stage.Frame();
    KitLevelTest::EventLog events;
    CameraLog camera;
    // Changed after the first frame, when the manager has already had the full bounds to remember.
    // The respawn must bring those back.
    level->levelBounds = {0, 0, 10, 10};  // a camera zone narrowed them
    const auto started = level->levelStartTime;
    // Pins the clock 30 s ahead, so a restarted attempt gets a start time that is clearly later,
    // however fast the test runs.
    Clock::SetNow(started + std::chrono::seconds(30));
    hero->transform().position({30, -4, 0});
    level->PlayerDead(hero);
    // 0.4 s falls short of the 0.5 s delay and the next 0.2 s passes it, so the life, the move and
    // the event must all come between the two checks.
    stage.Run(0.4f);
    EXPECT_EQ(game->currentLives, 2) << "nothing before the respawn delay";
    EXPECT_EQ(hero->transform().position(), (Vector3{30, -4, 0}));
    stage.Run(0.2f);
    EXPECT_EQ(game->currentLives, 1);
    EXPECT_EQ(hero->transform().position(), (Vector3{6, 2, 0}));
    EXPECT_EQ(events.Count(EngineEventType::Respawn), 1);
    EXPECT_EQ(level->levelBounds, (RectF{0, 0, 40, 20}));
    EXPECT_GT(level->levelStartTime, started) << "the attempt starts again";
    EXPECT_EQ(camera.heard, (std::vector<CameraEventTypes>{CameraEventTypes::StopFollowing, CameraEventTypes::StartFollowing}));

    hero->transform().position({30, -4, 0});
    // The second death takes the last life, from 1 to 0. It must end in GameOver, with the hero
    // left where it died.
    level->PlayerDead(hero);
    stage.Run(0.6f);
    EXPECT_EQ(game->currentLives, 0);
    EXPECT_EQ(events.Count(EngineEventType::GameOver), 1);
    EXPECT_EQ(events.Count(EngineEventType::Respawn), 1) << "no respawn without a life";
    EXPECT_EQ(hero->transform().position(), (Vector3{30, -4, 0}));
    // The pinned clock is global, so it has to be released or later tests would see time standing
    // still.
    Clock::UseSystemClock();
}

}  // namespace
