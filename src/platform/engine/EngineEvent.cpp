#include "platform/engine/EngineEvent.h"

#include <algorithm>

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
    return "?";
}

void EngineEvent::Trigger(EngineEventType type, GameObject* originator) { EngineEventBus::Trigger({type, originator}); }
void EngineEvent::Trigger(const EngineEvent& e) { EngineEventBus::Trigger(e); }

EngineEventListener::~EngineEventListener() { EngineEventBus::Unregister(this); }
void EngineEventListener::EventStartListening() { EngineEventBus::Register(this); }
void EngineEventListener::EventStopListening() { EngineEventBus::Unregister(this); }

std::vector<EngineEventListener*>& EngineEventBus::Listeners() {
    static std::vector<EngineEventListener*> listeners;
    return listeners;
}

void EngineEventBus::Register(EngineEventListener* listener) {
    auto& l = Listeners();
    if (std::find(l.begin(), l.end(), listener) == l.end()) l.push_back(listener);
}

void EngineEventBus::Unregister(EngineEventListener* listener) {
    auto& l = Listeners();
    auto it = std::find(l.begin(), l.end(), listener);
    if (it == l.end()) return;
    if (sDepth > 0) {
        *it = nullptr;  // keep indices stable for the delivery in progress
        sRemovedDuringDelivery = true;
    } else {
        l.erase(it);
    }
}

void EngineEventBus::Trigger(const EngineEvent& e) {
    auto& l = Listeners();
    const size_t n = l.size();  // listeners added during delivery hear the next event
    ++sDepth;
    for (size_t i = 0; i < n && i < l.size(); ++i)
        if (l[i]) l[i]->OnEngineEvent(e);
    if (--sDepth == 0 && sRemovedDuringDelivery) {
        std::erase(l, nullptr);
        sRemovedDuringDelivery = false;
    }
}

size_t EngineEventBus::ListenerCount() {
    auto& l = Listeners();
    return static_cast<size_t>(std::count_if(l.begin(), l.end(), [](auto* p) { return p != nullptr; }));
}

void EngineEventBus::Clear() { Listeners().clear(); }

}  // namespace Engine
