#pragma once
// Building UI in code (samples, the ad video screen): a child object with a RectTransform
// placed by anchors, pivot, anchored position and size, in canvas units, and the picture
// or label put on it.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/TextAnchor.h"

namespace Engine {

class RectTransform;
class Text;
class Transform;
class UIImage;
class World;
enum class ImageType;

class UiNode {
public:
    static RectTransform* Create(World& world, Transform& parent, const std::string& name, Vector2 anchorMin,
                                 Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size);
    // A picture filling `rt`: `sprite` by name ("" fills the rect with `color`), tinted.
    static UIImage* AddImage(RectTransform& rt, const std::string& sprite, ImageType type, Color color, bool raycastTarget);
    // A label filling `rt` that takes no pointers.
    static Text* AddLabel(RectTransform& rt, const std::string& text, float fontSize, Color color, TextAnchor alignment,
                          bool bold, bool wrap);
};

}  // namespace Engine
