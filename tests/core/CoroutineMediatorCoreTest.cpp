/*
 * Drives the scheduler core one frame at a time with hand-picked deltas and clock values, and
 * checks what runs, in which order, and when the core switches itself off. The fixture's factories
 * build time-outs, condition waits and actions whose callbacks append a name to one shared list,
 * and updaters write to the same list, so each expected sequence can be compared as a whole.
 * Updaters are handed over as plain pointers to locals of a test and must outlive the frames that
 * reach them. The second fixture adds nothing of its own and groups the cases where a callback
 * changes the core in the middle of a frame.
 */
#include "core/CoroutineMediatorCore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IUpdate.h"

namespace {

using Utilities::Common::CoroutineMediatorCore;
using Utilities::Common::IUpdate;
using Utilities::Common::WaitUtil;
using Strings = std::vector<std::string>;

// An updater that records its name and delta, and runs an optional hook in Update.
class RecordingUpdater : public IUpdate {
public:
    RecordingUpdater(std::string name, Strings& calls) : mName(std::move(name)), mCalls(calls) {}
    void Update(float deltaTime) override {
        mCalls.push_back(mName);
        lastDelta = deltaTime;
        if (hook) hook();
    }
    // Frames pass deltas of zero or more, so -1 means that Update has not run yet.
    float lastDelta = -1;
    // Runs after the name and delta are stored, so a hook that clears the core still leaves its
    // updater's entry in the list.
    std::function<void()> hook;

private:
    std::string mName;
    // Refers to the fixture's list, which lets updater entries interleave with those of time-outs,
    // conditions and actions.
    Strings& mCalls;
};

class CoroutineMediatorCoreTest : public testing::Test {
protected:
    std::shared_ptr<WaitUtil::CountdownEvent> Timeout(const std::string& name, float waitTime, int id = 0) {
        auto event = std::make_shared<WaitUtil::CountdownEvent>();
        event->id = id;
        event->waitTime = waitTime;
        // The callback keeps the fixture's address, so the event must not fire after the test
        // object is gone.
        event->doSomething = [this, name](float) { calls.push_back(name); };
        return event;
    }
    std::shared_ptr<WaitUtil::ConditionEvent> Wait(const std::string& name, std::function<bool()> condition,
                                                   int id = 0) {
        auto event = std::make_shared<WaitUtil::ConditionEvent>();
        event->id = id;
        event->triggerCondition = std::move(condition);
        event->onTrigger = [this, name] { calls.push_back(name); };
        return event;
    }
    std::function<void()> Action(const std::string& name) {
        return [this, name] { calls.push_back(name); };
    }
    // Game and real time advance together, and the clock moves before the call: the first default
    // frame is stamped 10 + 1/60.
    void Frame(float delta = 1.0f / 60) { core.Frame(delta, delta, now += delta); }

    CoroutineMediatorCore core;
    Strings calls;
    double now = 10;
};

TEST_F(CoroutineMediatorCoreTest, FrameRunsTimeoutsConditionsUpdatersThenOneAction) {
    RecordingUpdater first("first updater", calls), second("second updater", calls);
    // Work is registered in the reverse of the order in which it has to run, so the result can
    // only come from the fixed phases of a frame.
    core.Enqueue(Action("action 1"));
    core.Enqueue(Action("action 2"));
    core.AddUpdate(&first);
    core.AddUpdate(&second);
    core.WaitForCondition(Wait("condition", [] { return true; }));
    core.WaitForSecond(Timeout("timeout", 0));
    core.Frame(0, 0.25f, 11);  // paused: the updaters still get the real frame time
    EXPECT_EQ(calls, (Strings{"timeout", "condition", "second updater", "first updater", "action 1"}));
    EXPECT_EQ(first.lastDelta, 0.25f);
    calls.clear();
    // The time-out and the condition were used up by the first frame, while updaters stay
    // registered and the next action is taken from the queue.
    Frame();
    EXPECT_EQ(calls, (Strings{"second updater", "first updater", "action 2"}));
}

TEST_F(CoroutineMediatorCoreTest, ActionsRunOnePerFrameInQueueOrder) {
    for (const char* name : {"a", "b", "c"}) core.Enqueue(Action(name));
    core.Enqueue(nullptr);  // ignored
    Frame();
    EXPECT_EQ(calls, (Strings{"a"}));
    Frame();
    Frame();
    // The fourth frame finds the queue empty. Had the null action been stored, it would be called
    // here.
    Frame();
    EXPECT_EQ(calls, (Strings{"a", "b", "c"}));
}

TEST_F(CoroutineMediatorCoreTest, AddUpdateIgnoresDuplicatesAndRemoveUpdateStopsIt) {
    RecordingUpdater updater("u", calls);
    core.AddUpdate(&updater);
    core.AddUpdate(&updater);
    Frame();
    EXPECT_EQ(calls, (Strings{"u"}));
    core.RemoveUpdate(&updater);
    Frame();
    EXPECT_EQ(calls, (Strings{"u"}));
}

TEST_F(CoroutineMediatorCoreTest, RemovesTimeAndTriggerActionsByIdOrEvent) {
    auto timeout = Timeout("timeout by event", 0);
    auto wait = Wait("wait by event", [] { return true; });
    core.WaitForSecond(Timeout("timeout by id", 0, 1));
    core.WaitForSecond(timeout);
    core.WaitForCondition(Wait("wait by id", [] { return true; }, 2));
    core.WaitForCondition(wait);
    EXPECT_TRUE(core.RemoveTimeAction(1));
    EXPECT_TRUE(core.RemoveTimeAction(timeout.get()));
    EXPECT_TRUE(core.RemoveTriggerAction(2));
    EXPECT_TRUE(core.RemoveTriggerAction(wait.get()));
    // Both entries are already gone, so a repeated removal reports false, whether by id or by
    // event.
    EXPECT_FALSE(core.RemoveTimeAction(1));
    EXPECT_FALSE(core.RemoveTriggerAction(wait.get()));
    Frame();
    EXPECT_TRUE(calls.empty());
}

TEST_F(CoroutineMediatorCoreTest, DisablesItselfOnlyWhenNothingIsLeft) {
    EXPECT_TRUE(core.IsEnabled());
    Frame();
    EXPECT_FALSE(core.IsEnabled());  // nothing pending after the frame

    core.Enqueue(Action("one"));
    core.Enqueue(Action("two"));
    // Enqueue does not enable the core, and the empty frame above has switched it off, so it has
    // to be turned on by hand.
    core.SetEnabled(true);
    Frame();
    EXPECT_TRUE(core.IsEnabled());  // "two" is still queued
    Frame();
    EXPECT_FALSE(core.IsEnabled());

    RecordingUpdater updater("u", calls);
    // Nothing after the three registrations enables the core again. If one of the following frames
    // switched it off too early, it would still be off at the final check, so that one check
    // covers each stage.
    core.AddUpdate(&updater);
    core.WaitForSecond(Timeout("long", 100));
    core.WaitForCondition(Wait("never", [] { return false; }, 5));
    Frame();
    core.RemoveUpdate(&updater);
    Frame();
    // Id 0 matches the first anonymous time-out, which is "long" here because it is the only one.
    core.RemoveTimeAction(0);
    Frame();
    EXPECT_TRUE(core.IsEnabled());  // the condition wait is left
    core.RemoveTriggerAction(5);
    Frame();
    EXPECT_FALSE(core.IsEnabled());
}

TEST_F(CoroutineMediatorCoreTest, WhileDisabledAFrameDoesNothingAndEnqueueDoesNotEnable) {
    RecordingUpdater updater("u", calls);
    core.AddUpdate(&updater);
    // Has to follow AddUpdate, which enables the core.
    core.SetEnabled(false);
    Frame();
    EXPECT_TRUE(calls.empty());

    // Leaves the queued action as the only work, so nothing else can explain the enabled state.
    core.RemoveUpdate(&updater);
    core.Enqueue(Action("queued"));
    EXPECT_FALSE(core.IsEnabled());
    Frame();
    EXPECT_TRUE(calls.empty());  // the action waits for something else to enable the scheduler
}

TEST_F(CoroutineMediatorCoreTest, WaitForSecondWaitForConditionAndAddUpdateEnable) {
    RecordingUpdater updater("u", calls);
    const std::pair<const char*, std::function<void()>> enablers[] = {
        {"WaitForSecond", [&] { core.WaitForSecond(Timeout("timeout", 100)); }},
        {"WaitForCondition", [&] { core.WaitForCondition(Wait("wait", [] { return false; })); }},
        {"AddUpdate", [&] { core.AddUpdate(&updater); }},
    };
    for (const auto& [name, enable] : enablers) {
        SCOPED_TRACE(name);
        // Drops what the previous round registered, and the explicit disable then makes the
        // enabler under test the only thing that can switch the core on.
        core.Clear();
        core.SetEnabled(false);
        calls.clear();
        core.Enqueue(Action("queued"));
        enable();
        EXPECT_TRUE(core.IsEnabled());
        Frame();
        // Actions come last in a frame, so the queued one is the final entry even in the AddUpdate
        // round, where "u" is recorded before it.
        EXPECT_EQ(calls.back(), "queued");
    }
    // Refused registrations change nothing.
    core.Clear();
    core.SetEnabled(false);
    EXPECT_FALSE(core.WaitForSecond(nullptr));
    // An event left at its defaults is refused just like a null one.
    EXPECT_FALSE(core.WaitForCondition(std::make_shared<WaitUtil::ConditionEvent>()));
    core.AddUpdate(nullptr);
    EXPECT_FALSE(core.IsEnabled());
}

TEST_F(CoroutineMediatorCoreTest, ClearEmptiesAllFourAndTheBackgroundStamp) {
    RecordingUpdater updater("u", calls);
    core.AddUpdate(&updater);
    core.WaitForSecond(Timeout("timeout", 0));
    core.WaitForCondition(Wait("wait", [] { return true; }));
    core.Enqueue(Action("action"));
    core.OnReturnFromBackground(20);
    core.Clear();
    EXPECT_TRUE(core.IsIdle());

    // The 5 s wait lies between the two possible results, so a stamp that survived Clear would
    // also fire the event.
    auto real = Timeout("real", 5);
    real->unscaledTime = true;
    core.WaitForSecond(real);
    core.Frame(0.1f, 0.1f, 30);  // without the stamp: 0.1 s, not 10.1 s
    EXPECT_TRUE(calls.empty());
    EXPECT_NEAR(real->mElapsed, 0.1f, 1e-6f);
}

TEST_F(CoroutineMediatorCoreTest, ReturnFromBackgroundReachesTheTimeouts) {
    auto real = Timeout("real", 5);
    real->unscaledTime = true;
    core.WaitForSecond(real);
    core.OnReturnFromBackground(20);
    // The stamp gives 26 - 20 = 6 s and the frame 0.1 s, which passes the 5 s wait. The frame
    // alone would not.
    core.Frame(0.1f, 0.1f, 26);
    EXPECT_EQ(calls, (Strings{"real"}));
}

// Callbacks that change the scheduler while a frame runs.
class CoroutineMediatorReentrancyTest : public CoroutineMediatorCoreTest {};

TEST_F(CoroutineMediatorReentrancyTest, UpdatersAddedOrRemovedDuringTheWalkRunFromTheNextFrame) {
    RecordingUpdater first("first", calls), second("second", calls), added("added", calls);
    // The walk goes from the last updater to the first, so this hook runs before "first" is
    // reached. The list ends as "second", "added", which the next frame visits in reverse.
    second.hook = [&] {
        core.RemoveUpdate(&first);  // not visited yet
        core.AddUpdate(&added);
        core.AddUpdate(&second);    // already present
    };
    core.AddUpdate(&first);
    core.AddUpdate(&second);
    Frame();
    EXPECT_EQ(calls, (Strings{"second"}));
    calls.clear();
    second.hook = nullptr;
    Frame();
    EXPECT_EQ(calls, (Strings{"added", "second"}));
}

TEST_F(CoroutineMediatorReentrancyTest, ClearFromATimeoutSkipsTheRestOfTheFrame) {
    RecordingUpdater updater("u", calls);
    core.AddUpdate(&updater);
    core.WaitForCondition(Wait("wait", [] { return true; }));
    core.Enqueue(Action("action"));
    auto clearer = Timeout("clearer", 0);
    clearer->doSomething = [&](float) {
        calls.push_back("clearer");
        core.Clear();
    };
    core.WaitForSecond(Timeout("earlier timeout", 0));
    // Registered last and therefore stepped first. The Clear has to stop the older time-out as
    // well as the condition, updater and action phases.
    core.WaitForSecond(clearer);
    Frame();
    EXPECT_EQ(calls, (Strings{"clearer"}));
    EXPECT_FALSE(core.IsEnabled());
}

TEST_F(CoroutineMediatorReentrancyTest, ClearFromAnUpdaterStopsTheWalk) {
    RecordingUpdater first("first", calls), second("second", calls);
    // "second" is visited first, so both the remaining updater and the queued action must be
    // dropped.
    second.hook = [&] { core.Clear(); };
    core.AddUpdate(&first);
    core.AddUpdate(&second);
    core.Enqueue(Action("action"));
    Frame();
    EXPECT_EQ(calls, (Strings{"second"}));
    EXPECT_TRUE(core.IsIdle());
}

TEST_F(CoroutineMediatorReentrancyTest, ActionsQueuedOrScheduledByAnActionRunLater) {
    // Actions are the last phase, so the zero-length time-out registered here has to wait for the
    // next frame, where it precedes "second". The newly queued action lines up behind "second" and
    // runs one frame later.
    core.Enqueue([&] {
        calls.push_back("first");
        core.Enqueue(Action("queued by first"));
        core.WaitForSecond(Timeout("timeout by first", 0));
    });
    core.Enqueue(Action("second"));
    Frame();
    EXPECT_EQ(calls, (Strings{"first"}));
    Frame();
    EXPECT_EQ(calls, (Strings{"first", "timeout by first", "second"}));
    Frame();
    EXPECT_EQ(calls, (Strings{"first", "timeout by first", "second", "queued by first"}));
    Frame();
    EXPECT_FALSE(core.IsEnabled());
}

}  // namespace
