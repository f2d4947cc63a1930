#include "platform/engine/EngineEvent.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"

using namespace Engine;

namespace {

struct Listener : EngineEventListener {
    std::vector<EngineEventType> heard;
    std::function<void()> onHear;
    // Records the event first, then runs the optional hook, so a hook that changes the
    // registrations cannot hide this delivery.
    void OnEngineEvent(const EngineEvent& e) override {
        heard.push_back(e.type);
        if (onHear) onHear();
    }
};

TEST(EngineEvent, FixedValuesOfTheTypes) {
    // Pins the numbers, so inserting or reordering enumerators before these fails here.
    EXPECT_EQ(static_cast<int>(EngineEventType::CharacterSwap), 11);
    EXPECT_EQ(static_cast<int>(EngineEventType::LoadNextScene), 13);
    EXPECT_EQ(static_cast<int>(EngineEventType::FocusThenBack), 14);
    EXPECT_EQ(static_cast<int>(EngineEventType::SwtichPressed), 15);
}

TEST(EngineEvent, ListenersRemovedOrAddedDuringDeliveryAreSafe) {
    World world;
    Listener a, b, c;
    a.EventStartListening();
    b.EventStartListening();
    a.onHear = [&] {
        b.EventStopListening();  // b must not hear this one any more
        c.EventStartListening();  // c hears from the next event on
    };
    EngineEvent::Trigger(EngineEventType::Pause);
    EXPECT_EQ(a.heard.size(), 1u);
    EXPECT_TRUE(b.heard.empty());
    EXPECT_TRUE(c.heard.empty());
    a.onHear = nullptr;
    EngineEvent::Trigger(EngineEventType::UnPause);
    EXPECT_EQ(c.heard, (std::vector<EngineEventType>{EngineEventType::UnPause}));
    EXPECT_EQ(EngineEventBus::ListenerCount(), 2u);
}

TEST(EngineEvent, DestroyedListenerUnregistersItself) {
    World world;
    {
        Listener gone;
        gone.EventStartListening();
    }
    EXPECT_EQ(EngineEventBus::ListenerCount(), 0u);
    EngineEvent::Trigger(EngineEventType::LevelEnd);  // would crash on a dangling listener
}

// The listeners belong to the world they started listening in: a new world hears none of
// the old one's, the old one's come back when it is current again, and a listener may
// outlive its world.
TEST(EngineEvent, EachWorldHasItsOwnListeners) {
    Listener outlives;
    {
        World first;
        Listener early;
        early.EventStartListening();
        outlives.EventStartListening();
        {
            World second;
            EXPECT_EQ(EngineEventBus::ListenerCount(), 0u);
            Listener late;
            late.EventStartListening();
            early.EventStopListening();  // leaves the first world's bus, not the second's
            EngineEvent::Trigger(EngineEventType::Pause);
            EXPECT_EQ(late.heard, (std::vector<EngineEventType>{EngineEventType::Pause}));
            EXPECT_TRUE(outlives.heard.empty());
        }
        EXPECT_EQ(EngineEventBus::ListenerCount(), 1u);
        EngineEvent::Trigger(EngineEventType::UnPause);
        EXPECT_TRUE(early.heard.empty());
        EXPECT_EQ(outlives.heard, (std::vector<EngineEventType>{EngineEventType::UnPause}));
    }
    EXPECT_EQ(EngineEventBus::ListenerCount(), 0u);
    EngineEvent::Trigger(EngineEventType::LevelEnd);  // no world: dropped
    outlives.EventStartListening();                 // no world: nothing to join
    EXPECT_EQ(outlives.heard.size(), 1u);
    World fresh;
    EXPECT_EQ(EngineEventBus::ListenerCount(), 0u);
}

}  // namespace
