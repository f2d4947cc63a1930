/*
 * Checks the list of pending waits that is polled once per Step. A wait whose condition holds
 * triggers and leaves the list; one that still waits gets its optional update callback. The walk
 * goes from the last entry to the first, and the expected call orders rest on that. The later
 * tests change the list from inside the callbacks.
 */
#include "core/ConditionEventsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/LogCapture.h"

namespace {

using Utilities::Common::ConditionEventsManager;
using Utilities::Common::WaitUtil;
using Event = WaitUtil::ConditionEvent;
using Strings = std::vector<std::string>;

// Builds waits on a named flag that record "<name>" when they trigger and "<name>?" on
// every frame they keep waiting.
class ConditionEventsManagerTest : public testing::Test {
protected:
    // The condition holds a reference to the flag, not a copy, so a test can flip it between
    // Steps; the flag must outlive the wait.
    std::shared_ptr<Event> Wait(const std::string& name, const bool& flag, int id = 0) {
        auto event = std::make_shared<Event>();
        event->id = id;
        event->triggerCondition = [&flag] { return flag; };
        event->onTrigger = [this, name] { calls.push_back(name); };
        event->onUpdate = [this, name] { calls.push_back(name + "?"); };
        return event;
    }

    ConditionEventsManager manager;
    Strings calls;
    const bool yes = true;
    bool flag = false;
};

TEST_F(ConditionEventsManagerTest, TriggersOnceAndUpdatesUntilThen) {
    manager.Register(Wait("a", flag));
    manager.Register(Wait("b", yes));
    manager.Register(Wait("c", flag));
    manager.Step();
    EXPECT_EQ(calls, (Strings{"c?", "b", "a?"}));  // last to first
    EXPECT_EQ(manager.Count(), 2u);
    flag = true;
    manager.Step();
    manager.Step();
    EXPECT_EQ(calls, (Strings{"c?", "b", "a?", "c", "a"}));
    EXPECT_TRUE(manager.IsEmpty());
}

TEST_F(ConditionEventsManagerTest, OnUpdateIsOptional) {
    auto event = Wait("a", flag);
    event->onUpdate = nullptr;
    manager.Register(event);
    manager.Step();
    flag = true;
    // The earlier Step had nothing to record for the missing update callback, so this trigger is
    // the first entry.
    manager.Step();
    EXPECT_EQ(calls, (Strings{"a"}));
}

TEST_F(ConditionEventsManagerTest, RegistrationAndRemovalRules) {
    manager.Register(Wait("one", yes, 1));
    manager.Register(Wait("anonymous", yes));
    manager.Register(Wait("anonymous again", yes));
    // An id other than 0 is unique: this wait takes over the slot of the first "one". Appended
    // instead, it would be called before "anonymous again". Id 0 is exempt, so the two anonymous
    // waits live side by side.
    manager.Register(Wait("one replaced", yes, 1));
    auto removed = Wait("removed", yes);
    manager.Register(removed);
    EXPECT_TRUE(manager.Remove(removed.get()));
    EXPECT_TRUE(manager.Remove(0));  // the first anonymous one only
    EXPECT_FALSE(manager.Remove(2));
    manager.Step();
    EXPECT_EQ(calls, (Strings{"anonymous again", "one replaced"}));
}

TEST_F(ConditionEventsManagerTest, WaitWithoutConditionIsRefused) {
    Engine::LogCapture log;
    auto event = std::make_shared<Event>();
    event->id = 4;
    EXPECT_FALSE(manager.Register(event));
    EXPECT_FALSE(manager.Register(nullptr));
    EXPECT_TRUE(manager.IsEmpty());
    EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Error, "id 4 has no triggerCondition"));
}

// The list is early, removed later, registrar, remover, last remover, walked from the right. Both
// "early" and "removed later" would leave a trace in the calls if the walk still reached them.
TEST_F(ConditionEventsManagerTest, CallbacksMayChangeTheListWhileItIsWalked) {
    auto early = Wait("early", flag, 3);
    auto registrar = Wait("registrar", yes);
    registrar->onTrigger = [&] {
        calls.push_back("registrar");
        manager.Register(Wait("new", yes));    // appended: first checked next Step
        manager.Register(Wait("three", yes, 3));  // replaces "early", which is not visited now
    };
    auto remover = Wait("remover", flag);
    remover->onUpdate = [&] {
        calls.push_back("remover?");
        manager.Remove(remover.get());  // itself
    };
    auto removedLater = Wait("removed later", yes);
    auto lastRemover = Wait("last remover", yes);
    lastRemover->onTrigger = [&] {
        calls.push_back("last remover");
        manager.Remove(removedLater.get());  // not visited yet: never triggers
    };
    manager.Register(early);
    manager.Register(removedLater);
    manager.Register(registrar);
    manager.Register(remover);
    manager.Register(lastRemover);
    manager.Step();
    EXPECT_EQ(calls, (Strings{"last remover", "remover?", "registrar"}));
    calls.clear();
    manager.Step();
    // The replacement sits in the first slot that "early" had and "new" at the end, so the
    // backward walk meets "new" first.
    EXPECT_EQ(calls, (Strings{"new", "three"}));
    EXPECT_TRUE(manager.IsEmpty());
}

// The wait registers the very object that is being triggered, under the same id. Taking it off the
// list after its callback would lose the new registration.
TEST_F(ConditionEventsManagerTest, WaitThatRegistersItselfAgainFromOnTriggerStays) {
    auto event = Wait("again", yes, 6);
    int triggers = 0;
    event->onTrigger = [&] {
        if (++triggers == 1) manager.Register(event);
    };
    manager.Register(event);
    manager.Step();
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(manager.Count(), 1u);
    manager.Step();
    EXPECT_EQ(triggers, 2);
    EXPECT_TRUE(manager.IsEmpty());
}

}  // namespace
