#pragma once
// State that belongs to one World but is reached through static facades: the event
// buses' listeners, the physics settings, the layer names, the singletons' instances.
// A World owns one WorldStates; each type T has at most one T in it, made (value-
// initialised) on first use and destroyed with the world, after the world's objects, in
// the reverse order of creation. A new World therefore starts with none of them, and
// nothing has to be reset between worlds.
//
// Lookup is an index into a vector (the index is fixed per type the first time the type
// is used), so a facade costs a pointer read for the current world and one for the slot.
#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class World;

class WorldStates {
public:
    WorldStates() = default;
    WorldStates(const WorldStates&) = delete;
    WorldStates& operator=(const WorldStates&) = delete;
    ~WorldStates() { Clear(); }

    // This world's T, made on first use.
    template <typename T>
    T& Get() {
        return *static_cast<T*>(Make<T>().value.get());
    }
    // The same, shared: a listener keeps a weak_ptr to the bus it joined so it can leave
    // it later without outliving it.
    template <typename T>
    std::shared_ptr<T> GetShared() {
        return std::static_pointer_cast<T>(Make<T>().value);
    }
    // This world's T, or nullptr when nothing made it yet.
    template <typename T>
    T* Find() const {
        const size_t index = IndexOf<T>();
        return index < mSlots.size() ? static_cast<T*>(mSlots[index].value.get()) : nullptr;
    }

    // Destroys every state, newest first.
    void Clear();

    // The current world's states (World::Current()'s), or nullptr when no world is alive:
    // a pointer read, kept by World as it becomes current and goes.
    static WorldStates* Current() { return sCurrent; }

private:
    friend class World;
    static inline WorldStates* sCurrent = nullptr;

    struct Slot {
        std::shared_ptr<void> value;
        size_t order = 0;
    };
    template <typename T>
    Slot& Make() {
        const size_t index = IndexOf<T>();
        if (index >= mSlots.size()) mSlots.resize(index + 1);
        Slot& slot = mSlots[index];
        if (!slot.value) {
            slot.value = std::make_shared<T>();
            slot.order = ++mMade;
        }
        return slot;
    }
    static size_t NextIndex();
    template <typename T>
    static size_t IndexOf() {
        static const size_t index = NextIndex();
        return index;
    }

    std::vector<Slot> mSlots;
    size_t mMade = 0;
};

// The current world's states (World::Current()), or nullptr when no world is alive.
inline WorldStates* CurrentWorldStates() { return WorldStates::Current(); }

}  // namespace Engine
