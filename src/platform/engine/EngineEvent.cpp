/*
 * Broadcasts engine events to the current world's listeners and turns event types into text. Both
 * forms of EngineEvent::Trigger end in EngineEventBus::Trigger, which has WorldBus pass the event
 * to OnEngineEvent. Listeners join and leave through their own membership object.
 */
#include "platform/engine/EngineEvent.h"

namespace Engine {

const char* EngineEventTypeName(EngineEventType type) {
    switch (type) {
        case EngineEventType::LevelStart: return "LevelStart";
        case EngineEventType::LevelComplete: return "LevelComplete";
        case EngineEventType::LevelEnd: return "LevelEnd";
        case EngineEventType::Pause: return "Pause";
        case EngineEventType::UnPause: return "UnPause";
        case EngineEventType::TogglePause: return "TogglePause";
        case EngineEventType::PlayerDeath: return "PlayerDeath";
        case EngineEventType::Respawn: return "Respawn";
        case EngineEventType::GameOver: return "GameOver";
        case EngineEventType::CheckpointReached: return "CheckpointReached";
        case EngineEventType::RespawnStarted: return "RespawnStarted";
        case EngineEventType::CharacterSwap: return "CharacterSwap";
        case EngineEventType::LoadingStarted: return "LoadingStarted";
        case EngineEventType::LoadNextScene: return "LoadNextScene";
        case EngineEventType::FocusThenBack: return "FocusThenBack";
        case EngineEventType::SwtichPressed: return "SwtichPressed";
    }
    // Reached only by a value that names no enumerator, such as 16 cast to the type.
    return "?";
}

void EngineEvent::Trigger(EngineEventType type, GameObject* originator) { EngineEventBus::Trigger({type, originator}); }
void EngineEvent::Trigger(const EngineEvent& e) { EngineEventBus::Trigger(e); }

// Also runs for a listener that never started or has already stopped, so Leave must accept one
// that is not joined.
EngineEventListener::~EngineEventListener() { mBus.Leave(this); }
void EngineEventListener::EventStartListening() { mBus.Join(this); }
void EngineEventListener::EventStopListening() { mBus.Leave(this); }

void EngineEventBus::Trigger(const EngineEvent& e) {
    // Captured by reference, and possibly a temporary of the caller: a listener that needs the
    // event later must copy it.
    WorldBus<EngineEventListener>::ForEach([&e](EngineEventListener& l) { l.OnEngineEvent(e); });
}
size_t EngineEventBus::ListenerCount() { return WorldBus<EngineEventListener>::ListenerCount(); }

}  // namespace Engine
