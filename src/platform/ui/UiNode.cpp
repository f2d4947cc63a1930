#include "platform/ui/UiNode.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

RectTransform* UiNode::Create(World& world, Transform& parent, const std::string& name, Vector2 anchorMin,
                              Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
    GameObject* go = world.CreateGameObject(name, &parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->anchoredPosition(position);
    return rt;
}

}  // namespace Engine
