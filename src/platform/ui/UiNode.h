#pragma once
// Building UI in code (samples, the ad video screen): a child object with a RectTransform
// placed by anchors, pivot, anchored position and size, in canvas units.
#include <string>

#include "platform/engine/Vector2.h"

namespace Engine {

class RectTransform;
class Transform;
class World;

class UiNode {
public:
    static RectTransform* Create(World& world, Transform& parent, const std::string& name, Vector2 anchorMin,
                                 Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size);
};

}  // namespace Engine
