#pragma once
// The two kinds of manager that code reaches from anywhere through T::Instance(). Both
// remember their instance per World (in its WorldStates, never in a process static), so
// a second world (a test, a restarted run) never sees the first one's manager, and
// nothing has to be reset between worlds.
//
// They are helpers, not base classes (an extra base makes every dynamic_cast on the
// manager's components dearer, and GetComponent runs many): a manager names its kind
// and forwards to it,
//   using Singleton = SceneSingleton<GameManager>;
//   static GameManager* Instance() { return Singleton::Instance(); }
//   void Awake() override { Singleton::Claim(this); ... }
//
// A remembered instance that is gone is forgotten (the handle goes empty); one on its
// way out (queued for destruction) too, as "live" says for each kind below.
//
// SceneSingleton<T, SingletonFind>: a component placed in a scene (one per level, the
// home screen's panel). Lifetime = the scene's: never made by Instance().
//   - Awake calls Claim(this): it becomes the instance unless a live one is already
//     remembered (the first of two copies wins).
//   - Instance(): the remembered live instance; else the one found (by
//     T::FindSceneInstance(world) when T has it, else as the kind says below), then
//     remembered; nullptr when there is none or no world. T may declare a public static
//     FindSceneInstance(World&) (the game's level manager is the one on the kit's).
//   - SingletonFind::Active (the level and home managers): live while the component is
//     not queued for destruction, even when its object is, so the hooks of a scene being
//     unloaded still reach their own level's managers; found: the first enabled T on an
//     active object (as World::FindObjectOfType, which still sees objects queued for
//     destruction until the commit point).
//   - SingletonFind::IncludeInactive (managers reached before they wake: the culler,
//     the lock screen under a hidden parent): live while neither the component nor its
//     object is queued for destruction; found: the first live T, disabled ones and ones
//     on inactive objects included.
//
// PersistentSingleton<T, SingletonMake>: one per world, kept across scene loads on a
// DontDestroyOnLoad object. Lifetime = the world's.
//   - SingletonMake::OnFirstUse: Instance() makes one when none is live, usable at once:
//     T::MakeInstance(world) when T has it (else a new object named
//     T::kInstanceObjectName with a T on it, kept across loads) is remembered, then its
//     BecomeInstance() runs when T has one (the settings it needs before it joins the
//     frame at the next commit point).
//   - SingletonMake::Never: Instance() only answers the live one (a manager the first
//     scene places, e.g. the services' managers made by the splash).
//   - One placed in a scene or a prefab calls Claim(this) from Awake: when another
//     one is remembered whose component and object are not queued for destruction, its
//     own object is destroyed and it returns false (a duplicate brought by reloading the
//     first scene); else it is remembered, kept across loads, and it returns true.
//     IsTheInstance(this) tells a duplicate's later hooks apart.
//   - Existing() answers the remembered one unless its component is queued for
//     destruction (its object may be: the world's teardown hooks still reach it), and
//     never makes one.
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace Engine {

enum class SingletonFind { Active, IncludeInactive };
enum class SingletonMake { OnFirstUse, Never };

namespace SingletonDetail {

// The slot of one singleton kind (Tag: SceneSingleton or PersistentSingleton of T).
template <typename T, typename Tag>
struct Remembered {
    Ref<T> instance;
};

// Neither the component nor its object queued for destruction.
template <typename T>
bool Live(const T* t) {
    return t && !t->IsDestroying() && t->gameObject() && !t->gameObject()->IsDestroying();
}

// The slot in `states` (by default the current world's); nullptr with no world.
template <typename T, typename Tag>
Ref<T>* Slot(WorldStates* states = CurrentWorldStates()) {
    return states ? &states->Get<Remembered<T, Tag>>().instance : nullptr;
}

// The slot of the world `component` lives in.
template <typename T, typename Tag>
Ref<T>* SlotOf(const T* component) {
    World* world = component->gameObject() ? component->gameObject()->world() : nullptr;
    return world ? Slot<T, Tag>(&world->states()) : nullptr;
}

}  // namespace SingletonDetail

template <typename T, SingletonFind Find = SingletonFind::Active>
class SceneSingleton {
public:
    static T* Instance() {
        World* world = World::Current();
        if (!world) return nullptr;
        Ref<T>* slot = SingletonDetail::Slot<T, SceneSingleton>();
        if (T* kept = slot->Get(); Live(kept)) return kept;
        T* found = Lookup(*world);
        *slot = Ref<T>(found);
        return found;
    }
    // From T's Awake.
    static void Claim(T* self) {
        Ref<T>* slot = SingletonDetail::SlotOf<T, SceneSingleton>(self);
        if (!slot) return;
        if (T* other = slot->Get(); !Live(other) || other == self) *slot = Ref<T>(self);
    }

private:
    static T* Lookup(World& world) {
        if constexpr (requires { T::FindSceneInstance(world); }) {
            return T::FindSceneInstance(world);
        } else if constexpr (Find == SingletonFind::Active) {
            return world.FindObjectOfType<T>();
        } else {
            for (T* t : world.FindObjectsOfType<T>(true))
                if (Live(t)) return t;
            return nullptr;
        }
    }
    static bool Live(const T* t) {
        if constexpr (Find == SingletonFind::Active) return t && !t->IsDestroying();
        else return SingletonDetail::Live(t);
    }
};

template <typename T, SingletonMake Make = SingletonMake::OnFirstUse>
class PersistentSingleton {
public:
    static T* Instance() {
        if (T* t = Existing()) return t;
        if constexpr (Make == SingletonMake::Never) {
            return nullptr;
        } else {
            World* world = World::Current();
            if (!world) return nullptr;
            T* made = MakeInstance(*world);
            if (!made) return nullptr;
            *SingletonDetail::Slot<T, PersistentSingleton>() = Ref<T>(made);
            if constexpr (requires { made->BecomeInstance(); }) made->BecomeInstance();
            return made;
        }
    }
    static T* Existing() {
        Ref<T>* slot = SingletonDetail::Slot<T, PersistentSingleton>();
        T* t = slot ? slot->Get() : nullptr;
        return t && !t->IsDestroying() ? t : nullptr;
    }
    static bool IsTheInstance(const T* self) { return Existing() == self && !self->gameObject()->IsDestroying(); }
    // `self` is the remembered one (even while it is being destroyed: its OnDestroy).
    static bool IsRemembered(const T* self) {
        Ref<T>* slot = SingletonDetail::SlotOf<T, PersistentSingleton>(self);
        return slot && slot->Get() == self;
    }
    // From T's Awake; false: `self` is a copy, its object is on its way out.
    static bool Claim(T* self) {
        World* world = self->gameObject()->world();
        Ref<T>* slot = SingletonDetail::SlotOf<T, PersistentSingleton>(self);
        if (T* other = slot ? slot->Get() : nullptr; SingletonDetail::Live(other) && other != self) {
            world->Destroy(self->gameObject());
            return false;
        }
        if (slot) *slot = Ref<T>(self);
        world->DontDestroyOnLoad(self->gameObject());
        return true;
    }

private:
    static T* MakeInstance(World& world) {
        if constexpr (requires { T::MakeInstance(world); }) {
            return T::MakeInstance(world);
        } else {
            GameObject* go = world.CreateGameObject(T::kInstanceObjectName);
            world.DontDestroyOnLoad(go);
            return go->template AddComponent<T>();
        }
    }
};

}  // namespace Engine
