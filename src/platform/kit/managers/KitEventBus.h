#pragma once
// A typed broadcast bus for the kit's small events (points, camera, game events), with
// the delivery rules of EngineEvent: synchronous, in registration order, to the
// listeners registered when the event is raised; a listener removed during a delivery
// is not called afterwards, one added during it hears the next event. A listener
// unregisters itself when it is destroyed.
//
//   struct Hud : Component, KitEventListener<PointsEvent> {
//       void OnEnable() override { KitEventStartListening(); }
//       void OnDisable() override { KitEventStopListening(); }
//       void OnKitEvent(const PointsEvent& e) override { ... }
//   };
// A class that listens to two kinds names the base: KitEventListener<PointsEvent>::KitEventStartListening().
//
// Owner: the listeners belong to the current World, one list per event type (see
// WorldBus.h); an event raised with no world alive is dropped.
#include <cstddef>

#include "platform/engine/WorldBus.h"

namespace Engine {

template <typename Event>
class KitEventListener;

template <typename Event>
class KitEventBus {
public:
    static void Register(KitEventListener<Event>* listener) { listener->KitEventStartListening(); }
    static void Unregister(KitEventListener<Event>* listener) { listener->KitEventStopListening(); }
    static void Trigger(const Event& e) {
        WorldBus<KitEventListener<Event>>::ForEach([&e](KitEventListener<Event>& l) { l.OnKitEvent(e); });
    }
    static size_t ListenerCount() { return WorldBus<KitEventListener<Event>>::ListenerCount(); }
};

template <typename Event>
class KitEventListener {
public:
    virtual ~KitEventListener() { mBus.Leave(this); }
    virtual void OnKitEvent(const Event& e) = 0;
    // Components call these from OnEnable and OnDisable.
    void KitEventStartListening() { mBus.Join(this); }
    void KitEventStopListening() { mBus.Leave(this); }

private:
    BusMembership<KitEventListener<Event>> mBus;
};

}  // namespace Engine
