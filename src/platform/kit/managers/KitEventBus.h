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
#include <cstddef>

#include "platform/engine/ListenerList.h"

namespace Engine {

template <typename Event>
class KitEventListener;

template <typename Event>
class KitEventBus {
public:
    static void Register(KitEventListener<Event>* listener) { Listeners().Add(listener); }
    static void Unregister(KitEventListener<Event>* listener) { Listeners().Remove(listener); }
    static void Trigger(const Event& e) {
        Listeners().ForEach([&e](KitEventListener<Event>& l) { l.OnKitEvent(e); });
    }
    static size_t ListenerCount() { return Listeners().Count(); }

private:
    static ListenerList<KitEventListener<Event>>& Listeners() {
        static ListenerList<KitEventListener<Event>> listeners;
        return listeners;
    }
};

template <typename Event>
class KitEventListener {
public:
    virtual ~KitEventListener() { KitEventBus<Event>::Unregister(this); }
    virtual void OnKitEvent(const Event& e) = 0;
    // Components call these from OnEnable and OnDisable.
    void KitEventStartListening() { KitEventBus<Event>::Register(this); }
    void KitEventStopListening() { KitEventBus<Event>::Unregister(this); }
};

}  // namespace Engine
