#pragma once
// A toggle group with a highlight (dynamicBackground) that sits behind the selected
// tab: CustomToggleTab moves it there whenever a tab of the group goes on.
#include "platform/engine/Object.h"
#include "platform/ui/ToggleGroup.h"

namespace Engine {
class RectTransform;
}

namespace Utilities::Components {

class CustomToggleGroup : public Engine::ToggleGroup {
public:
    // Level data: the highlight; a sibling of the tabs with the same anchors, so that
    // their anchored positions mean the same place.
    Engine::Ref<Engine::RectTransform> dynamicBackground;

    // Gives dynamicBackground the anchored position and the rectangle size of `pTarget`,
    // at once. `pTweenDuration` (seconds) is the tab's wish for an animated move; the
    // highlight jumps. Nothing without a highlight or a target.
    void SetTarget(Engine::RectTransform* pTarget, float pTweenDuration);
};

}  // namespace Utilities::Components
