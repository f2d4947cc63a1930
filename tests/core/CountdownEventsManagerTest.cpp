/*
 * Drives a list of time-outs by hand, frame by frame, and records which ones fire, in what order
 * and how late. A test registers events with the manager, calls Step with a scaled delta, a real
 * delta and the current real time, then compares the recorded names. The first group covers
 * ordering, removal, restarting and the two kinds of time. The second group changes the list from
 * inside callbacks, where an event may vanish, be replaced or be added while the walk is under
 * way.
 */
#include "core/CountdownEventsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/LogCapture.h"

namespace {

using Utilities::Common::CountdownEventsManager;
using Utilities::Common::WaitUtil;
using Countdown = WaitUtil::CountdownEvent;
using Strings = std::vector<std::string>;

// Builds time-outs that record their name (and overshoot) when they fire.
class CountdownEventsManagerTest : public testing::Test {
protected:
    std::shared_ptr<Countdown> Timeout(const std::string& name, float waitTime, int id = 0) {
        auto event = std::make_shared<Countdown>();
        event->id = id;
        event->waitTime = waitTime;
        // The callback writes into the fixture's vectors through this, so a test can see the
        // firing order and the overshoot after the event has left the list.
        event->doSomething = [this, name](float overshoot) {
            fired.push_back(name);
            overshoots.push_back(overshoot);
        };
        return event;
    }

    // One frame in which game and real time both advance by `delta`.
    void Step(float delta = 1.0f / 60) { manager.Step(delta, delta, now += delta); }

    CountdownEventsManager manager;
    double now = 100;
    Strings fired;
    std::vector<float> overshoots;
};

TEST_F(CountdownEventsManagerTest, StepsFromTheLastToTheFirst) {
    // A wait time of 0 is already reached in the first step, so all three fire in the same frame
    // and only the direction of the walk decides the order.
    for (const char* name : {"a", "b", "c"}) manager.Register(Timeout(name, 0));
    Step();
    EXPECT_EQ(fired, (Strings{"c", "b", "a"}));
    EXPECT_TRUE(manager.IsEmpty());
}

TEST_F(CountdownEventsManagerTest, SameIdReplacesInPlaceAndIdZeroAppends) {
    manager.Register(Timeout("one", 0, 1));
    manager.Register(Timeout("two", 0, 2));
    manager.Register(Timeout("anonymous", 0));
    manager.Register(Timeout("anonymous again", 0));
    // Takes over the slot of "two" between "one" and the anonymous events; if it were appended it
    // would fire first. Id 0 never matches an earlier event, so both anonymous ones stay.
    manager.Register(Timeout("two replaced", 0, 2));
    EXPECT_EQ(manager.Count(), 4u);
    Step();
    EXPECT_EQ(fired, (Strings{"anonymous again", "anonymous", "two replaced", "one"}));
}

TEST_F(CountdownEventsManagerTest, RemoveByIdTakesTheFirstAndRemoveByEventComparesIdentity) {
    auto first = Timeout("first", 0);
    auto second = Timeout("second", 0);
    auto third = Timeout("third", 0);
    auto lookalike = std::make_shared<Countdown>(*third);  // same fields, another event
    manager.Register(first);
    manager.Register(second);
    manager.Register(third);
    // All three events have id 0, and removing by that id takes just the first, which leaves
    // "second" and "third" for the checks below.
    EXPECT_TRUE(manager.Remove(0));  // anonymous: the first one only
    EXPECT_FALSE(manager.Remove(lookalike.get()));
    EXPECT_TRUE(manager.Remove(third.get()));
    EXPECT_FALSE(manager.Remove(third.get()));
    EXPECT_FALSE(manager.Remove(7));
    Step();
    EXPECT_EQ(fired, (Strings{"second"}));
}

TEST_F(CountdownEventsManagerTest, NullIsNotRegistered) {
    EXPECT_FALSE(manager.Register(nullptr));
    EXPECT_TRUE(manager.IsEmpty());
}

TEST_F(CountdownEventsManagerTest, FiresOnceWithTheOvershoot) {
    auto event = Timeout("t", 1.0f);
    manager.Register(event);
    Step(0.4f);
    Step(0.4f);
    EXPECT_TRUE(fired.empty());
    EXPECT_FLOAT_EQ(event->mElapsed, 0.8f);
    // The third step brings the elapsed time to 1.2 against a wait of 1.0, so the callback is
    // handed the 0.2 left over.
    Step(0.4f);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(overshoots[0], 0.2f, 1e-5f);
    EXPECT_TRUE(manager.IsEmpty());
    Step(0.4f);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(CountdownEventsManagerTest, FiresWhenElapsedEqualsTheWaitTime) {
    manager.Register(Timeout("t", 0.5f));
    // 0.5 has an exact float value, so this really tests equality: reaching the wait time is
    // enough, with an overshoot of exactly 0.
    Step(0.5f);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(overshoots[0], 0.0f);
}

TEST_F(CountdownEventsManagerTest, BreakConditionCancelsWithoutCallingBack) {
    bool cancel = false;
    auto event = Timeout("t", 1.0f);
    event->breakCondition = [&] { return cancel; };
    manager.Register(event);
    Step(0.6f);
    cancel = true;
    Step(0.6f);  // timed out and cancelled in the same frame: the cancel wins
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(manager.IsEmpty());
}

TEST_F(CountdownEventsManagerTest, AutoRestartStartsAgainAfterFiringOrCancelling) {
    bool cancel = false;
    auto event = Timeout("t", 1.0f);
    event->autoRestart = true;
    event->breakCondition = [&] { return cancel; };
    manager.Register(event);
    // A restart sets the elapsed time back to 0 and does not carry the overshoot over. If it did,
    // the second round would start at 0.2 and fire with 0.4 left.
    for (int i = 0; i < 5; ++i) Step(0.6f);  // 0.6, fire at 1.2 (restart), 0.6, fire at 1.2, 0.6
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_NEAR(overshoots[0], 0.2f, 1e-5f);
    EXPECT_NEAR(overshoots[1], 0.2f, 1e-5f);
    EXPECT_NEAR(event->mElapsed, 0.6f, 1e-5f);

    cancel = true;
    Step(0.6f);
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_EQ(event->mElapsed, 0.0f);  // cancelled, restarted and still pending
    EXPECT_EQ(manager.Count(), 1u);
}

TEST_F(CountdownEventsManagerTest, RealTimeEventsRunWhileGameTimeIsPaused) {
    auto real = Timeout("real", 1.0f);
    real->unscaledTime = true;
    auto game = Timeout("game", 1.0f);
    manager.Register(real);
    manager.Register(game);
    // A scaled delta of 0 stands for a paused game. The real-time event still collects 0.5 twice
    // and reaches its 1.0.
    manager.Step(0, 0.5f, 100.5);
    manager.Step(0, 0.5f, 101.0);
    EXPECT_EQ(fired, (Strings{"real"}));
    EXPECT_EQ(game->mElapsed, 0.0f);
    manager.Step(0.25f, 0.5f, 101.5);  // game time counts only the scaled time
    EXPECT_EQ(game->mElapsed, 0.25f);
}

TEST_F(CountdownEventsManagerTest, ReturnFromBackgroundAddsTheTimeSinceTheStampToRealTimeEventsOnce) {
    auto real = Timeout("real", 10.0f);
    real->unscaledTime = true;
    auto game = Timeout("game", 10.0f);
    manager.Register(real);
    manager.Register(game);
    // Only records the moment of return; the time is added in the next Step, and only to events
    // that use unscaled time.
    manager.OnReturnFromBackground(200.0);
    manager.Step(0.1f, 0.1f, 203.0);
    EXPECT_NEAR(real->mElapsed, 3.1f, 1e-5f);  // 3 s since the stamp + the frame
    EXPECT_NEAR(game->mElapsed, 0.1f, 1e-6f);
    // A stamp that was still in force would add another ten seconds here, from 200 to 210.
    manager.Step(0.1f, 0.1f, 210.0);  // the stamp is used up
    EXPECT_NEAR(real->mElapsed, 3.2f, 1e-5f);
    EXPECT_NEAR(game->mElapsed, 0.2f, 1e-6f);
}

TEST_F(CountdownEventsManagerTest, ClearDropsTheEventsAndTheBackgroundStamp) {
    manager.Register(Timeout("t", 0));
    manager.OnReturnFromBackground(200.0);
    manager.Clear();
    EXPECT_TRUE(manager.IsEmpty());
    auto real = Timeout("real", 10.0f);
    real->unscaledTime = true;
    manager.Register(real);
    manager.Step(0.1f, 0.1f, 205.0);
    // With the old stamp still set, the event would read 5.1, five seconds since 200 plus the
    // frame.
    EXPECT_NEAR(real->mElapsed, 0.1f, 1e-6f);
    EXPECT_TRUE(fired.empty());
}

// Callbacks that change the list while Step walks it.
class CountdownReentrancyTest : public CountdownEventsManagerTest {};

TEST_F(CountdownReentrancyTest, EventRegisteredByACallbackWaitsForTheNextStep) {
    auto outer = Timeout("outer", 0);
    outer->doSomething = [&](float) {
        fired.push_back("outer");
        manager.Register(Timeout("appended", 0));
        // Slot 0 has not been reached yet, because the walk runs backwards and "outer" sits behind
        // it. The new event there must still wait for the next step, although its wait time is 0.
        manager.Register(Timeout("replacing", 0, 5));  // replaces the not yet visited "five"
    };
    manager.Register(Timeout("five", 0, 5));
    manager.Register(outer);
    Step();
    EXPECT_EQ(fired, (Strings{"outer"}));
    Step();
    EXPECT_EQ(fired, (Strings{"outer", "appended", "replacing"}));
}

TEST_F(CountdownReentrancyTest, EventRemovedByACallbackIsNotCalled) {
    auto victim = Timeout("victim", 0, 3);
    auto byEvent = Timeout("by event", 0);
    auto remover = Timeout("remover", 0);
    // Registered last and so visited first: both victims are due in this same frame and must be
    // skipped once they are removed.
    remover->doSomething = [&](float) {
        fired.push_back("remover");
        EXPECT_TRUE(manager.Remove(3));
        EXPECT_TRUE(manager.Remove(byEvent.get()));
    };
    manager.Register(victim);
    manager.Register(byEvent);
    manager.Register(remover);
    Step();
    Step();
    EXPECT_EQ(fired, (Strings{"remover"}));
    EXPECT_TRUE(manager.IsEmpty());
}

TEST_F(CountdownReentrancyTest, AutoRestartEventThatRemovesItselfIsGone) {
    auto event = Timeout("self", 0);
    event->autoRestart = true;
    event->doSomething = [&](float) {
        fired.push_back("self");
        // The removal has to win over autoRestart; putting the event back after its callback would
        // make it fire again in the second step.
        manager.Remove(event.get());
    };
    manager.Register(event);
    Step();
    Step();
    EXPECT_EQ(fired, (Strings{"self"}));
    EXPECT_TRUE(manager.IsEmpty());
}

TEST_F(CountdownReentrancyTest, EventThatRegistersItselfAgainStaysPending) {
    auto event = Timeout("again", 0.5f, 9);
    int calls = 0;
    event->doSomething = [&](float) {
        if (++calls == 1) {
            // Resets the elapsed time before registering again. The manager must then not drop the
            // event as finished, since the slot now holds a new registration of the same object.
            event->Restart();
            manager.Register(event);  // same id and event: replaces itself in place
        }
    };
    manager.Register(event);
    Step(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager.Count(), 1u);
    EXPECT_EQ(event->mElapsed, 0.0f);  // not stepped again in the frame it was registered
    Step(0.5f);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(manager.IsEmpty());
}

TEST_F(CountdownReentrancyTest, ClearFromACallbackStopsTheWalkButKeepsLaterRegistrations) {
    auto clearer = Timeout("clearer", 0);
    clearer->doSomething = [&](float) {
        fired.push_back("clearer");
        manager.Clear();
        // Registered after the clear, so it survives, but it waits for the next step; "earlier" is
        // gone without firing.
        manager.Register(Timeout("after clear", 0));
    };
    manager.Register(Timeout("earlier", 0));
    manager.Register(clearer);
    Step();
    EXPECT_EQ(fired, (Strings{"clearer"}));
    EXPECT_EQ(manager.Count(), 1u);
    Step();
    EXPECT_EQ(fired, (Strings{"clearer", "after clear"}));
}

TEST_F(CountdownReentrancyTest, StepFromACallbackIsIgnored) {
    auto nested = Timeout("nested", 0);
    nested->doSomething = [&](float) {
        fired.push_back("nested");
        // The nested call would advance by the default 1/60 s, about 0.0167, which is past the
        // 0.01 wait of "other". That event would fire if the manager let the inner step run.
        Step();
    };
    manager.Register(Timeout("other", 0.01f));
    manager.Register(nested);
    Engine::LogCapture log;
    Step(0.005f);
    EXPECT_EQ(fired, (Strings{"nested"}));  // "other" counted 0.005 s once, not twice
    EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Warning, "CountdownEventsManager::Step"));
}

}  // namespace
