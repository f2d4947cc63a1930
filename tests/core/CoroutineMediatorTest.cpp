/*
 * Runs the scheduler as a component in a simulated world, with waits and routines started through
 * the static helpers rather than on the component itself. Frames are driven by hand, so the tests
 * can relate game time, scene loads and the enabled state to exact frame counts.
 */
#include "core/CoroutineMediator.h"

#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"

using namespace Utilities::Common;
using namespace Engine;

namespace {

Routine CountFrames(int* counter) {
    for (;;) {
        co_await NextFrame();
        ++*counter;
    }
}

TEST(CoroutineMediator, IsOneHiddenPersistentObjectThatRunsTimeoutsInGameTime) {
    World world;
    // A real overshoot is never negative, so -1 means the wait has not fired.
    float overshoot = -1;
    WaitUtil::Start(0.1f, [&](float o) { overshoot = o; });
    CoroutineMediator* m = CoroutineMediator::Instance();
    EXPECT_EQ(m, CoroutineMediator::Instance());
    EXPECT_EQ(m->gameObject()->name(), "CoroutineMedator");
    EXPECT_EQ(m->gameObject()->scene(), &world.persistentScene());
    world.Commit();
    Time::timeScale(0.0f);
    // Ten frames add up to 0.5 s of real time, well past the 0.1 s wait.
    for (int i = 0; i < 10; ++i) world.Frame(0.05);
    EXPECT_LT(overshoot, 0) << "game-time waits do not run while paused";
    Time::timeScale(1.0f);
    world.Frame(0.05);
    // Game time reaches 0.05 + 0.06 = 0.11 s, which is 0.01 s over the wait.
    world.Frame(0.06);
    EXPECT_NEAR(overshoot, 0.01f, 1e-4f);
    world.Frame(0.05);
    EXPECT_FALSE(m->enabled()) << "with nothing left it disables itself";
    bool ran = false;
    m->Enqueue([&] { ran = true; });
    world.Frame(0.05);
    EXPECT_FALSE(ran) << "an action alone does not wake the scheduler";
    bool triggered = false;
    WaitUtil::Start([] { return true; }, [&] { triggered = true; });
    EXPECT_TRUE(m->enabled());
    world.Frame(0.05);
    EXPECT_TRUE(triggered);
    EXPECT_TRUE(ran);
}

TEST(CoroutineMediator, RoutinesOnItSurviveSceneLoads) {
    World world;
    ASSERT_TRUE(world.LoadSceneNow("A", 0, [](World&, std::string&) { return true; }));
    int frames = 0;
    CoroutineMediator::Instance();
    world.Commit();
    auto h = CoroutineUtil::StartCoroutine(CountFrames(&frames));
    world.Frame(0.016);
    ASSERT_TRUE(world.LoadSceneNow("B", 1, [](World&, std::string&) { return true; }));
    world.Frame(0.016);
    // One frame ran before scene B was loaded and one after it.
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(h.status(), RoutineStatus::Running);
}

}  // namespace
