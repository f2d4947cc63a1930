#pragma once
// The listeners of a broadcast bus belong to a World: each world has its own list per
// listener type (in its WorldStates), so a new world starts with nobody listening and a
// test never hears the previous one's listeners. The static bus calls act on the current
// world: with no world alive, raising an event reaches nobody and starting to listen does
// nothing.
//
// A listener remembers the bus it joined (weakly): it leaves that one, even when another
// world has become current since, and leaving a bus whose world is gone does nothing.
#include <memory>

#include "platform/engine/ListenerList.h"
#include "platform/engine/WorldState.h"

namespace Engine {

template <typename Listener>
class WorldBus {
public:
    using List = ListenerList<Listener>;

    template <typename F>
    static void ForEach(F&& deliver) {
        WorldStates* states = CurrentWorldStates();
        if (List* list = states ? states->Find<List>() : nullptr) list->ForEach(deliver);
    }
    static size_t ListenerCount() {
        WorldStates* states = CurrentWorldStates();
        List* list = states ? states->Find<List>() : nullptr;
        return list ? list->Count() : 0;
    }
};

// Kept by a listener: which world's bus it is on.
template <typename Listener>
class BusMembership {
public:
    void Join(Listener* self) {
        WorldStates* states = CurrentWorldStates();
        if (!states) return;
        std::shared_ptr<ListenerList<Listener>> bus = states->GetShared<ListenerList<Listener>>();
        if (auto old = mBus.lock(); old && old != bus) old->Remove(self);
        bus->Add(self);
        mBus = bus;
    }
    void Leave(Listener* self) {
        if (auto bus = mBus.lock()) bus->Remove(self);
        mBus.reset();
    }

private:
    std::weak_ptr<ListenerList<Listener>> mBus;
};

}  // namespace Engine
