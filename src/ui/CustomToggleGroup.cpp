/*
 * Fits the group's highlight to the rectangle of the tab it is given.
 */
#include "ui/CustomToggleGroup.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

using Engine::RectTransform;

namespace Utilities::Components {

void CustomToggleGroup::SetTarget(RectTransform* pTarget, float /*pTweenDuration*/) {
    RectTransform* highlight = dynamicBackground.Get();
    if (!highlight || !pTarget) return;
    const Engine::Vector2 size = pTarget->size();
    highlight->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    highlight->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
    highlight->anchoredPosition(pTarget->anchoredPosition());
}

STICKDUO_COMPONENT(CustomToggleGroup) {
    // allowSwitchOff is inherited, so its address has the base class's member type; the cast turns
    // it into a member pointer of this class.
    type.Field("allowSwitchOff", static_cast<bool CustomToggleGroup::*>(&CustomToggleGroup::allowSwitchOff))
        .Field(FIELD(dynamicBackground));
}

}  // namespace Utilities::Components
