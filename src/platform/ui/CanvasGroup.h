#pragma once
// Settings for a whole subtree of a canvas: `alpha` multiplies the alpha of every
// graphic below (groups nest by multiplying), `interactable` false makes every button
// and toggle below non-interactable (they show their disabled tint), and
// `blocksRaycasts` false lets pointers pass through everything below to what lies
// beneath. A group with ignoreParentGroups starts afresh instead of inheriting.
// Only an active and enabled group counts.
#include "platform/engine/Component.h"

namespace Engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether the groups on `object` and above let selectables there be used.
    static bool AllowsInteraction(const GameObject* object);
    // Product of the groups' alpha on `object` and above.
    static float AlphaAt(const GameObject* object);
};

}  // namespace Engine
