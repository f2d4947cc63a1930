#pragma once
// Data fields shared by UI classes, added to a binding of T: a selectable's (Button,
// Toggle, the kit's touch controls, the game's own buttons) and a graphic's. Included
// only by the .cpp files that register these types.
#include "platform/engine/Color.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"

namespace Engine {

template <typename T>
TypeBinding<T>& BindSelectableFields(TypeBinding<T>& b) {
    return b.Field("interactable", static_cast<bool T::*>(&T::interactable))
        .Field("targetGraphic", static_cast<Ref<Graphic> T::*>(&T::targetGraphic))
        .Field("normalColor", static_cast<Color T::*>(&T::normalColor))
        .Field("highlightedColor", static_cast<Color T::*>(&T::highlightedColor))
        .Field("pressedColor", static_cast<Color T::*>(&T::pressedColor))
        .Field("disabledColor", static_cast<Color T::*>(&T::disabledColor))
        .Field("colorMultiplier", static_cast<float T::*>(&T::colorMultiplier))
        .Field("fadeDuration", static_cast<float T::*>(&T::fadeDuration));
}

template <typename T>
TypeBinding<T>& BindGraphicFields(TypeBinding<T>& b) {
    return b.Field("color", static_cast<Color T::*>(&T::color)).Field("raycastTarget", static_cast<bool T::*>(&T::raycastTarget));
}

}  // namespace Engine
