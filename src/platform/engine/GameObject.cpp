/*
 * Implements the parts of a game object that depend on its place in the hierarchy or on the world.
 * Active state, path and scene are worked out by walking the parent chain on each call. The world
 * is told when a committed object's effective state changes and when a component is added.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace Engine {

GameObject::GameObject(World* world, std::string name) : mWorld(world), mName(std::move(name)), mTransform(this) {}

GameObject::~GameObject() {
    // Handles to this object must read as empty before the component destructors run.
    MarkDead();
    for (auto& c : mComponents) c->mGameObject = nullptr;
    mComponents.clear();
}

void GameObject::layer(int l) {
    if (l < 0 || l > 31) {
        Log::Error("GameObject " + Path() + ": layer " + std::to_string(l) + " is outside 0..31; kept " +
                   std::to_string(mLayer));
        return;
    }
    mLayer = l;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &mTransform; t; t = t->parent())
        if (!t->gameObject()->mActiveSelf) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (mActiveSelf == value) return;
    // Compared before and after because under an inactive parent the flag can change without
    // changing the effective state; the world is then not called.
    bool before = activeInHierarchy();
    mActiveSelf = value;
    bool after = activeInHierarchy();
    if (before != after && mCommitted && mWorld) {
        if (after) mWorld->ActivateObject(this);
        else mWorld->DeactivateObject(this);
    }
}

std::string GameObject::Path() const {
    std::string path;
    // Walks from leaf to root, so each name goes in front: "/Leaf", then "/Child/Leaf".
    for (const Transform* t = &mTransform; t; t = t->parent()) path = "/" + t->gameObject()->name() + path;
    return path;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, unsigned hooks, std::string typeName) {
    Component* c = component.get();
    c->mGameObject = this;
    c->mHooks = hooks;
    if (!typeName.empty()) c->mTypeName = std::move(typeName);
    mComponents.push_back(std::move(component));
    if (mWorld) mWorld->ComponentAdded(c);
    return c;
}

}  // namespace Engine

namespace Engine {
Scene* GameObject::scene() const {
    const Transform* t = &mTransform;
    while (t->parent()) t = t->parent();
    // Only the root's mScene is consulted, whatever a child holds.
    return t->gameObject()->mScene;
}
}  // namespace Engine
