/*
 * Checks the life of coroutines started on a component. StartCoroutine runs a routine up to its
 * first wait and returns a handle; after that, World::Frame resumes it whenever its wait is over.
 * The Host routines write to a shared log, and the tests compare that log and the handle's status
 * after a chosen number of frames. The statuses seen are Running, Completed, Failed, Stopped and
 * Aborted.
 */
#include "platform/engine/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/LogCapture.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace {

// Counts how far each routine got; the routines are members so their captures are safe.
class Host : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;

    Routine Seconds(float s) {
        log.push_back("begin");
        co_await WaitForSeconds(s);
        // The frame number goes into the log so that a test can tell in which frame the wait
        // ended.
        log.push_back("waited " + std::to_string(Time::frameCount()));
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime(s);
        log.push_back("real " + std::to_string(Time::frameCount()));
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            log.push_back("frame " + std::to_string(Time::frameCount()));
        }
    }
    Routine Until() {
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
    Routine Child() {
        log.push_back("child in");
        co_await NextFrame();
        log.push_back("child out");
    }
    Routine Parent() {
        log.push_back("parent in");
        co_await Child();
        log.push_back("parent out");
    }
    // Waits once before throwing, so the exception is raised while a frame is resuming the routine
    // and not inside StartCoroutine.
    Routine Thrower() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    Routine CatchesChild() {
        try {
            co_await Thrower();
        } catch (const std::runtime_error&) {
            log.push_back("caught");
        }
    }
    Routine DeactivatesSelf() {
        co_await NextFrame();
        gameObject()->SetActive(false);
        log.push_back("after deactivate");  // runs on to the next wait, like any code
        co_await NextFrame();
        log.push_back("never");
    }
    Routine Starter() {
        co_await NextFrame();
        StartCoroutine(Frames(1));
        log.push_back("started inner");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        go = world.CreateGameObject("Host");
        host = go->AddComponent<Host>();
        // Commits the new object so that the host has joined the world before a test starts
        // routines on it.
        world.Commit();
    }
    // With the default step, n frames advance time by n tenths of a second.
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    World world;
    GameObject* go = nullptr;
    Host* host = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWait) {
    auto h = host->StartCoroutine(host->Seconds(0.25f));
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(h.status(), RoutineStatus::Running);
    Frames(2);  // 0.2 s
    EXPECT_EQ(host->log.size(), 1u);
    Frames(1);  // 0.3 s >= 0.25
    EXPECT_EQ(host->log.back(), "waited 3");
    EXPECT_EQ(h.status(), RoutineStatus::Completed);
}

TEST_F(RoutineTest, ScaledWaitsStopWhilePausedRealtimeWaitsDoNot) {
    auto scaled = host->StartCoroutine(host->Seconds(0.15f));
    auto real = host->StartCoroutine(host->Realtime(0.15f));
    // At scale 0 the three frames add nothing to the scaled wait, while the realtime wait passes
    // 0.15 s in the second. Back at scale 1, two more frames give the scaled wait 0.2 s, enough to
    // finish.
    Time::timeScale(0.0f);
    Frames(3);
    EXPECT_EQ(scaled.status(), RoutineStatus::Running);
    EXPECT_EQ(real.status(), RoutineStatus::Completed);
    Time::timeScale(1.0f);
    Frames(2);
    EXPECT_EQ(scaled.status(), RoutineStatus::Completed);
}

TEST_F(RoutineTest, NextFrameAndWaitUntilResumeInLaterFrames) {
    host->StartCoroutine(host->Frames(2));
    auto until = host->StartCoroutine(host->Until());
    Frames(1);
    // The flag is raised after frame 1, so Until can finish in frame 2 at the earliest. Frames was
    // started first and logs "frame 2" ahead of it.
    host->flag = true;
    Frames(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"frame 1", "frame 2", "until"}));
    EXPECT_EQ(until.status(), RoutineStatus::Completed);
}

TEST_F(RoutineTest, NestedRoutineResumesItsCallerWhenItEnds) {
    auto h = host->StartCoroutine(host->Parent());
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent in", "child in"}));
    // One frame is enough for both: the child's end resumes the parent in that same frame, with no
    // extra wait.
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent in", "child in", "child out", "parent out"}));
    EXPECT_EQ(h.status(), RoutineStatus::Completed);
}

TEST_F(RoutineTest, ExceptionsFailTheRoutineOrReachTheCaller) {
    LogCapture log;
    auto failed = host->StartCoroutine(host->Thrower());
    // The same exception ends differently here: the awaiting routine catches it, so that routine
    // completes, whereas the one started directly fails and its message is logged as an error.
    auto caught = host->StartCoroutine(host->CatchesChild());
    Frames(1);
    EXPECT_EQ(failed.status(), RoutineStatus::Failed);
    EXPECT_TRUE(log.HasFragment(LogLevel::Error, "boom"));
    EXPECT_EQ(caught.status(), RoutineStatus::Completed);
    EXPECT_EQ(host->log, (std::vector<std::string>{"caught"}));
}

TEST_F(RoutineTest, EndStatesForStopDeactivateAndDestroy) {
    // Stopping through the component gives Stopped, while losing the object, by deactivation or
    // destruction, gives Aborted.
    auto stopped = host->StartCoroutine(host->Frames(10));
    host->StopCoroutine(stopped);
    EXPECT_EQ(stopped.status(), RoutineStatus::Stopped);

    auto all1 = host->StartCoroutine(host->Frames(10));
    auto all2 = host->StartCoroutine(host->Until());
    host->StopAllCoroutines();
    EXPECT_EQ(all1.status(), RoutineStatus::Stopped);
    EXPECT_EQ(all2.status(), RoutineStatus::Stopped);

    auto byDeactivate = host->StartCoroutine(host->Frames(10));
    go->SetActive(false);
    EXPECT_EQ(byDeactivate.status(), RoutineStatus::Aborted);
    // The object has to be active again before the next start, since starting on an inactive
    // object is refused. Reactivating does not revive the aborted routine.
    go->SetActive(true);

    auto self = host->StartCoroutine(host->DeactivatesSelf());
    // The first frame reaches the deactivation and suspends at the second wait. The second frame
    // would log "never" if the routine were still resumed.
    Frames(2);
    EXPECT_EQ(self.status(), RoutineStatus::Aborted);
    EXPECT_EQ(host->log.back(), "after deactivate");
    go->SetActive(true);

    auto byDestroy = host->StartCoroutine(host->Frames(10));
    world.Destroy(go);
    EXPECT_EQ(byDestroy.status(), RoutineStatus::Running) << "destruction waits for the commit point";
    world.Commit();
    EXPECT_EQ(byDestroy.status(), RoutineStatus::Aborted);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutines) {
    auto h = host->StartCoroutine(host->Frames(2));
    // Unlike SetActive(false) on the object, this leaves the routine running to its end.
    host->enabled(false);
    Frames(2);
    EXPECT_EQ(h.status(), RoutineStatus::Completed);
}

TEST_F(RoutineTest, RoutineStartedInsideARoutineRunsFromTheNextFrame) {
    host->StartCoroutine(host->Starter());
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"started inner"}));
    // The inner routine was started during frame 1 and stopped at its own NextFrame at once, so
    // its first entry carries frame 2.
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"started inner", "frame 2"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    go->SetActive(false);
    LogCapture log;
    // A refused start still returns a handle, already Aborted, and logs a warning.
    auto h = host->StartCoroutine(host->Frames(1));
    EXPECT_EQ(h.status(), RoutineStatus::Aborted);
    EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "not active"));
}

}  // namespace
