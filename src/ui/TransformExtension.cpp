/*
 * Computes corner positions and a centring offset from a rectangle's anchored position, size,
 * pivot and anchors, without changing the rectangles.
 */
#include "ui/TransformExtension.h"

#include "platform/ui/RectTransform.h"

namespace Utilities::Common {

// With x 10, pivot 0.25 and width 200, the right edge is 10 + 0.75 x 200 = 160; BotLeft gives -40.
Engine::Vector2 TransformExtension::TopRight(const Engine::RectTransform& rect) {
    const Engine::Vector2 p = rect.anchoredPosition();
    const Engine::Vector2 s = rect.size();
    return {p.x + (1.0f - rect.pivot.x) * s.x, p.y + (1.0f - rect.pivot.y) * s.y};
}

Engine::Vector2 TransformExtension::BotLeft(const Engine::RectTransform& rect) {
    const Engine::Vector2 p = rect.anchoredPosition();
    const Engine::Vector2 s = rect.size();
    return {p.x - s.x * rect.pivot.x, p.y - s.y * rect.pivot.y};
}

// Parent width 400 and pivot 0.5, child at x 50 with anchorMax 0: 0 - 50 + 200 = 150.
Engine::Vector2 TransformExtension::CovertAnchoredPosFromChildToParent(const Engine::RectTransform& child,
                                                                       const Engine::RectTransform& parent) {
    const Engine::Vector2 size = parent.size();
    const Engine::Vector2 pivot = parent.pivot;
    const Engine::Vector2 c = child.anchoredPosition();
    const Engine::Vector2 a = child.anchorMax;
    return {size.x * (pivot.x - 0.5f) - c.x - size.x * (a.x - 0.5f),
            size.y * (pivot.y - 0.5f) - c.y - size.y * (a.y - 0.5f)};
}

}  // namespace Utilities::Common
