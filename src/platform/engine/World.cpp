/*
 * Runs the life cycle of objects and components and the order of work in a frame. Creating and
 * destroying mostly fill pending queues; Commit drains them in rounds, running the hooks at a
 * point where no update list is being walked. Frame advances time, runs the fixed, normal and late
 * lists, commits, and then performs a requested scene load, which builds into a staging scene
 * before the old one is touched. The flags mCommitted, mAwoken, mRunning, mStarted and mDestroyed
 * record how far each object or component has come, and they keep hooks from running twice. The
 * lists hold raw pointers into mObjects, so they must be cleaned before anything is freed.
 */
#include "platform/engine/World.h"

#include <algorithm>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Engine {

World* World::sCurrent = nullptr;

World::World()
    : mActiveScene(std::make_unique<Scene>("", -1)),
      mPersistentScene(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    // Worlds form a chain through mPrevious, so that the destructor can hand the static facades
    // back to the world that was current before this one.
    mPrevious = sCurrent;
    sCurrent = this;
    Time::Use(&mTime);
    WorldStates::sCurrent = &mStates;
}

World::~World() {
    mRoutines.Clear();
    // Tear down without hooks into half-destroyed neighbours: OnDisable for every running
    // component, then OnDestroy, in reverse creation order. Indices, not iterators: a hook
    // may still create objects or components, which are freed without hooks.
    const size_t count = mObjects.size();
    // With every object marked first, a hook that calls Destroy on one of them returns early
    // instead of queueing work that nobody would apply.
    for (size_t i = 0; i < count; ++i) mObjects[i]->mDestroyRequested = true;
    for (size_t i = count; i-- > 0;) {
        GameObject* go = mObjects[i].get();
        for (size_t k = 0; k < go->mComponents.size(); ++k) DeactivateComponent(go->mComponents[k].get());
    }
    for (size_t i = count; i-- > 0;) {
        GameObject* go = mObjects[i].get();
        for (size_t k = 0; k < go->mComponents.size(); ++k) {
            Component* c = go->mComponents[k].get();
            if (c->mAwoken && !c->mDestroyed) c->OnDestroy();
            c->mDestroyed = true;
        }
    }
    // Cleared a second time for routines that the hooks above may have started.
    mRoutines.Clear();
    // Child lists are raw pointers between objects, so they are emptied before the objects they
    // point to are freed.
    for (auto& go : mObjects) go->mTransform.mChildren.clear();
    mObjects.clear();
    mStates.Clear();  // while this world is still the current one
    if (sCurrent == this) {
        sCurrent = mPrevious;
        Time::Use(mPrevious ? &mPrevious->mTime : nullptr);
        WorldStates::sCurrent = mPrevious ? &mPrevious->mStates : nullptr;
    } else {
        // A newer world stays current; it must not fall back to this one later.
        for (World* w = sCurrent; w; w = w->mPrevious)
            if (w->mPrevious == this) w->mPrevious = mPrevious;
    }
}

World* World::Current() { return sCurrent; }

// A system added twice is still called once per phase. The order of adding is the order of the
// calls within a phase.
void World::AddSystem(FrameSystem* system) {
    if (std::find(mSystems.begin(), mSystems.end(), system) == mSystems.end()) mSystems.push_back(system);
}

void World::RemoveSystem(FrameSystem* system) { std::erase(mSystems, system); }

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = go.get();
    // While a scene is being built its staging scene takes the object, so a failed build can find
    // and free exactly what it made.
    raw->mScene = mBuilding ? mBuilding : mActiveScene.get();
    mObjects.push_back(std::move(go));
    // False keeps the local values, so the new object starts at its parent's pose instead of at
    // the world origin.
    if (parent) raw->mTransform.SetParent(parent, false);
    mPendingObjects.push_back(raw);
    return raw;
}

void World::ComponentAdded(Component* c) {
    // Components of an object that has not joined yet are handled with the object.
    if (c->mGameObject->mCommitted) mPendingComponents.push_back(c);
}

// Only flags and queues the object; hooks and freeing wait for ApplyDestroys. The flag makes a
// repeated call a no-op.
void World::Destroy(GameObject* go) {
    if (!go || !go->Life()->alive || go->mDestroyRequested) return;
    go->mDestroyRequested = true;
    mPendingDestroyObjects.push_back(go);
}

void World::Destroy(Component* c) {
    if (!c || c->mDestroyed || c->mDestroyRequested) return;
    c->mDestroyRequested = true;
    mPendingDestroyComponents.push_back(c);
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go || !go->Life()->alive) return;
    GameObject* root = go->transform().root()->gameObject();
    // Only the root's scene is changed. That is enough, because a scene load looks at the scene of
    // roots alone and takes or spares their children with them.
    root->mScene = mPersistentScene.get();
}

// Runs the first-activation hooks of a component whose object is active in the hierarchy.
void World::ActivateComponent(Component* c) {
    if (c->mDestroyed || !c->mGameObject) return;
    // Awake runs once and even for a disabled component, as mEnabled is tested only further down.
    // The flag is set before the hook, so a nested activation cannot run Awake again.
    if (!c->mAwoken) {
        c->mAwoken = true;
        if (c->mHooks & kHookUpdate) mUpdateList.push_back(c);
        if (c->mHooks & kHookFixedUpdate) mFixedList.push_back(c);
        if (c->mHooks & kHookLateUpdate) mLateList.push_back(c);
        c->Awake();
    }
    // Every condition is read after Awake, which may have disabled or destroyed the component or
    // switched its object off.
    if (c->mEnabled && !c->mRunning && !c->mDestroyed && c->mGameObject->activeInHierarchy()) {
        c->mRunning = true;
        c->OnEnable();
        // A component that is enabled again after its Start is not queued a second time.
        if (!c->mStarted) mPendingStart.push_back(c);
    }
}

// OnDisable runs only for a component that had OnEnable. The flag is cleared before the hook, so a
// nested call returns at once.
void World::DeactivateComponent(Component* c) {
    if (!c->mRunning) return;
    c->mRunning = false;
    c->OnDisable();
}

void World::ActivateObject(GameObject* go) {
    // An object that has not joined yet gets its hooks from ApplyCreations. Stopping at an
    // inactive object also leaves everything below it inactive.
    if (!go->mActiveSelf || !go->mCommitted) return;
    size_t n = go->mComponents.size();  // components added by these hooks join at the commit point
    for (size_t i = 0; i < n; ++i) ActivateComponent(go->mComponents[i].get());
    auto children = go->mTransform.children();  // a copy: hooks may re-parent
    for (Transform* child : children) ActivateObject(child->gameObject());
}

void World::DeactivateObject(GameObject* go, bool isRoot) {
    // The root is handled whatever its own flag says; the test applies only to its descendants.
    if (!isRoot && !go->mActiveSelf) return;  // it and its subtree were inactive already
    for (size_t i = 0; i < go->mComponents.size(); ++i) {
        Component* c = go->mComponents[i].get();
        DeactivateComponent(c);
        c->AbortRoutines();
    }
    auto children = go->mTransform.children();
    for (Transform* child : children) DeactivateObject(child->gameObject(), false);
}

void World::RunStart(Component* c) {
    // Both the commit and RunList may get here first for a component; mStarted, set before the
    // hook, lets only one of them run Start.
    if (c->mStarted || !c->mRunning) return;
    // An object destroyed in the same commit (a duplicate singleton removing itself in
    // Awake) never starts.
    if (c->mDestroyRequested || c->mGameObject->mDestroyRequested) return;
    c->mStarted = true;
    c->Start();
}

void World::ApplyCreations() {
    // The queues are moved into locals, so whatever the hooks create lands in fresh queues for the
    // next round of Commit and does not disturb these loops.
    auto objects = std::move(mPendingObjects);
    mPendingObjects.clear();
    auto components = std::move(mPendingComponents);
    mPendingComponents.clear();

    // The whole batch is marked before any hook runs, so a hook that activates or extends a later
    // object of the batch finds it already joined.
    for (GameObject* go : objects)
        if (go->Life()->alive && !go->mDestroyRequested) go->mCommitted = true;
    for (GameObject* go : objects) {
        // An object that is inactive now stays committed without Awake; ActivateObject runs its
        // hooks once it is switched on.
        if (!go->mCommitted || go->mDestroyRequested || !go->activeInHierarchy()) continue;
        size_t n = go->mComponents.size();
        for (size_t i = 0; i < n; ++i) ActivateComponent(go->mComponents[i].get());
    }
    for (Component* c : components) {
        if (c->mDestroyed || c->mDestroyRequested || !c->mGameObject) continue;
        if (c->mGameObject->activeInHierarchy()) ActivateComponent(c);
    }
    // Taken only after the loops above, so Start can rely on the active objects of this batch
    // having had Awake and OnEnable.
    auto starts = std::move(mPendingStart);
    mPendingStart.clear();
    for (Component* c : starts)
        if (!c->mDestroyed) RunStart(c);
}

void World::DestroySubtreeNow(GameObject* root, std::vector<GameObject*>& doomed) {
    // The list is shared by all subtrees destroyed in one round; this index marks where the
    // present one begins, so the hooks of earlier ones do not run again.
    size_t first = doomed.size();
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->mDestroyRequested = true;
        doomed.push_back(go);
        auto& ch = go->mTransform.children();
        // Pushed in reverse so that children are popped in their own order. A root R with children
        // A and B, where A has a child C, is listed as R, A, C, B, and the backward loops below
        // then run the hooks as B, C, A, R.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    // Children first: OnDisable for everything, then OnDestroy for everything.
    for (size_t i = doomed.size(); i-- > first;) {
        GameObject* go = doomed[i];
        for (size_t k = 0; k < go->mComponents.size(); ++k) {  // hooks may add components
            Component* c = go->mComponents[k].get();
            DeactivateComponent(c);
            c->AbortRoutines();
        }
    }
    for (size_t i = doomed.size(); i-- > first;) {
        GameObject* go = doomed[i];
        for (size_t k = 0; k < go->mComponents.size(); ++k) {
            Component* c = go->mComponents[k].get();
            if (c->mDestroyed) continue;
            // A component that never had Awake gets no OnDestroy, but is still marked destroyed.
            if (c->mAwoken) c->OnDestroy();
            c->mDestroyed = true;
        }
    }
    // Detached after the hooks, so that OnDestroy can still reach the parent. Links inside the
    // subtree stay until ApplyDestroys empties the child lists.
    root->mTransform.DetachFromParent();
}

// Must run after mDestroyed is set and before the memory is released, since these lists would
// otherwise keep pointers to freed components.
void World::CompactLists() {
    auto gone = [](Component* c) { return c->mDestroyed; };
    std::erase_if(mUpdateList, gone);
    std::erase_if(mFixedList, gone);
    std::erase_if(mLateList, gone);
    std::erase_if(mPendingComponents, gone);
    std::erase_if(mPendingStart, gone);
    std::erase_if(mPendingDestroyComponents, gone);
    std::erase_if(mPendingObjects, [](GameObject* go) { return go->mDestroyRequested && !go->mCommitted; });
}

void World::ApplyDestroys() {
    // Hooks may queue further destroys, which the next round takes up. After 16 rounds the
    // remainder stays queued for a later call.
    for (int guard = 0; guard < 16 && (!mPendingDestroyObjects.empty() || !mPendingDestroyComponents.empty()); ++guard) {
        auto objects = std::move(mPendingDestroyObjects);
        mPendingDestroyObjects.clear();
        auto components = std::move(mPendingDestroyComponents);
        mPendingDestroyComponents.clear();

        std::vector<GameObject*> doomed;
        // A parent and its child may both be queued. If the parent comes first, the child is
        // already in doomed and is skipped; if the child comes first, it has been detached and the
        // parent's walk no longer meets it.
        for (GameObject* go : objects)
            if (go->Life()->alive && std::find(doomed.begin(), doomed.end(), go) == doomed.end())
                DestroySubtreeNow(go, doomed);
        std::vector<Component*> lone;
        for (Component* c : components) {
            // It already ended together with its object above and must not get OnDestroy twice.
            if (c->mDestroyed) continue;
            DeactivateComponent(c);
            c->AbortRoutines();
            if (c->mAwoken) c->OnDestroy();
            c->mDestroyed = true;
            lone.push_back(c);
        }
        // Handles go empty only now, so OnDestroy could still reach its neighbours.
        for (GameObject* go : doomed) {
            for (auto& c : go->mComponents) {  // with any a hook added meanwhile
                c->mDestroyed = true;
                c->MarkDead();
            }
            go->MarkDead();
        }
        for (Component* c : lone) c->MarkDead();

        CompactLists();
        std::erase_if(mPendingObjects, [](GameObject* go) { return !go->Life()->alive; });
        // A component removed alone is freed here if its owner lives on; otherwise it is freed
        // along with the owner below.
        for (Component* c : lone) {
            GameObject* owner = c->mGameObject;
            if (owner && owner->Life()->alive)
                std::erase_if(owner->mComponents, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        if (!doomed.empty()) {
            for (GameObject* go : doomed) go->mTransform.mChildren.clear();
            std::erase_if(mObjects, [](const std::unique_ptr<GameObject>& go) { return !go->Life()->alive; });
        }
    }
}

void World::Commit() {
    for (int guard = 0; guard < 16; ++guard) {
        bool work = !mPendingDestroyObjects.empty() || !mPendingDestroyComponents.empty() ||
                    !mPendingObjects.empty() || !mPendingComponents.empty() || !mPendingStart.empty();
        if (!work) return;
        // Destroys go first, so an object created and destroyed since the last commit is dropped
        // before it could get Awake.
        ApplyDestroys();
        ApplyCreations();
    }
    Log::Warning("World::Commit: objects kept creating or destroying others for 16 rounds; the rest waits for the next frame");
}

void World::RunList(std::vector<Component*>& list, void (Component::*hook)()) {
    const size_t n = list.size();  // components joining during the walk wait for the next frame
    // Walked by index because a hook that activates a component can append to this very list,
    // which would invalidate iterators.
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c->mRunning) continue;
        if (!c->mStarted) {
            RunStart(c);
            // Start may have disabled its own component.
            if (!c->mRunning) continue;
        }
        (c->*hook)();
    }
}

void World::Frame(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    ++mTime.frameCount;
    float unscaled = static_cast<float>(std::min<double>(realDelta, mTime.maximumDeltaTime));
    mTime.unscaledDeltaTime = unscaled;
    mTime.deltaTime = unscaled * mTime.timeScale;
    // unscaledTime grows by the capped delta and realtime by the full one. With a maximumDeltaTime
    // of 0.1, a stall of 2 s adds 0.1 to the first and 2 to the second.
    mTime.unscaledTime += unscaled;
    mTime.realtime += realDelta;

    for (size_t i = 0; i < mSystems.size(); ++i) mSystems[i]->BeginFrame(*this);

    // Fixed steps advance game time in 0.02 s pieces; game time seen by FixedUpdate is
    // the time at the end of its step.
    mFixedAccumulator += mTime.deltaTime;
    const double step = mTime.fixedDeltaTime;
    const double frameStart = mTime.time;
    int steps = 0;
    // With a step of 0.02, 0.005 left over and a delta of 0.05, the sum 0.055 gives two steps and
    // leaves 0.015, so interpolationAlpha becomes 0.75. The small tolerance counts a step that
    // rounding has left a hair short; the remainder may then fall just below zero, which the clamp
    // below absorbs.
    while (mFixedAccumulator + 1e-7 >= step && steps < 8) {
        mFixedAccumulator -= step;
        ++steps;
        mTime.inFixedStep = true;
        mTime.time = frameStart + steps * step;
        for (size_t i = 0; i < mSystems.size(); ++i) mSystems[i]->FixedStep(*this, static_cast<float>(step));
        RunList(mFixedList, &Component::FixedUpdate);
        for (size_t i = 0; i < mSystems.size(); ++i) mSystems[i]->AfterFixedUpdate(*this);
        mTime.inFixedStep = false;
    }
    // Eight steps use up 0.16 s; of a delta of 0.3 the remaining 0.14 is cut to 0.02. Only
    // stepping loses this time: mTime.time still advances by the whole scaled delta.
    if (steps == 8 && mFixedAccumulator > step) mFixedAccumulator = step;  // a long stall drops time, it does not spiral
    mTime.interpolationAlpha = static_cast<float>(std::clamp(mFixedAccumulator / step, 0.0, 1.0));
    mTime.time = frameStart + mTime.deltaTime;

    RunList(mUpdateList, &Component::Update);
    mRoutines.Tick();
    RunList(mLateList, &Component::LateUpdate);
    for (size_t i = 0; i < mSystems.size(); ++i)
        mSystems[i]->LateFrame(*this, mTime.deltaTime, mTime.unscaledDeltaTime);

    Commit();

    if (mPendingLoad) {
        // Moved out before the load runs, so a hook or listener of the new scene can request
        // another load, which then waits for the next frame.
        auto load = std::move(mPendingLoad);
        std::string error;
        BuildAndSwitch(load->name, load->buildIndex, load->builder, error);
    }

    // Rendering comes after the load, so this frame already shows the new scene.
    for (size_t i = 0; i < mSystems.size(); ++i) mSystems[i]->Render(*this);
}

void World::RequestSceneLoad(std::string name, int buildIndex, SceneBuilder builder) {
    if (mPendingLoad) Log::Debug("scene load of \"" + mPendingLoad->name + "\" replaced by \"" + name + "\"");
    mPendingLoad = std::make_unique<PendingLoad>(PendingLoad{std::move(name), buildIndex, std::move(builder)});
}

bool World::LoadSceneNow(std::string name, int buildIndex, const SceneBuilder& builder, std::string* error) {
    std::string err;
    // Settles queued work under the old scene first, as Frame does before its own load.
    Commit();
    bool ok = BuildAndSwitch(name, buildIndex, builder, err);
    if (error) *error = err;
    return ok;
}

bool World::BuildAndSwitch(const std::string& name, int buildIndex, const SceneBuilder& builder, std::string& error) {
    auto staging = std::make_unique<Scene>(name, buildIndex);
    Scene* previousBuilding = mBuilding;
    mBuilding = staging.get();
    bool ok = false;
    // A std::exception from the builder counts as a failed build, the same as returning false.
    try {
        ok = builder(*this, error);
    } catch (const std::exception& e) {
        error = e.what();
        ok = false;
    }
    mBuilding = previousBuilding;

    if (!ok) {
        // The half-built scene never ran: free it without hooks.
        Scene* s = staging.get();
        for (auto& go : mObjects) {
            if (go->scene() != s) continue;
            go->mDestroyRequested = true;
            for (auto& c : go->mComponents) {
                c->mDestroyed = true;
                c->MarkDead();
            }
            go->MarkDead();
        }
        // The order matters: the lists and pending queues drop their pointers to the failed
        // scene's objects before mObjects frees them.
        CompactLists();
        std::erase_if(mPendingObjects, [](GameObject* go) { return !go->Life()->alive; });
        for (auto& go : mObjects)
            if (!go->Life()->alive) go->mTransform.mChildren.clear();
        std::erase_if(mObjects, [](const std::unique_ptr<GameObject>& go) { return !go->Life()->alive; });
        Log::Error("scene \"" + name + "\" was not loaded: " + error);
        // Iterates over a copy, since a listener may add or remove listeners.
        auto listeners = sceneLoadFailed;
        for (auto& f : listeners) f(name, error);
        return false;
    }

    // Systems hear of the unload while the old scene's objects still exist.
    for (size_t i = 0; i < mSystems.size(); ++i) mSystems[i]->SceneUnloading(*this);
    Scene* old = mActiveScene.get();
    for (auto& go : mObjects)
        if (!go->mTransform.parent() && go->mScene == old) Destroy(go.get());
    mBuilding = staging.get();  // whatever the old scene's OnDestroy creates belongs to the new one
    // Not Commit, which would also wake the new scene's objects while the old scene is still the
    // active one.
    ApplyDestroys();
    mBuilding = previousBuilding;
    // This frees the old Scene, so it has to follow the destroys: the old objects point to it
    // until then.
    mActiveScene = std::move(staging);
    // Awake and Start of the new objects run here, when activeScene() already returns their scene.
    // Listeners are called after that.
    Commit();
    auto listeners = sceneLoaded;
    for (auto& f : listeners) f(*mActiveScene);
    return true;
}

std::vector<GameObject*> World::RootObjects(const Scene& scene) const {
    std::vector<GameObject*> out;
    for (auto& go : mObjects)
        if (go->Life()->alive && !go->mTransform.parent() && go->mScene == &scene) out.push_back(go.get());
    return out;
}

GameObject* World::FindByPath(const std::string& pathText, bool includeInactive) const {
    std::string_view path = pathText;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    // "Canvas/Panel/Button" splits into the root name "Canvas" and the rest "Panel/Button".
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& go : mObjects) {
        if (!go->Life()->alive || go->mTransform.parent() || go->name() != rootName) continue;
        // Leaves out the objects of a scene that is still being built.
        if (go->mScene != mActiveScene.get() && go->mScene != mPersistentScene.get()) continue;
        Transform* t = go->mTransform.Find(rest);
        // Several roots may share a name, so a failed lookup below one of them moves on to the
        // next.
        if (!t) continue;
        if (!includeInactive && !t->gameObject()->activeInHierarchy()) continue;
        return t->gameObject();
    }
    return nullptr;
}

GameObject* World::Find(const std::string& nameOrPath) const {
    if (nameOrPath.find('/') != std::string::npos) return FindByPath(nameOrPath);
    // A plain name can match an object at any depth, not just a root. Among equals the one created
    // first wins, as mObjects keeps creation order.
    for (auto& go : mObjects)
        if (go->Life()->alive && go->name() == nameOrPath && go->activeInHierarchy()) return go.get();
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (auto& go : mObjects)
        if (go->Life()->alive && go->tag() == tag && go->activeInHierarchy()) return go.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& go : mObjects)
        if (go->Life()->alive && go->tag() == tag && go->activeInHierarchy()) out.push_back(go.get());
    return out;
}

template <typename F>
void World::ForEachRunning(F f) {
    // Collected as handles before any call, because a hook may create or destroy objects and so
    // change the containers walked here. Each handle is resolved again just before its call, which
    // skips components that an earlier hook stopped.
    std::vector<Ref<Component>> running;
    for (auto& go : mObjects)
        for (auto& c : go->mComponents)
            if (c->mRunning) running.emplace_back(c.get());
    for (auto& r : running)
        if (Component* c = r.Get(); c && c->mRunning) f(c);
}

void World::SendApplicationPause(bool paused) {
    ForEachRunning([paused](Component* c) { c->OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    ForEachRunning([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
    ForEachRunning([](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace Engine
