#pragma once
// The running game: every object, the active and the persistent scene, time, routines
// and the frame loop.
//
// The world owns the state behind the engine's static facades: its TimeState (Time::),
// its event buses' listeners (EngineEventBus, KitEventBus), its physics settings and
// layer names, and its singletons' instances (SceneSingleton, PersistentSingleton), all
// in states(). The facades act on World::Current(); a new world starts them fresh, so
// nothing is reset by hand between worlds (tests make a World per case).
//
// Frame order (World::Frame):
//   1. Time advances: frameCount + 1; unscaled delta = min(real delta, maximumDeltaTime);
//      scaled delta = unscaled × timeScale.
//   2. Systems' BeginFrame (input).
//   3. Fixed steps: one per 0.02 s of accumulated scaled time (none while the time scale
//      is 0, at most 8 a frame): systems' FixedStep (physics), FixedUpdate, systems'
//      AfterFixedUpdate (trigger and collision callbacks). Then Time::interpolationAlpha
//      says how far the time left over is toward the next step.
//   4. Update.
//   5. Routines whose wait is over are resumed.
//   6. LateUpdate.
//   7. Systems' LateFrame (tweens).
//   8. Commit point: queued destroys are applied (OnDisable, OnDestroy, children first;
//      handles to them go empty), then queued creations join (Awake and OnEnable per
//      component in creation order, then Start for each), repeated while the commits
//      themselves queue more work.
//   9. A requested scene load happens: the new scene is built from data; if that fails
//      the current scene stays and the failure is reported; otherwise the old scene's
//      objects are destroyed (not the persistent ones), the new one becomes active and
//      is committed as in 8.
//  10. Systems' Render.
// Start also runs lazily before the first Update/FixedUpdate/LateUpdate of a component
// that became active between commit points.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/WorldState.h"

namespace Engine {

class FrameSystem;

class World {
public:
    // Builds a scene's objects into the world (CreateGameObject while the scene is being
    // built puts them in it). Returns false with `error` set when the data is broken.
    using SceneBuilder = std::function<bool(World& world, std::string& error)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that the static facades (Time, event buses, singletons, SceneManager,
    // GameObject finders) use: the newest one alive.
    static World* Current();

    // This world's state behind the static facades (see WorldState.h).
    WorldStates& states() { return mStates; }

    // Runs one frame of `realDeltaSeconds` (see the order above).
    void Frame(double realDeltaSeconds);

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Queues the destruction of an object (and its children) or of one component for
    // the commit point. Safe to call twice and on objects already gone.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Keeps the object's root across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    // Applies queued destroys and creations now (the frame does this at its commit
    // point; a scene built outside a frame, or a test, may call it directly).
    void Commit();

    // Scenes.
    Scene& activeScene() { return *mActiveScene; }
    Scene& persistentScene() { return *mPersistentScene; }
    // Asks for `builder` to replace the active scene at the end of this frame. A later
    // request in the same frame replaces an earlier one.
    void RequestSceneLoad(std::string name, int buildIndex, SceneBuilder builder);
    bool HasPendingSceneLoad() const { return static_cast<bool>(mPendingLoad); }
    // Builds and switches to the scene at once (start-up, tests); same rules as a load
    // at the end of a frame. Returns false when building failed (the old scene stays).
    bool LoadSceneNow(std::string name, int buildIndex, const SceneBuilder& builder, std::string* error = nullptr);
    // Called after a scene load finished (the new scene committed), and when one failed.
    std::vector<std::function<void(Scene&)>> sceneLoaded;
    std::vector<std::function<void(const std::string& name, const std::string& error)>> sceneLoadFailed;

    // Finders. Objects destroyed (applied) are never found; objects queued for
    // destruction are, until the commit point.
    // By name, or by path when the text has a '/' ("Canvas/Panel/Button"); active only.
    GameObject* Find(const std::string& nameOrPath) const;
    GameObject* FindByPath(const std::string& path, bool includeInactive = false) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    std::vector<GameObject*> RootObjects(const Scene& scene) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return mObjects; }
    size_t ObjectCount() const { return mObjects.size(); }

    // Application events from the host, to every active component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Systems take part in the frame; the world does not own them. Remove before
    // destroying a system.
    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    RoutineRunner& routines() { return mRoutines; }

    // Set while a scene load is being built (objects created then belong to it).
    bool IsBuildingScene() const { return mBuilding != nullptr; }

private:
    friend class GameObject;
    friend class Component;

    void ComponentAdded(Component* c);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void ActivateObject(GameObject* go);
    void DeactivateObject(GameObject* go, bool isRoot = true);
    void ApplyDestroys();
    void ApplyCreations();
    void DestroySubtreeNow(GameObject* root, std::vector<GameObject*>& doomed);
    void RunStart(Component* c);
    void RunList(std::vector<Component*>& list, void (Component::*hook)());
    void CompactLists();
    bool BuildAndSwitch(const std::string& name, int buildIndex, const SceneBuilder& builder, std::string& error);
    template <typename F>
    void ForEachRunning(F f);

    static World* sCurrent;
    World* mPrevious = nullptr;
    TimeState mTime;
    WorldStates mStates;

    std::vector<std::unique_ptr<GameObject>> mObjects;
    std::unique_ptr<Scene> mActiveScene;
    std::unique_ptr<Scene> mPersistentScene;
    Scene* mBuilding = nullptr;

    std::vector<Component*> mUpdateList;
    std::vector<Component*> mFixedList;
    std::vector<Component*> mLateList;
    bool mListsDirty = false;

    std::vector<GameObject*> mPendingObjects;
    std::vector<Component*> mPendingComponents;
    std::vector<Component*> mPendingStart;
    std::vector<GameObject*> mPendingDestroyObjects;
    std::vector<Component*> mPendingDestroyComponents;

    std::vector<FrameSystem*> mSystems;
    RoutineRunner mRoutines;
    double mFixedAccumulator = 0.0;

    struct PendingLoad {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    std::unique_ptr<PendingLoad> mPendingLoad;
};

template <typename T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (auto& go : mObjects) {
        if (!go->Life()->alive || (!includeInactive && !go->activeInHierarchy())) continue;
        for (auto& c : go->components()) {
            if (c->mDestroyed || (!includeInactive && !c->enabled())) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& go : mObjects) {
        if (!go->Life()->alive || (!includeInactive && !go->activeInHierarchy())) continue;
        for (auto& c : go->components()) {
            if (c->mDestroyed || (!includeInactive && !c->enabled())) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    return out;
}

}  // namespace Engine
