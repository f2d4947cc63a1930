/*
 * Builds UI objects in code. Create makes a child object under the parent and fills in its
 * RectTransform, and the two Add methods then put an image or a label on the object that owns such
 * a transform, so one rect can be placed first and given its content afterwards.
 */
#include "platform/ui/UiNode.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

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

UIImage* UiNode::AddImage(RectTransform& rt, const std::string& sprite, ImageType type, Color color, bool raycastTarget) {
    auto* img = rt.gameObject()->AddComponent<UIImage>();
    img->spriteName = sprite;
    img->type = type;
    img->color = color;
    img->raycastTarget = raycastTarget;
    return img;
}

Text* UiNode::AddLabel(RectTransform& rt, const std::string& text, float fontSize, Color color, TextAnchor alignment,
                       bool bold, bool wrap) {
    auto* t = rt.gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->bold = bold;
    t->wrap = wrap;
    // A label lets pointers through, so text laid over a button or toggle does not take the click
    // meant for it.
    t->raycastTarget = false;
    return t;
}

}  // namespace Engine
