/*
 * Checks how engine events reach listeners registered with a static bus: what happens when the set
 * of listeners changes during a delivery or a listener is destroyed. The bus outlives each test,
 * so the delivery tests clear it before they start.
 */
#include "platform/engine/EngineEvent.h"

#include <gtest/gtest.h>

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
    EngineEventBus::Clear();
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
    // The two left are a and c.
    EXPECT_EQ(EngineEventBus::ListenerCount(), 2u);
    EngineEventBus::Clear();
}

TEST(EngineEvent, DestroyedListenerUnregistersItself) {
    EngineEventBus::Clear();
    {
        Listener gone;
        // No matching stop call: leaving the scope must be enough.
        gone.EventStartListening();
    }
    EXPECT_EQ(EngineEventBus::ListenerCount(), 0u);
    EngineEvent::Trigger(EngineEventType::LevelEnd);  // would crash on a dangling listener
}

}  // namespace
