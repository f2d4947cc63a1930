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
#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

template <typename Event>
class KitEventListener;

template <typename Event>
class KitEventBus {
public:
    static void Register(KitEventListener<Event>* listener) {
        auto& l = Listeners();
        if (std::find(l.begin(), l.end(), listener) == l.end()) l.push_back(listener);
    }
    static void Unregister(KitEventListener<Event>* listener) {
        auto& l = Listeners();
        auto it = std::find(l.begin(), l.end(), listener);
        if (it == l.end()) return;
        if (sDepth > 0) {
            *it = nullptr;  // indices stay stable for the delivery in progress
            sRemovedDuringDelivery = true;
        } else {
            l.erase(it);
        }
    }
    static void Trigger(const Event& e) {
        auto& l = Listeners();
        const size_t n = l.size();
        ++sDepth;
        for (size_t i = 0; i < n && i < l.size(); ++i)
            if (l[i]) l[i]->OnKitEvent(e);
        if (--sDepth == 0 && sRemovedDuringDelivery) {
            std::erase(l, nullptr);
            sRemovedDuringDelivery = false;
        }
    }
    static size_t ListenerCount() {
        auto& l = Listeners();
        return static_cast<size_t>(std::count_if(l.begin(), l.end(), [](auto* p) { return p != nullptr; }));
    }

private:
    static std::vector<KitEventListener<Event>*>& Listeners() {
        static std::vector<KitEventListener<Event>*> listeners;
        return listeners;
    }
    static inline int sDepth = 0;
    static inline bool sRemovedDuringDelivery = false;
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
