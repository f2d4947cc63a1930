#pragma once
// A named thing in a scene: a transform, a tag, a layer, an active flag and components.
// Objects are made by World::CreateGameObject / Instantiate or by loading a scene, and
// are owned by the world; hold Ref<GameObject> across frames, not raw pointers.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace Engine {

class Component;
class Scene;
class World;

class GameObject : public Object {
public:
    GameObject(World* world, std::string name);
    ~GameObject() override;

    const std::string& name() const { return mName; }
    void name(std::string n) { mName = std::move(n); }
    const std::string& tag() const { return mTag; }
    void tag(std::string t) { mTag = std::move(t); }
    bool CompareTag(const std::string& t) const { return mTag == t; }
    // 0..31; physics filters collisions by it.
    int layer() const { return mLayer; }
    void layer(int l);

    Transform& transform() { return mTransform; }
    const Transform& transform() const { return mTransform; }

    bool activeSelf() const { return mActiveSelf; }
    // Active itself and every parent active.
    bool activeInHierarchy() const;
    // Takes effect at once: OnEnable/OnDisable run for the subtree's components now, and
    // routines owned by components that stop being active end (Aborted).
    void SetActive(bool value);

    World* world() const { return mWorld; }
    // The scene of its root object.
    Scene* scene() const;
    bool IsDestroying() const { return mDestroyRequested; }
    // "/Root/Child/Leaf" from the scene's root.
    std::string Path() const;

    // Adds a component; it joins the frame at the next commit point (Awake, OnEnable,
    // Start), or at once when the object is being built by a scene load.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component, unsigned hooks, std::string typeName = {});

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // This object first, then its children depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

    // Per component type: which per-frame hooks it overrides.
    template <typename T>
    static constexpr unsigned HooksOf();

private:
    friend class World;
    friend class Component;
    friend class Transform;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
    void SetActiveInHierarchyChanged(bool nowActive);

    World* mWorld;
    Scene* mScene = nullptr;
    std::string mName;
    std::string mTag = "Untagged";
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mDestroyRequested = false;
    bool mCommitted = false;  // joined the frame (its components have been through Awake)
    Transform mTransform;
    std::vector<std::unique_ptr<Component>> mComponents;
};

}  // namespace Engine

#include "platform/engine/Component.h"

namespace Engine {

template <typename T>
constexpr unsigned GameObject::HooksOf() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    unsigned m = kHookNone;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) m |= kHookLateUpdate;
    return m;
}

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AddComponent(std::move(c), HooksOf<T>());
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (auto& c : mComponents)
        if (!c->mDestroyed)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : mComponents)
        if (!c->mDestroyed)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : mComponents) {
        if (c->mDestroyed) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : mTransform.children()) {
        child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &mTransform; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

// Shows or hides the object a component handle points to; nothing when the handle is empty.
template <typename T>
void SetObjectActive(const Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->gameObject()->SetActive(active);
}

}  // namespace Engine
