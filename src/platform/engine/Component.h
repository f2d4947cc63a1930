#pragma once
// A behaviour attached to a game object. The world calls its hooks in the frame order
// documented in World.h.
//
// Hooks (override what you need; each runs only while the component is alive):
// - Awake: once, when the object first becomes active in the hierarchy after it was
//   created or loaded (at the frame's commit point, after every field of a loaded
//   scene was set and every reference resolved). Other objects may not have awoken yet.
// - OnEnable / OnDisable: each time the component becomes active-and-enabled or stops
//   being so (its flag, its object's or a parent's active flag, or destruction).
// - Start: once, before the first Update, after every Awake of the same commit.
// - Update / LateUpdate: every frame; FixedUpdate: every fixed step (Time::fixedDeltaTime
//   of scaled time). Only called while active and enabled. Overriding them is what
//   puts a component in the per-frame lists, so leave them alone when not needed.
// - OnDestroy: once, when the destruction is applied (end of the frame that asked).
// - OnApplicationPause/Focus/Quit: from the host (a phone going to the background, the
//   window losing focus, the game closing), to every active component.
// - Trigger and collision callbacks: delivered by the physics system after a fixed step.
// Do not keep raw pointers to other objects across frames: hold Ref<T>.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class World;

// Which per-frame hooks a component type overrides (computed when it is added).
enum HookMask : unsigned {
    kHookNone = 0,
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return mGameObject; }
    Transform& transform() const;
    // The component's own flag; see isActiveAndEnabled for whether it runs.
    bool enabled() const { return mEnabled; }
    void enabled(bool value);
    bool isActiveAndEnabled() const { return mRunning; }
    bool IsDestroying() const { return mDestroyRequested; }

    template <typename T>
    T* GetComponent() const;

    // Starts a routine owned by this component: it runs now until its first wait, and
    // then from the frame loop. It ends (status Aborted) when this component is
    // destroyed or its object stops being active in the hierarchy. Starting on an
    // inactive object refuses the routine (status Aborted) with a warning.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}

    // The registered class name when created from data or through the registry, else "".
    const std::string& TypeName() const { return mTypeName; }

private:
    friend class GameObject;
    friend class World;

    void AbortRoutines();

    GameObject* mGameObject = nullptr;
    std::string mTypeName;
    unsigned mHooks = kHookNone;
    bool mEnabled = true;
    bool mRunning = false;  // active in hierarchy, enabled, awoken, not destroyed
    bool mAwoken = false;
    bool mStarted = false;
    bool mDestroyRequested = false;
    bool mDestroyed = false;
    std::vector<std::shared_ptr<RoutineState>> mRoutines;
};

}  // namespace Engine

#include "platform/engine/GameObject.h"

namespace Engine {
template <typename T>
T* Component::GetComponent() const {
    return mGameObject ? mGameObject->GetComponent<T>() : nullptr;
}
}  // namespace Engine
