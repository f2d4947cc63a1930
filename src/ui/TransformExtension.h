#pragma once
// Rectangle geometry the toolkit's layout components share, in canvas units.
//
// For a rectangle with anchored position (x, y), pivot (px, py) and rect size (w, h):
// - TopRight: its upper-right corner, (x + (1 - px) w, y + (1 - py) h);
// - BotLeft: its lower-left corner, (x - px w, y - py h);
// both in the same frame as the anchored position (offsets from the rectangle's anchor
// reference point in its parent).
#include "platform/engine/Vector2.h"

namespace Engine {
class RectTransform;
}  // namespace Engine

namespace Utilities::Common {

class TransformExtension {
public:
    static Engine::Vector2 TopRight(const Engine::RectTransform& rect);
    static Engine::Vector2 BotLeft(const Engine::RectTransform& rect);

    // The anchored position to give `parent` so that the pivot of `child` (a rectangle
    // directly inside it) sits on the parent's own anchor reference point (at scale 1):
    // minus the child's place in the parent's local space. With the parent's rect size
    // (W, H) and pivot (Px, Py), the child's anchored position (cx, cy) and its upper
    // anchor anchorMax (ax, ay):
    //   (W (Px - 0.5) - cx - W (ax - 0.5), H (Py - 0.5) - cy - H (ay - 0.5)).
    // A scroll view moves its content by this to bring one item into view.
    static Engine::Vector2 CovertAnchoredPosFromChildToParent(const Engine::RectTransform& child,
                                                              const Engine::RectTransform& parent);
};

}  // namespace Utilities::Common
