/*
 * Checks a World by what its hooks write down: components and a frame system push their names into
 * a Journal, the test changes the world and drives it with Commit or Frame, and the journal must
 * then match a list in exact order. Creation and destruction wait for a commit point, which Commit
 * reaches directly and Frame reaches after its updates, while switching an awake object off calls
 * its hook at once. Journals are often cleared midway so that a comparison covers one step. The
 * same approach covers scene loads, and further tests cover the finders and the clock behind Time.
 */
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/Time.h"
#include "RecordingComponent.h"

using namespace Engine;
using EngineTest::Journal;
using EngineTest::QuietRecorder;
using EngineTest::Recorder;

namespace {

// Writes to the same journal as the components, with a "sys." prefix, so one comparison shows how
// system phases and component hooks interleave. It borrows the journal, which must outlive it.
class SystemRecorder : public FrameSystem {
public:
    explicit SystemRecorder(Journal* j) : mJournal(j) {}
    void BeginFrame(World&) override { mJournal->push_back("sys.BeginFrame"); }
    void FixedStep(World&, float) override { mJournal->push_back("sys.FixedStep"); }
    void AfterFixedUpdate(World&) override { mJournal->push_back("sys.AfterFixedUpdate"); }
    void LateFrame(World&, float, float) override { mJournal->push_back("sys.LateFrame"); }
    void Render(World&) override { mJournal->push_back("sys.Render"); }

private:
    Journal* mJournal;
};

// Shows where in a frame a waiting coroutine is resumed. Its routine is started from Start, so it
// first needs a commit.
class RoutineNoter : public Component {
public:
    explicit RoutineNoter(Journal* j) : mJournal(j) {}
    void Start() override { StartCoroutine(Loop()); }
    Routine Loop() {
        for (;;) {
            // Waiting comes before writing, so starting the routine leaves no entry; each
            // "routine.resume" stands for one completed wait. The loop has no exit of its own.
            co_await NextFrame();
            mJournal->push_back("routine.resume");
        }
    }
    Journal* mJournal;
};

TEST(WorldFrameOrder, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    SystemRecorder sys(&j);
    // The world gets a pointer to a local declared after it, which is destroyed first.
    // RemoveSystem at the end of the test keeps the world's teardown from reaching a dead system.
    world.AddSystem(&sys);
    GameObject* go = world.CreateGameObject("A");
    go->AddComponent<Recorder>(&j, "a");
    go->AddComponent<RoutineNoter>(&j);
    world.Commit();
    // Commit alone takes a component through Awake, OnEnable and Start; no frame is needed.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start"}));
    world.Frame(0.02);  // a first frame: the routine's wait began before it
    j.clear();
    world.Frame(0.02);  // exactly one fixed step of 0.02 s
    // Physics phases come before Update, with the system's step ahead of FixedUpdate. The
    // coroutine resumes between Update and LateUpdate, so it sees this frame's Update results and
    // LateUpdate sees its own.
    EXPECT_EQ(j, (Journal{"sys.BeginFrame", "sys.FixedStep", "a.FixedUpdate", "sys.AfterFixedUpdate", "a.Update",
                          "routine.resume", "a.LateUpdate", "sys.LateFrame", "sys.Render"}));
    world.RemoveSystem(&sys);
}

TEST(WorldFrameOrder, FixedStepsFollowScaledTime) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.CreateGameObject("A")->AddComponent<Recorder>(&j, "a");
    world.Commit();
    // Counts over the whole journal, which this test never clears, so the numbers below are
    // running totals.
    auto fixedCount = [&] { return std::count(j.begin(), j.end(), "a.FixedUpdate"); };
    // With a step of 0.02, a frame of 0.05 holds two steps, 0.04, and leaves 0.01.
    world.Frame(0.05);  // 2 steps, 0.01 carried over
    EXPECT_EQ(fixedCount(), 2);
    world.Frame(0.01);  // the carried 0.01 completes a third
    EXPECT_EQ(fixedCount(), 3);
    Time::timeScale(0.0f);
    // At full speed 0.1 s would be worth five steps. A scale of 0 makes the scaled delta 0, so
    // nothing is added towards a step, while the unscaled delta still reports the real 0.1.
    world.Frame(0.1);
    EXPECT_EQ(fixedCount(), 3) << "a paused game takes no physics steps";
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::timeScale(1.0f);
    // Uncapped, 1.0 s would ask for 50 steps of 0.02. The limit keeps one long frame from setting
    // off a long run of physics, and the total goes from 3 to 11.
    world.Frame(1.0);  // capped at maximumDeltaTime, and at 8 steps
    EXPECT_EQ(fixedCount(), 3 + 8);
    // Real time adds up the raw frame lengths, 1.16 s in all, untouched by the pause or by the cap
    // on the long frame.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.05 + 0.01 + 0.1 + 1.0, 1e-5);
}

// Time belongs to the world: a second world starts from zero with a time scale of 1
// while the first keeps its own, which Time answers again once the second is gone;
// with no world alive Time reads as a world that never ran and ignores its setters.
TEST(WorldTime, EachWorldKeepsItsOwnTime) {
    {
        World first;
        Time::timeScale(0.5f);
        // Half speed turns this 0.1 s frame into 0.05 s of game time, the figure checked after the
        // inner world is gone.
        first.Frame(0.1);
        {
            World second;
            // Time follows the newest living world, so the count is 0 here although the first
            // world has already run a frame.
            EXPECT_EQ(Time::frameCount(), 0u);
            EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
            second.Frame(0.2);
            EXPECT_FLOAT_EQ(Time::time(), 0.2f);
        }
        // The second world's destructor has run, so these reads answer for the first again: one
        // frame, and 0.1 x 0.5 = 0.05 s.
        EXPECT_EQ(Time::frameCount(), 1u);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
        EXPECT_FLOAT_EQ(Time::time(), 0.05f);
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    }
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.0f);
    Time::timeScale(0.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // The scale of 0 set while no world was alive must not be kept for later: a new world starts
    // at 1.
    World fresh;
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST(WorldLifecycle, SceneObjectsAllAwakeBeforeAnyStart) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.CreateGameObject("A")->AddComponent<QuietRecorder>(&j, "a");
    world.CreateGameObject("B")->AddComponent<QuietRecorder>(&j, "b");
    world.Commit();
    // Awake and OnEnable run as a pair, object by object, and Start comes in a later pass. A Start
    // can thus count on the other objects of the same commit having awoken.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"}));
}

TEST(WorldLifecycle, CreationDuringUpdateJoinsAtTheCommitPoint) {
    struct Spawner : Component {
        Journal* j;
        explicit Spawner(Journal* jj) : j(jj) {}
        void Update() override {
            // The frame count already reads 1 during the first frame's Update, so the object is
            // made once, in that frame.
            if (Time::frameCount() == 1) {
                GameObject* go = gameObject()->world()->CreateGameObject("Spawned");
                go->AddComponent<Recorder>(j, "s");
                j->push_back("spawned");
            }
        }
    };
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.CreateGameObject("Spawner")->AddComponent<Spawner>(&j);
    world.Commit();
    // At 0.001 s, far below the 0.02 s step, no FixedUpdate enters the journal.
    world.Frame(0.001);
    // The new object wakes and starts within the same frame but gets neither Update nor LateUpdate
    // from it, so the commit point lies after both passes.
    EXPECT_EQ(j, (Journal{"spawned", "s.Awake", "s.OnEnable", "s.Start"}));
    j.clear();
    world.Frame(0.001);
    EXPECT_EQ(j, (Journal{"s.Update", "s.LateUpdate"}));
}

TEST(WorldLifecycle, DestroyIsQueuedAndRunsChildrenFirst) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    GameObject* parent = world.CreateGameObject("P");
    parent->AddComponent<QuietRecorder>(&j, "p");
    GameObject* child = world.CreateGameObject("C", &parent->transform());
    child->AddComponent<QuietRecorder>(&j, "c");
    world.Commit();
    j.clear();
    // A Ref notices that its object is gone and reads as null; the raw child pointer would dangle
    // after the commit and must not be used there.
    Ref<GameObject> childRef(child);
    world.Destroy(parent);
    world.Destroy(parent);  // twice is harmless
    EXPECT_TRUE(childRef) << "nothing is destroyed before the commit point";
    EXPECT_EQ(world.Find("P"), parent) << "still found until the commit point";
    world.Commit();
    // Destruction makes two passes over the tree, children first in each. By the time the first
    // OnDestroy runs, both components have had OnDisable.
    EXPECT_EQ(j, (Journal{"c.OnDisable", "p.OnDisable", "c.OnDestroy", "p.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_EQ(world.Find("P"), nullptr);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(WorldLifecycle, DestroyingOneComponentKeepsTheObject) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    GameObject* go = world.CreateGameObject("A");
    auto* a = go->AddComponent<Recorder>(&j, "a");
    go->AddComponent<Recorder>(&j, "b");
    world.Commit();
    j.clear();
    world.Destroy(a);
    // A frame also passes a commit point, so the queued destruction is carried out without a
    // separate Commit.
    world.Frame(0.001);
    // Counts this one entry instead of comparing the whole journal, because the frame also writes
    // update entries.
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.OnDestroy"), 1);
    EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
    j.clear();
    world.Frame(0.001);
    EXPECT_EQ(j, (Journal{"b.Update", "b.LateUpdate"}));
}

TEST(WorldLifecycle, SetActivePropagatesToChildrenButNotToInactiveOnes) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    GameObject* root = world.CreateGameObject("Root");
    GameObject* on = world.CreateGameObject("On", &root->transform());
    GameObject* off = world.CreateGameObject("Off", &root->transform());
    on->AddComponent<QuietRecorder>(&j, "on");
    off->AddComponent<QuietRecorder>(&j, "off");
    // Switched off before the first commit, so this object has not awoken when its parent is
    // switched later.
    off->SetActive(false);
    world.Commit();
    EXPECT_EQ(j, (Journal{"on.Awake", "on.OnEnable", "on.Start"})) << "an inactive object does not awake";
    j.clear();
    root->SetActive(false);
    // No Commit stands between the call and this check: OnDisable runs inside SetActive. The "off"
    // object was already inactive and gets nothing.
    EXPECT_EQ(j, (Journal{"on.OnDisable"}));
    EXPECT_FALSE(on->activeInHierarchy());
    // activeSelf is the object's own switch and survives the parent's change; activeInHierarchy
    // also takes the parents into account.
    EXPECT_TRUE(on->activeSelf());
    j.clear();
    off->SetActive(true);  // parent still inactive: nothing happens yet
    EXPECT_TRUE(j.empty());
    root->SetActive(true);
    world.Commit();
    // "on" awoke earlier, so it gets just OnEnable, with no second Awake or Start. "off" becomes
    // active for the first time and goes through all three.
    EXPECT_EQ(j, (Journal{"on.OnEnable", "off.Awake", "off.OnEnable", "off.Start"}));
}

TEST(WorldLifecycle, DisabledComponentSkipsUpdateAndLazyStartRunsBeforeFirstUpdate) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    GameObject* go = world.CreateGameObject("A");
    auto* r = go->AddComponent<Recorder>(&j, "a");
    r->enabled(false);
    world.Commit();
    // A disabled component on an active object still awakes, but OnEnable and Start are held back.
    // An inactive object, by contrast, does not even awake.
    EXPECT_EQ(j, (Journal{"a.Awake"}));
    world.Frame(0.001);
    EXPECT_EQ(j, (Journal{"a.Awake"}));
    r->enabled(true);  // between commit points: Start must still come before Update
    world.Frame(0.001);
    // The journal was never cleared, so this is the full history of both frames: the disabled one
    // added nothing.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(WorldLifecycle, ApplicationEventsReachActiveComponentsOnly) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.CreateGameObject("A")->AddComponent<Recorder>(&j, "a");
    GameObject* b = world.CreateGameObject("B");
    b->AddComponent<Recorder>(&j, "b");
    world.Commit();
    b->SetActive(false);
    // Switching B off wrote its OnDisable, which is dropped here so that the comparison holds the
    // application events alone.
    j.clear();
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    world.SendApplicationQuit();
    EXPECT_EQ(j, (Journal{"a.Pause", "a.Resume", "a.Quit"}));
}

TEST(WorldFind, ByNamePathTagAndType) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    GameObject* canvas = world.CreateGameObject("Canvas");
    GameObject* panel = world.CreateGameObject("Panel", &canvas->transform());
    GameObject* button = world.CreateGameObject("Button", &panel->transform());
    button->tag("Player");
    button->AddComponent<QuietRecorder>(&j, "btn");
    world.Commit();
    // A bare name matches at any depth. Find also takes a path without a leading slash, while
    // FindByPath is given one that starts at the root.
    EXPECT_EQ(world.Find("Button"), button);
    EXPECT_EQ(world.Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(world.FindByPath("/Canvas/Panel/Button"), button);
    EXPECT_EQ(world.FindByPath("/Canvas/Nope"), nullptr);
    EXPECT_EQ(world.FindWithTag("Player"), button);
    EXPECT_EQ(button->Path(), "/Canvas/Panel/Button");
    EXPECT_NE(world.FindObjectOfType<QuietRecorder>(), nullptr);
    // Only the parent is switched off, yet the button disappears from the finders because they go
    // by the state of the whole chain. Passing true brings inactive objects back in.
    panel->SetActive(false);
    EXPECT_EQ(world.Find("Button"), nullptr) << "finders skip inactive objects";
    EXPECT_EQ(world.FindByPath("/Canvas/Panel/Button", true), button);
    EXPECT_EQ(world.FindObjectOfType<QuietRecorder>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<QuietRecorder>(true), nullptr);
}

TEST(WorldScenes, LoadReplacesTheSceneAndKeepsPersistentObjects) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    auto build = [&](const std::string& label) {
        // Takes label by value because a requested load runs the builder later, when build's
        // parameter no longer exists. The journal is a local of the test and can be held by
        // reference.
        return [&j, label](World& w, std::string&) {
            w.CreateGameObject(label)->AddComponent<QuietRecorder>(&j, label);
            return true;
        };
    };
    ASSERT_TRUE(world.LoadSceneNow("First", 0, build("first")));
    GameObject* keeper = world.CreateGameObject("Keeper");
    keeper->AddComponent<QuietRecorder>(&j, "keeper");
    // Keeper was created in the scene "First" and would go with it; this call moves it out before
    // the next load.
    world.DontDestroyOnLoad(keeper);
    world.Commit();
    j.clear();
    world.RequestSceneLoad("Second", 1, build("second"));
    EXPECT_EQ(world.activeScene().name(), "First") << "a load waits for the end of the frame";
    world.Frame(0.001);
    EXPECT_EQ(world.activeScene().name(), "Second");
    EXPECT_EQ(world.activeScene().buildIndex(), 1);
    // The old scene is fully torn down before the first new object awakes, so the two scenes'
    // hooks never mix. Keeper writes nothing, since a load neither disables nor wakes it again.
    EXPECT_EQ(j, (Journal{"first.OnDisable", "first.OnDestroy", "second.Awake", "second.OnEnable", "second.Start"}));
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_EQ(world.Find("first"), nullptr);
}

TEST(WorldScenes, FailedBuildKeepsTheCurrentSceneAndRunsNoHooks) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    ASSERT_TRUE(world.LoadSceneNow("Good", 0, [&](World& w, std::string&) {
        w.CreateGameObject("good")->AddComponent<QuietRecorder>(&j, "good");
        return true;
    }));
    j.clear();
    std::string failedName;
    world.sceneLoadFailed.push_back([&](const std::string& n, const std::string&) { failedName = n; });
    LogCapture log;
    std::string error;
    // Creates an object before failing, so there is something to throw away. Hooks wait until a
    // build succeeds, and the old scene stays untouched until then, which is why the journal must
    // remain empty.
    bool ok = world.LoadSceneNow("Broken", 1, [&](World& w, std::string& err) {
        w.CreateGameObject("half")->AddComponent<QuietRecorder>(&j, "half");
        err = "bad field";
        return false;
    }, &error);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, "bad field");
    EXPECT_EQ(failedName, "Broken");
    EXPECT_TRUE(j.empty()) << "neither the old scene nor the half-built one ran hooks";
    EXPECT_EQ(world.activeScene().name(), "Good");
    EXPECT_EQ(world.Find("half"), nullptr);
    EXPECT_TRUE(log.HasFragment(LogLevel::Error, "Broken"));
}

}  // namespace

namespace {

// Hooks that make more work while their object is going away.
struct Spawner : Engine::Component {
    // Adds a component to an object that is being taken apart, so the world must cope with its
    // component list growing during the walk.
    void OnDisable() override { gameObject()->AddComponent<Spawner>(); }
    void OnDestroy() override {
        // Creates many objects in the middle of a destruction. They belong to the world, not to
        // the dying object, and outlive it.
        for (int i = 0; i < 20; ++i) gameObject()->world()->CreateGameObject("debris");
    }
};

TEST(WorldLifecycle, HooksThatCreateWhileTheirObjectIsDestroyedAreSafe) {
    {
        World world;
        GameObject* go = world.CreateGameObject("A");
        go->AddComponent<Spawner>();
        world.Commit();
        world.Destroy(go);
        // Runs both hooks inside the commit: A must be gone afterwards although it gained a
        // component on the way, and the debris must remain.
        world.Commit();
        EXPECT_EQ(world.Find("A"), nullptr);
        EXPECT_NE(world.Find("debris"), nullptr);
        // Left alive on purpose: the closing brace destroys the world with B still in it, so the
        // same hooks run during teardown. Reaching the end of the block is the check.
        GameObject* last = world.CreateGameObject("B");
        last->AddComponent<Spawner>();
        world.Commit();
    }  // the world's own teardown runs the same hooks
}

}  // namespace
