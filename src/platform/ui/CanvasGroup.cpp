/*
 * Folds the settings of nested groups into one answer for an object, by walking from it up through
 * its parents. Both queries keep no state of their own, so each call sees the tree as it is now.
 * The end of the code registers the settings as component fields and gives animation clips a
 * getter and setter for alpha.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/anim/AnimationProperties.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Engine {

// Walks the groups from `object` up; `visit` returns false to stop.
template <typename F>
static void ForEachGroupUp(const GameObject* object, F visit) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || g->IsDestroying() || !g->isActiveAndEnabled()) continue;
            if (!visit(*g)) return;
        }
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) {
        if (!g.interactable) allowed = false;
        // Stops once a group forbids use, since nothing higher can allow it again. A group that
        // ignores its parents still counts itself before ending the walk.
        return allowed && !g.ignoreParentGroups;
    });
    return allowed;
}

float CanvasGroup::AlphaAt(const GameObject* object) {
    float a = 1.0f;
    ForEachGroupUp(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        // An alpha of 0.5 below one of 0.8 gives 0.4, or just 0.5 when the lower group ignores its
        // parents.
        return !g.ignoreParentGroups;
    });
    return a;
}

STICKDUO_COMPONENT(CanvasGroup) {
    type.Field(FIELD(alpha))
        .Field(FIELD(interactable))
        .Field(FIELD(blocksRaycasts))
        .Field(FIELD(ignoreParentGroups));
}

// A property clips animate.
STICKDUO_REGISTRATIONS {
    AnimationProperties::Register(
        "CanvasGroup.alpha", [](GameObject* go) { auto* c = go->GetComponent<CanvasGroup>(); return c ? c->alpha : 0.0f; },
        [](GameObject* go, float a) {
            if (auto* c = go->GetComponent<CanvasGroup>()) c->alpha = a;
        });
}

}  // namespace Engine
