#pragma once
// The broadcast bus that characters, level controllers and stage objects talk through.
// Delivery is synchronous, in registration order, to listeners registered at the time
// of the Trigger; listeners may register or unregister while an event is delivered
// (a listener removed during delivery is not called afterwards).
//
// Owner: the listeners belong to the current World (see WorldBus.h): each world has its
// own, a new one starts with none, and an event raised with no world alive is dropped.
#include <string>
#include <vector>

#include "platform/engine/WorldBus.h"

namespace Engine {

class GameObject;

enum class EngineEventType {
    LevelStart = 0,
    LevelComplete = 1,
    LevelEnd = 2,
    Pause = 3,
    UnPause = 4,
    TogglePause = 5,
    PlayerDeath = 6,
    Respawn = 7,
    GameOver = 8,
    CheckpointReached = 9,
    RespawnStarted = 10,
    CharacterSwap = 11,
    LoadingStarted = 12,
    LoadNextScene = 13,
    FocusThenBack = 14,
    SwtichPressed = 15,
};

const char* EngineEventTypeName(EngineEventType type);

struct EngineEvent {
    EngineEventType type = EngineEventType::LevelStart;
    // The character or object the event is about, when there is one.
    GameObject* originator = nullptr;

    static void Trigger(EngineEventType type, GameObject* originator = nullptr);
    static void Trigger(const EngineEvent& e);
};

class EngineEventListener {
public:
    virtual ~EngineEventListener();
    virtual void OnEngineEvent(const EngineEvent& e) = 0;
    // Components call these from OnEnable and OnDisable.
    void EventStartListening();
    void EventStopListening();

private:
    BusMembership<EngineEventListener> mBus;
};

// The current world's engine event bus.
class EngineEventBus {
public:
    static void Register(EngineEventListener* listener) { listener->EventStartListening(); }
    static void Unregister(EngineEventListener* listener) { listener->EventStopListening(); }
    static void Trigger(const EngineEvent& e);
    static size_t ListenerCount();
};

}  // namespace Engine
